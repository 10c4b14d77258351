// What the runner's `menu`, `type` and `answer` commands reach: the open popup menu, the open
// dialog's edit box and the open dialog register themselves here while they are open (kept
// by the platform core, read by the headless backend).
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

// `answer` on an open dialog presses its soft key: 1 when it did, 0 when no dialog is open
// (the answer waits for the next alert or dialog), -1 with a reason when it cannot.
using DialogAnswerer = std::function<int(int answer, std::string* reason)>;
void SetScriptDialogAnswerer(DialogAnswerer answerer);  // empty: no dialog open

// What is registered now (empty when nothing is open).
const MenuChooser& ScriptMenuChooser();
const TextTyper& ScriptTextTyper();
const DialogAnswerer& ScriptDialogAnswerer();

}  // namespace plat::detail
