// The high-score name dialog (template 6120): pre-filled with the owner's name, Done enters
// the score with at most seven letters of it, Cancel leaves the table as it was.
#include <algorithm>
#include <cstring>

#include "framework/kl_app.h"
#include "framework/kl_dialog.h"
#include "framework/kl_highscore_entry.h"
#include "framework/kl_menubar.h"
#include "framework/kl_window.h"
#include "platform/plat_dialog.h"
#include "platform/plat_probes.h"
#include "platform/plat_window.h"

namespace {

// Asks for a name when a score earns a place and stores both in the table. KLEnterHighscore runs
// the dialog with a KLHighscoreNameEntry on its own stack; KLHighscoreNameProc reaches that entry
// through the dialog data and fills in the name on Done. Only after the dialog has ended with IDOK
// is the table changed.
constexpr int kNameEdit = 101;
constexpr int16_t kDoneCancelBar = 7810;

}  // namespace

bool KLGetOwnerName(char16_t* buffer) {
  std::fill_n(buffer, kKLOwnerNameUnits, u'\0');
  const std::u16string name = plat::GetOwnerName();
  // One unit is held back for the end mark: a name of 40 units is cut to 32, and the zero fill
  // above terminates it.
  const size_t n = std::min(name.size(), kKLOwnerNameUnits - 1);
  std::copy_n(name.data(), n, buffer);
  return n > 0;
}

int32_t KLHighscoreNameProc(KLWindow dialog, uint32_t message, uint32_t wParam, int32_t lParam) {
  auto* entry = static_cast<KLHighscoreNameEntry*>(plat::GetDialogData(dialog));
  switch (message) {
    case WM_INITDIALOG: {
      KLCentreDialog(dialog);
      // Done sends 1 and Cancel 2; Back comes to this procedure as WM_HOTKEY.
      KLCreateMenuBar(dialog, kDoneCancelBar);
      char16_t owner[kKLOwnerNameUnits];
      KLGetOwnerName(owner);
      plat::SendDlgItemMessage(dialog, kNameEdit, EM_LIMITTEXT, kKLEnteredNameLength, 0);
      plat::SetDlgItemText(dialog, kNameEdit, owner);
      plat::SendDlgItemMessage(dialog, kNameEdit, CEM_UPCASEALLWORDS, 0, 0);
      plat::SetFocusedItem(dialog, kNameEdit);
      return 1;
    }
    case WM_COMMAND:
      if (plat::LoWord(wParam) == IDOK) {
        plat::EndDialog(dialog, IDOK);
        if (entry) {
          // Read after EndDialog, so the edit box has to exist until this procedure returns.
          const std::u16string text = plat::GetDlgItemText(dialog, kNameEdit);
          // Cuts the text again here, so the seven-letter bound holds whatever the edit box
          // contains.
          const size_t n = std::min<size_t>(text.size(), kKLEnteredNameLength);
          std::fill(std::begin(entry->name), std::end(entry->name), u'\0');
          std::copy_n(text.data(), n, entry->name);
        }
        return 1;
      }
      if (plat::LoWord(wParam) == IDCANCEL) {
        plat::EndDialog(dialog, IDCANCEL);
        return 1;
      }
      return 0;
    case WM_HOTKEY:
      // Back deletes the character before the caret instead of leaving the dialog.
      if (plat::HiWord(static_cast<uint32_t>(lParam)) == VK_ESCAPE) {
        plat::SendBackToFocusWindow(dialog);
        return 1;
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: KLDialogFocusSound(message, wParam); return 0;
    default: return 0;
  }
}

KLStatus KLEnterHighscore(KLHighscoreTable* table, uint32_t score, uint16_t templateId, uint8_t insertEvenIfEmpty,
                          uint16_t nameSlot, uint32_t extra) {
  const int16_t position = KLGetHighscorePosition(table, score);
  // The score earns no place, so the player is not asked.
  if (position == -1) return kKLOk;
  KLHighscoreNameEntry entry{};
  entry.score = score;
  // No frame runs under the dialog.
  const uint8_t wasSuspended = KLIsScreenSuspended();
  KLSuspendScreen(1);
  const int code = KLRunDialog(templateId, KLHighscoreNameProc, &entry);
  // Puts back the earlier flag instead of clearing it, so a screen that was already suspended
  // stays so.
  KLSuspendScreen(wasSuspended);
  // Also covers -1, returned when the template does not exist.
  if (code != IDOK) return kKLOk;
  if (entry.name[0] == 0 && !insertEvenIfEmpty) return kKLOk;
  table->lastPosition = position;
  KLInsertHighscore(table, score, entry.name, extra);
  // A slot number past the end skips only the remembered name; the score is already in the table.
  if (nameSlot < kKLHighscoreLastNameSlots) {
    std::fill(std::begin(table->lastNames[nameSlot]), std::end(table->lastNames[nameSlot]), u'\0');
    std::copy_n(entry.name, std::min<size_t>(kKLEnteredNameLength, kKLHighscoreNameLength - 1),
                table->lastNames[nameSlot]);
  }
  return kKLOk;
}
