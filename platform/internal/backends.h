// What the platform core offers its backends: the dump writers' lines.
#pragma once

#include <string>

#include "platform/plat_alert.h"

namespace plat::detail {

// What a test set with SetAlertAnswerer (empty when none): the headless backend asks it first.
const AlertAnswerer& TestAlertAnswerer();

// The dump writers' lines.
std::string DumpText();

}  // namespace plat::detail
