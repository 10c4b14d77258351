// The recorder: writes a desktop session as a script for the headless runner. Time is written
// as `wait` while the loop woke for its timers on time, and as `lag` where it woke late or
// input arrived, so the runner fires every timer and hands over every input at the same tick.
#include "platform/internal/recorder.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/internal/key_names.h"
#include "platform/internal/output_file.h"
#include "platform/plat_init.h"
#include "platform/plat_screen.h"
#include "platform/plat_types.h"
#include "platform/utf.h"

namespace plat::detail {
namespace {

class Recorder {
 public:
  explicit Recorder(std::unique_ptr<OutputFile> file) : path_(file->path()), file_(std::move(file)) {}

  // Input the backend hands over while the loop waits arrives with the wait's end (Waited).
  // A line taken between two messages (a stop signal's close) happened after the timers this
  // moment's wake has handled: it is written at once, as a moment of its own.
  void Line(const std::string& text) {
    if (waiting_) {
      step_.push_back(text);
      return;
    }
    FlushWait();
    // The runner hands a lag's lines over before the timers that fell due in it; "wait 0"
    // ends the lag first, so that they fire before this line as they did here.
    if (afterLag_) Write("wait 0");
    afterLag_ = false;
    Write(text);
    Flush();
  }

  void WaitBegins() { waiting_ = true; }

  // A line that belongs to no step: written at once, after the time still pending.
  void Immediate(const std::string& text) {
    FlushWait();
    Write(text);
    Flush();
  }

  void Waited(uint32_t from, uint32_t to, std::optional<uint32_t> deadline) {
    waiting_ = false;
    const uint32_t elapsed = to - from;
    if (step_.empty() && (!deadline || static_cast<int32_t>(to - *deadline) <= 0)) {
      waitMs_ += elapsed;  // on time: the runner's own timers do the same
      return;
    }
    FlushWait();
    Write("lag " + std::to_string(elapsed));
    for (const std::string& line : step_) Write(line);
    step_.clear();
    afterLag_ = true;
    Flush();
  }

  // Writes what is pending and moves the script into place.
  void Finish() {
    FlushWait();
    for (const std::string& line : step_) Write(line);
    step_.clear();
    Flush();
    std::string why;
    if (!failed_ && !file_->Commit(&why)) Fail(why);
  }

  const std::string& path() const { return path_; }

 private:
  void FlushWait() {
    if (waitMs_ == 0) return;
    Write("wait " + std::to_string(waitMs_));
    waitMs_ = 0;
    afterLag_ = false;
  }

  void Write(const std::string& text) {
    if (failed_) return;
    if (std::fputs(text.c_str(), file_->stream()) < 0 || std::fputc('\n', file_->stream()) == EOF)
      Fail(std::strerror(errno));
  }

  // Every step reaches the disk, so a session that crashes leaves its script, up to the crash,
  // under the temporary name beside the one asked for.
  void Flush() {
    if (!failed_ && std::fflush(file_->stream()) != 0) Fail(std::strerror(errno));
  }

  void Fail(const std::string& why) {
    failed_ = true;
    OutputFailure("cannot write the recording " + path_ + ": " + why + "; it ends here");
  }

  std::string path_;
  std::unique_ptr<OutputFile> file_;
  std::vector<std::string> step_;
  uint64_t waitMs_ = 0;
  bool waiting_ = false;   // the loop is in a wait; what it records arrives with the wait's end
  bool afterLag_ = false;  // the last moment written is a lag, whose lines may still follow
  bool failed_ = false;
};

std::unique_ptr<Recorder> gRecorder;
std::atomic<uint32_t> gRecordedNow{0};

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool StartRecording(const std::string& path, bool fresh) {
  gRecorder.reset();
  auto file = std::make_unique<OutputFile>();
  std::string why;
  if (!file->Open(path, &why)) {
    std::fprintf(stderr, "velbrin: cannot write the recording %s: %s\n", path.c_str(), why.c_str());
    return false;
  }
  gRecordedNow = 0;  // the session starts at tick 0, as the runner's does
  gRecorder = std::make_unique<Recorder>(std::move(file));
  gRecorder->Immediate("# A game of Velbrin as it was played. Replay it with:");
  gRecorder->Immediate("#   velbrin --headless --script " + BaseName(path));
  gRecorder->Immediate("recorded");
  if (fresh) {
    gRecorder->Immediate("# It starts as a new installation does, on empty settings and saved game.");
    gRecorder->Immediate("fresh");
  } else {
    gRecorder->Immediate("# It started on the settings and saved game of its --config-dir and --data-dir;");
    gRecorder->Immediate("# replay it on copies of the same.");
  }
  // The window chose its screen as it opened, before the recording began.
  const ScreenSize screen = GetScreenSize();
  if (screen.width != Options{}.screenWidth || screen.height != Options{}.screenHeight)
    RecordScreenSize(screen.width, screen.height);
  return true;
}

void StopRecording() {
  if (!gRecorder) return;
  gRecorder->Finish();
  gRecorder.reset();
}

bool IsRecording() { return gRecorder != nullptr; }

uint32_t RecordedNow() { return gRecordedNow; }

void RecordSeed(uint32_t seed) {
  if (gRecorder) gRecorder->Immediate("seed " + std::to_string(seed));
}

void RecordLanguage(const std::string& code) {
  if (gRecorder) gRecorder->Immediate("language " + code);
}

void RecordKey(uint32_t virtualKey, bool down) {
  if (!gRecorder) return;
  const std::string name = NameForKey(virtualKey);
  if (!name.empty()) gRecorder->Line("key " + name + (down ? " down" : " up"));
}

void RecordCharacter(char16_t character) {
  if (gRecorder) gRecorder->Line("char " + ToUtf8(std::u16string(1, character)));
}

void RecordPointer(PointerKind kind, int deviceX, int deviceY) {
  if (!gRecorder) return;
  const char* verb = kind == PointerKind::Down ? "tap " : kind == PointerKind::Up ? "release " : "drag ";
  gRecorder->Line(verb + std::to_string(deviceX) + " " + std::to_string(deviceY));
}

void RecordCloseRequest() {
  if (!gRecorder) return;
  // The screen the player last saw is kept beside the script; the replay takes its own at
  // the same moment, and shows its state, so the two can be compared.
  const std::string shot = gRecorder->path() + ".png";
  std::string why;
  if (!WritePng(ComposeDeviceScreen(), shot.c_str(), &why))
    OutputFailure("cannot write the last screen of the recording to " + shot + ": " + why);
  gRecorder->Line("dump");
  gRecorder->Line("shot " + BaseName(gRecorder->path()) + ".replay.png");
  gRecorder->Line("quit");
}

void RecordFocus(bool focused) {
  if (gRecorder) gRecorder->Line(focused ? "focus in" : "focus out");
}

void RecordRedraw() {
  if (gRecorder) gRecorder->Line("redraw");
}

void RecordScreenSize(int width, int height) {
  if (gRecorder) gRecorder->Line("screen " + std::to_string(width) + "x" + std::to_string(height));
}

void RecordAlertAnswer(int answer) {
  if (!gRecorder) return;
  const char* word = answer == IDYES      ? "yes"
                     : answer == IDNO     ? "no"
                     : answer == IDOK     ? "ok"
                     : answer == IDCANCEL ? "cancel"
                                          : "keys";
  gRecorder->Immediate(std::string("answer ") + word);
}

void RecordWaitBegins() {
  if (gRecorder) gRecorder->WaitBegins();
}

void RecordWait(uint32_t from, uint32_t to, std::optional<uint32_t> deadline) {
  gRecordedNow = to;
  if (gRecorder) gRecorder->Waited(from, to, deadline);
}

}  // namespace plat::detail
