// sfxgen: writes the game's nine sound effects as sfx_<id>.wav into a directory.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/sfxgen/sfxgen.h"

// Renders each effect in the table to a WAV file. Every recipe gets a zeroed buffer of the listed
// rate and length and mixes its sound into it; the result is encoded, written under a temporary
// name and renamed. The first failure ends the run with 1, leaving the files already finished in
// place.
int main(int argc, char** argv) {
  std::string outDir;
  for (int i = 1; i < argc; ++i) {
    // A trailing --out without a directory is ignored, which leads to the usage message.
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) outDir = argv[++i];
  }
  if (outDir.empty()) {
    std::fprintf(stderr, "usage: sfxgen --out DIR   writes sfx_4000.wav … sfx_4010.wav\n");
    return 2;
  }
  for (const sfxgen::Effect& e : sfxgen::Effects()) {
    sfxgen::Sound sound{e.rate, std::vector<double>(e.length, 0.0)};
    e.make(sound);
    std::vector<std::pair<std::string, std::string>> info;
    // The invalid-choice sound carries its description after the sample data.
    if (e.id == 4000) info = {{"INAM", "Invalid choice"}, {"ISFT", "Velbrin sfxgen"}};
    const std::vector<uint8_t> bytes = sfxgen::EncodeWave(sound, info);
    const std::string path = outDir + "/sfx_" + std::to_string(e.id) + ".wav";
    const std::string tmp = path + ".tmp";
    {
      // The inner scope closes the file before the rename below.
      std::ofstream file(tmp, std::ios::binary);
      file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!file) {
        std::fprintf(stderr, "sfxgen: cannot write %s\n", tmp.c_str());
        return 1;
      }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
      std::fprintf(stderr, "sfxgen: cannot rename %s\n", tmp.c_str());
      return 1;
    }
  }
  return 0;
}
