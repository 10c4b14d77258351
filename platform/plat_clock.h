// The headless backend's virtual clock, for what must follow it (the wave output plays its
// buffers as the clock advances) and for tools and tests that run the engine without a script.
#pragma once

#include <cstdint>
#include <functional>

namespace plat {

// Called on the user-interface thread each time the virtual clock has advanced, with the new
// tick count. Never called by the SDL backend, whose clock is real.
using ClockListener = std::function<void(uint32_t nowMs)>;
int AddClockListener(ClockListener listener);
void RemoveClockListener(int handle);

// Headless only: advances the virtual clock by ms, firing due timers and listeners on the way
// and dispatching the messages they post. Does nothing on the SDL backend.
void AdvanceClock(uint32_t ms);

}  // namespace plat
