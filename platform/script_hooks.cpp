// What the open popup menu, edit box and dialog register for the scripted runner: kept here,
// in the platform core, so that the widgets need no backend; the headless backend reads them.
#include "platform/internal/script_hooks.h"

#include <utility>

namespace plat::detail {
namespace {

struct Hooks {
  MenuChooser menu;
  TextTyper text;
  DialogAnswerer dialog;
};

Hooks& hooks() {
  static Hooks h;
  return h;
}

}  // namespace

void SetScriptMenuChooser(MenuChooser chooser) { hooks().menu = std::move(chooser); }
void SetScriptTextTyper(TextTyper typer) { hooks().text = std::move(typer); }
void SetScriptDialogAnswerer(DialogAnswerer answerer) { hooks().dialog = std::move(answerer); }

const MenuChooser& ScriptMenuChooser() { return hooks().menu; }
const TextTyper& ScriptTextTyper() { return hooks().text; }
const DialogAnswerer& ScriptDialogAnswerer() { return hooks().dialog; }

}  // namespace plat::detail
