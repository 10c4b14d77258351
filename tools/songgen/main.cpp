// songgen: composes the game's music module from its song description.
//   songgen --out velbrin-music.s3m SONG.txt
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tools/songgen/song.h"

int main(int argc, char** argv) {
  const char* out = nullptr;
  const char* in = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
      out = argv[++i];
    else
      in = argv[i];
  }
  if (out == nullptr || in == nullptr) {
    std::fprintf(stderr, "usage: songgen --out FILE.s3m SONG.txt\n");
    return 2;
  }
  std::ifstream file(in, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "songgen: cannot read %s\n", in);
    return 1;
  }
  std::stringstream text;
  text << file.rdbuf();
  songgen::SongFile song;
  songgen::ModuleData module;
  std::string error;
  if (!songgen::ParseSongFile(text.str(), &song, &error) || !songgen::Arrange(song, &module, &error)) {
    std::fprintf(stderr, "%s: %s\n", in, error.c_str());
    return 1;
  }
  const std::vector<uint8_t> bytes = songgen::WriteS3M(module);
  // Written beside the target and renamed, so a failed run never leaves half a module.
  const std::string temporary = std::string(out) + ".tmp";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0 ||
      std::rename(temporary.c_str(), out) != 0) {
    std::fprintf(stderr, "songgen: cannot write %s\n", out);
    return 1;
  }
  return 0;
}
