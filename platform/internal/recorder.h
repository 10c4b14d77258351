// The recorder: a desktop session written as a script for the headless runner, so that the
// runner replays the same game. It writes the seed, every input as the backend hands it to
// the message queue, and the clock as the message loop saw it between two waits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/plat_message.h"

namespace plat::detail {

// Opens the script; false, with a message on stderr, when it cannot be written. fresh: the
// session runs on new, empty settings and data, and the script asks the runner for the same.
bool StartRecording(const std::string& path, bool fresh);
// Writes what is still pending and closes the script.
void StopRecording();
bool IsRecording();

// While recording, the message loop's clock: it moves only when the loop has waited, as the
// headless backend's does, so that every message is handled at the time the script gives it.
uint32_t RecordedNow();

void RecordSeed(uint32_t seed);
// The language the session speaks, so that its replay shows the same words.
void RecordLanguage(const std::string& code);
void RecordKey(uint32_t virtualKey, bool down);
void RecordCharacter(char16_t character);
void RecordPointer(PointerKind kind, int deviceX, int deviceY);
void RecordCloseRequest();
void RecordFocus(bool focused);
void RecordRedraw();
// The device screen took a new size (the window was turned or resized).
void RecordScreenSize(int width, int height);
// An alert opened: answered at once (IDOK, IDYES … from a script) or, with 0, left open for
// the player's keys.
void RecordAlertAnswer(int answer);
// The message loop is about to wait: what is recorded until RecordWait arrived while it
// waited. What is recorded outside a wait (a stop signal's close request, taken between two
// messages) is written as a moment of its own, after the timers the loop has handled.
void RecordWaitBegins();
// The message loop waited from `from` for input or the timer due at `deadline`, and went on
// at `to`; the input recorded meanwhile arrived at `to`.
void RecordWait(uint32_t from, uint32_t to, std::optional<uint32_t> deadline);

}  // namespace plat::detail
