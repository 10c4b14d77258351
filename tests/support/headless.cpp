// Temporary directories and the headless platform for tests.
#include "tests/support/headless.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/kl_app.h"
#include "platform/headless/headless_backend.h"
#include "platform/plat_probes.h"
#include "platform/plat_resources.h"

namespace velbrin::test {

// Gives a test its own directory and a platform started headless in it. Declare the TempDir before
// the HeadlessPlatform: it is then destroyed last, after the platform has stopped. If mkdtemp
// fails, path_ stays empty and the destructor removes nothing.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velbrin-test-XXXXXX").string();
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload reports a failed removal without throwing from the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

HeadlessPlatform::HeadlessPlatform(const TempDir& dir, plat::Options options) {
  options.headless = true;
  if (options.configDir.empty()) options.configDir = dir.File("config");
  if (options.dataDir.empty()) options.dataDir = dir.File("data");
  // The tests read English texts, whatever the locale of the machine they run on.
  if (options.language.empty()) options.language = "en";
  // Clears framework state left by an earlier test before the platform starts.
  KLResetFramework();
  plat::ResetProbes();
  started_ = plat::Start(options, plat::CreateHeadlessBackend);
}

HeadlessPlatform::~HeadlessPlatform() {
  plat::Stop();
  plat::ResetProbes();
  plat::ClearAddedResources();
}

void UseApplicationKeys() {
  plat::LoadStringInto(7422, gKLContext.userKey, 512);
  plat::LoadStringInto(7423, gKLContext.installKey, 512);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace velbrin::test
