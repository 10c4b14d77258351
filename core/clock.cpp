// The framework's clock over the platform's tick count.
#include "core/kl_clock.h"
#include "platform/plat_window.h"

uint32_t KLGetTickCount() { return plat::GetTickCount(); }
