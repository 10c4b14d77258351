// Shows the platform's notices to the player (a damaged settings file kept aside, a save that
// failed) as alerts in the window. Headless runs have said them on stderr already.
#include "framework/kl_alert.h"
#include "framework/kl_app.h"
#include "platform/plat_alert.h"
#include "platform/plat_init.h"
#include "platform/plat_notices.h"
#include "platform/utf.h"

namespace {

uint16_t AlertFor(plat::NoticeKind kind) {
  switch (kind) {
    case plat::NoticeKind::SettingsKeptAside: return 4050;
    case plat::NoticeKind::SettingsNotKeptAside: return 4051;
    case plat::NoticeKind::SettingsNotSaved: return 4052;
    case plat::NoticeKind::GameNotSaved: return 4053;
  }
  return 0;
}

}  // namespace

void KLShowPlatformNotices() {
  const std::vector<plat::Notice> notices = plat::TakeNotices();
  // A scripted run has no one to answer an alert (unless a test answers them): its stderr
  // holds the notice.
  if (plat::IsHeadless() && !plat::HasAlertAnswerer()) return;
  for (const plat::Notice& notice : notices) {
    std::vector<std::u16string> details;
    for (const std::string& d : notice.details) details.push_back(plat::ToUtf16(d));
    KLAlertWithDetails(AlertFor(notice.kind), details);
  }
}

bool KLSaveFailureTold() { return plat::SaveFailing(); }
