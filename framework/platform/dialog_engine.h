// Inside the platform layer: what the window core asks of the dialog engine.
#pragma once

namespace plat::detail {

// Forgets every open dialog (the windows were dropped without being destroyed).
void ResetDialogs();

}  // namespace plat::detail
