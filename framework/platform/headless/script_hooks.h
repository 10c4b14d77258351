// What the runner's `menu` and `type` commands reach: the open popup menu and the open
// dialog's edit box register themselves here while they are open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace plat::detail {

// Each returns false with a reason when it cannot do what the script asks.
using MenuChooser = std::function<bool(uint16_t command, std::string* reason)>;
using TextTyper = std::function<bool(const std::u16string& text, std::string* reason)>;

void SetScriptMenuChooser(MenuChooser chooser);  // empty: no popup open
void SetScriptTextTyper(TextTyper typer);        // empty: no edit box open

}  // namespace plat::detail
