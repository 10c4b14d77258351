// The layers' arrows: every #include of every source file in the tree must point down the
// layers (game → shell → engines → core → platform), SDL only in the SDL backend, and the
// game's rules on nothing above the core.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Layer {
  Platform,
  PlatformInternal,
  SdlBackend,
  HeadlessBackend,
  Core,
  CoreLeaf,
  Gfx,
  Audio,
  Persistence,
  Shell,
  Program,
  GameRules,
  Game,
  Beside,
  SdlTests,
  SdlLibrary,
  FreetypeLibrary,
  Other
};

// The layer of a path inside the tree; the longest matching folder decides. The core's byte
// layouts are header-only leaves that include nothing of the tree: every layer may use them.
Layer LayerOf(const std::string& path) {
  if (path == "core/byte_order.h" || path == "core/wave_file.h") return Layer::CoreLeaf;
  static const std::vector<std::pair<std::string, Layer>> folders = {
      {"platform/internal/", Layer::PlatformInternal},
      {"platform/sdl/", Layer::SdlBackend},
      {"platform/headless/", Layer::HeadlessBackend},
      {"platform/", Layer::Platform},
      {"program/", Layer::Program},
      {"framework/", Layer::Shell},
      {"core/", Layer::Core},
      {"gfx/", Layer::Gfx},
      {"audio/", Layer::Audio},
      {"persistence/", Layer::Persistence},
      {"game/rules/", Layer::GameRules},
      // The game's geometry: the rules take their figures from it, so it stands with them.
      {"game/layout.h", Layer::GameRules},
      {"game/", Layer::Game},
      {"tools/", Layer::Beside},
      {"tests/sdl/", Layer::SdlTests},
      {"tests/", Layer::Beside},
      {"bench/", Layer::Beside},
      {"fuzz/", Layer::Beside},
  };
  for (const auto& [folder, layer] : folders) {
    if (path.rfind(folder, 0) == 0) return layer;
  }
  return Layer::Other;
}

// The layer an include names: a file of the tree, or a library's header.
Layer IncludedLayer(const std::string& name, bool angled) {
  if (angled) {
    if (name.rfind("SDL", 0) == 0) return Layer::SdlLibrary;
    if (name == "ft2build.h" || name.rfind("freetype/", 0) == 0) return Layer::FreetypeLibrary;
    return Layer::Other;  // the standard library and the rest of the system
  }
  return LayerOf(name);
}

// Whether a file of layer from may include one of layer to.
bool Allowed(Layer from, Layer to) {
  using L = Layer;
  if (to == L::Other || from == to) return true;
  if (to == L::CoreLeaf) return true;
  if (from == L::CoreLeaf) return false;  // a leaf includes only other leaves
  const auto in = [&](std::initializer_list<Layer> allowed) {
    return std::find(allowed.begin(), allowed.end(), to) != allowed.end();
  };
  switch (from) {
    case L::Platform:
    case L::PlatformInternal: return in({L::Platform, L::PlatformInternal, L::FreetypeLibrary});
    case L::SdlBackend: return in({L::Platform, L::PlatformInternal, L::SdlLibrary});
    case L::HeadlessBackend: return in({L::Platform, L::PlatformInternal});
    case L::Core: return in({L::Platform});
    case L::Gfx:
    case L::Audio: return in({L::Platform, L::Core});
    case L::Persistence: return in({L::Platform, L::Core, L::Gfx});
    case L::Shell: return in({L::Platform, L::Core, L::Gfx, L::Audio, L::Persistence});
    // The rules are the game itself: they know the core's types and nothing of the host.
    case L::GameRules: return in({L::Core});
    case L::Game: return in({L::Platform, L::Core, L::Gfx, L::Audio, L::Persistence, L::Shell, L::GameRules});
    // The program puts the game on the shell and picks the backends.
    case L::Program:
      return in({L::Platform, L::SdlBackend, L::HeadlessBackend, L::Core, L::Shell, L::GameRules, L::Game});
    // Tools, tests and benchmarks stand beside the layers and may use any of them, SDL aside.
    case L::Beside: return to != L::SdlLibrary;
    // The SDL backend's own tests drive SDL directly; files outside the layers are not judged.
    case L::SdlTests:
    default: return true;
  }
}

struct Include {
  std::string name;
  bool angled;
};

// Works on raw text without a preprocessor, so an include inside an inactive #if block counts too.
// A file that cannot be opened yields an empty list.
std::vector<Include> IncludesOf(const fs::path& file) {
  // Group 1 is the opening delimiter and group 2 the name, so #include <regex> gives "<" and
  // "regex". The anchor at the line's start passes over an include that stands behind "//".
  static const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  std::ifstream in(file);
  std::string text;
  while (std::getline(in, text)) {
    std::smatch m;
    if (std::regex_search(text, m, line)) out.push_back({m[2].str(), m[1].str() == "<"});
  }
  return out;
}

// "file: includes name" for every include of the tree that runs against the arrows.
std::vector<std::string> WrongArrows(const fs::path& root) {
  std::vector<std::string> wrong;
  for (const char* top : {"platform", "core", "gfx", "audio", "persistence", "framework", "game", "program", "tools",
                          "tests", "bench", "fuzz"}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string path = fs::relative(entry.path(), root).generic_string();
      for (const Include& include : IncludesOf(entry.path())) {
        if (!Allowed(LayerOf(path), IncludedLayer(include.name, include.angled))) {
          wrong.push_back(path + ": includes " + include.name);
        }
      }
    }
  }
  return wrong;
}

TEST(IncludeArrows, EveryIncludeOfTheTreeRunsDownTheLayers) {
  const std::vector<std::string> wrong = WrongArrows(VELBRIN_SOURCE_DIR);
  std::string listing;
  for (const std::string& w : wrong) listing += "\n  " + w;
  EXPECT_TRUE(wrong.empty()) << "includes against the arrows:" << listing;
}

// One row of the rule table: file and include are plain strings that need not exist on disk, and
// allowed is the verdict expected from Allowed.
struct ArrowCase {
  const char* file;
  const char* include;
  bool angled;
  bool allowed;
};

class IncludeArrowRules : public testing::TestWithParam<ArrowCase> {};

TEST_P(IncludeArrowRules, JudgeOneInclude) {
  const ArrowCase& c = GetParam();
  EXPECT_EQ(Allowed(LayerOf(c.file), IncludedLayer(c.include, c.angled)), c.allowed) << c.file << " -> " << c.include;
}

INSTANTIATE_TEST_SUITE_P(Cases, IncludeArrowRules,
                         testing::Values(ArrowCase{"game/app/pen_events.cpp", "SDL.h", true, false},
                                         ArrowCase{"game/app/pen_events.cpp", "SDL2/SDL_ttf.h", true, false},
                                         ArrowCase{"game/app/pen_events.cpp", "framework/kl_window.h", false, true},
                                         ArrowCase{"game/app/pen_events.cpp", "game/rules/game_rules.h", false, true},
                                         ArrowCase{"game/draw/cells.cpp", "platform/internal/backend.h", false, false},
                                         ArrowCase{"game/rules/board.cpp", "framework/kl_probes.h", false, false},
                                         ArrowCase{"game/rules/board.cpp", "platform/plat_window.h", false, false},
                                         ArrowCase{"game/rules/board.cpp", "game/app/game_states.h", false, false},
                                         ArrowCase{"game/rules/board.cpp", "core/kl_random.h", false, true},
                                         ArrowCase{"game/rules/board.cpp", "game/rules/game_rules.h", false, true},
                                         ArrowCase{"gfx/planes.cpp", "framework/kl_window.h", false, false},
                                         ArrowCase{"gfx/planes.cpp", "game/rules/game_rules.h", false, false},
                                         ArrowCase{"gfx/planes.cpp", "core/kl_records.h", false, true},
                                         ArrowCase{"audio/music.cpp", "persistence/preferences.h", false, false},
                                         ArrowCase{"persistence/highscore_draw.cpp", "gfx/fonts.h", false, true},
                                         ArrowCase{"core/clock.cpp", "gfx/planes.h", false, false},
                                         ArrowCase{"core/clock.cpp", "platform/plat_window.h", false, true},
                                         ArrowCase{"platform/wav_file.cpp", "core/wave_file.h", false, true},
                                         ArrowCase{"tools/sfxgen/wave_file.cpp", "core/byte_order.h", false, true},
                                         ArrowCase{"core/wave_file.h", "core/byte_order.h", false, true},
                                         ArrowCase{"core/byte_order.h", "platform/plat_types.h", false, false},
                                         ArrowCase{"platform/text.cpp", "core/kl_types.h", false, false},
                                         ArrowCase{"platform/text.cpp", "ft2build.h", true, true},
                                         ArrowCase{"platform/windows.cpp", "SDL.h", true, false},
                                         ArrowCase{"platform/windows.cpp", "platform/sdl/sdl_backend.h", false, false},
                                         ArrowCase{"platform/headless/script.cpp", "SDL.h", true, false},
                                         ArrowCase{"platform/sdl/sdl_backend.cpp", "SDL.h", true, true},
                                         ArrowCase{"framework/startup.cpp", "game/app/app_callbacks.h", false, false},
                                         ArrowCase{"framework/startup.cpp", "audio/sound.h", false, true},
                                         ArrowCase{"program/main.cpp", "game/app/app_callbacks.h", false, true},
                                         ArrowCase{"tools/kltool/cmd_text.cpp", "SDL.h", true, false},
                                         ArrowCase{"tests/gfx/text_test.cpp", "platform/internal/window_manager.h",
                                                   false, true},
                                         ArrowCase{"tests/framework/window_proc_test.cpp", "SDL.h", true, false},
                                         ArrowCase{"tests/sdl/sdl_controller_test.cpp", "SDL.h", true, true}),
                         [](const testing::TestParamInfo<ArrowCase>& param) {
                           std::string name = std::string(param.param.file) + "_" + param.param.include;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

}  // namespace
