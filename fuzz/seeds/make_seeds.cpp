// fuzz_make_seeds: writes the fuzz targets' seed corpora with the project's own writers (klpack's
// image resources and compressor, the rules' records, the high-score store), one small file
// each. Run as `fuzz_make_seeds fuzz/corpus` after a change to a format.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/kl_app.h"
#include "fuzz/support/fuzz_platform.h"
#include "game/app/app_callbacks.h"
#include "game/layout.h"
#include "game/rules/game_rules.h"
#include "persistence/highscore_table.h"
#include "persistence/preferences.h"
#include "platform/internal/registry_file.h"
#include "platform/plat_resources.h"
#include "tests/audio/s3m_test_module.h"
#include "tools/klpack/compressor.h"
#include "tools/klpack/jpeg_scan.h"
#include "tools/klpack/resources.h"

namespace {

// Builds small, well-formed inputs with the game's and the tools' own writers and stores each
// under a root directory, in a folder per fuzz target. The root, kept here, is set from the
// command line before anything is written. The makers then run one after another on a platform
// started beforehand, and pass their bytes to one common writer that ends the program on an empty
// result or a failed write. Saved games and high scores are made in the game's live global state,
// so their steps depend on order.
std::filesystem::path gRoot;

// An empty vector is treated as a failed build rather than a valid seed, so callers pass a
// writer's result straight in without checking it. Folders are created on demand, and an existing
// file of the same name is replaced. A failed open shows up in the stream state tested after the
// write.
void Write(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) {
    std::fprintf(stderr, "fuzz_make_seeds: %s/%s came out empty\n", target.c_str(), name.c_str());
    std::exit(1);
  }
  const std::filesystem::path dir = gRoot / target;
  std::filesystem::create_directories(dir);
  std::ofstream out(dir / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "fuzz_make_seeds: cannot write %s\n", (dir / name).c_str());
    std::exit(1);
  }
}

// Fills the picture row by row, four bytes a pixel, with colours that wrap at 256: at x = 8 red is
// 320, stored as 64. With holes, alpha is 0 where x + 2y is a multiple of 5, so row 0 is clear at
// x = 0 and 5 and row 1 at x = 3; elsewhere it is 255.
klpack::Picture Art(int width, int height, bool holes) {
  klpack::Picture p;
  p.width = width;
  p.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      p.rgba.push_back(static_cast<uint8_t>(x * 40));
      p.rgba.push_back(static_cast<uint8_t>(y * 50));
      p.rgba.push_back(static_cast<uint8_t>((x + y) % 3 * 100));
      p.rgba.push_back(holes && (x + 2 * y) % 5 == 0 ? 0 : 255);
    }
  }
  return p;
}

// The checksum is written into the live record just before the copy, so call this after the last
// change to the record. The result is the raw memory of GameRecord, so a change to its layout
// makes the stored seeds out of date.
std::vector<uint8_t> RecordBytes() {
  gGameRecord.checksum = KLComputeDataChecksum(&gGameRecord, sizeof gGameRecord);
  const auto* p = reinterpret_cast<const uint8_t*>(&gGameRecord);
  return {p, p + sizeof gGameRecord};
}

void SavedGames() {
  for (uint32_t type : {GameTypeEasy, GameTypeHard, GameTypeTimed}) {
    GameResetRecords();
    // A fixed seed for each game type, set before GameNew, lets whatever it draws from rand()
    // repeat from run to run.
    std::srand(7 + type);
    gGameOptions.gameType = static_cast<GameType>(type);
    GameNew();
    Write("saved_game", "new-" + std::to_string(type), RecordBytes());
  }
  // A selection and a travel under way, on a board of a few atoms.
  GameResetRecords();
  std::srand(3);
  GameNew();
  for (int8_t& cell : gGameRecord.board) cell = 0;
  gGameRecord.board[CellIndex(1, 1)] = 2;
  gGameRecord.board[CellIndex(4, 2)] = -1;
  gGameRecord.board[CellIndex(3, 3)] = 2;
  gGameRecord.board[CellIndex(4, 3)] = 2;
  gGameRecord.board[CellIndex(3, 4)] = 2;
  // Selection, search, trace and destination must all describe one move, from (1, 1) to (4, 4).
  // The atoms at (3, 3), (4, 3) and (3, 4) fill the side of the destination that faces the start.
  GameSelectAtom(1, 1);
  PathSearch(4, 4);
  PathTrace(4, 4);
  gGameRecord.destX = 4;
  gGameRecord.destY = 4;
  Write("saved_game", "selected", RecordBytes());
  // Tapping the destination carries on from the record just saved, so this seed has to come after
  // "selected".
  GameBoardTap(KLPenKind::Down, CellTapPoint(4, 4).x, CellTapPoint(4, 4).y);
  Write("saved_game", "moving", RecordBytes());
}

void Images() {
  std::string error;
  for (auto [encoding, name] :
       {std::pair{klpack::PlaneEncoding::kRaw, "raw"}, std::pair{klpack::PlaneEncoding::kPalettised, "palettised"},
        std::pair{klpack::PlaneEncoding::kJpeg, "jpeg"}}) {
    Write("pln", name, klpack::WritePlane(Art(9, 7, false), encoding, 70, &error));
  }
  Write("pln", "palettised-transparent",
        klpack::WritePlane(Art(6, 5, true), klpack::PlaneEncoding::kPalettised, 0, &error));
  const std::vector<klpack::BlobInput> blobs = {{5, Art(7, 4, true)}, {6, Art(3, 3, false)}};
  Write("blob_set", "plain", klpack::WriteBlobSet(blobs, false, &error));
  Write("blob_set", "packed", klpack::WriteBlobSet(blobs, true, &error));
  // Neither 21 nor 9 is a multiple of JPEG's 8-pixel block, so the second image has partly filled
  // blocks at its right and bottom edges; 16 by 16 divides evenly.
  for (auto [w, h] : {std::pair{16, 16}, std::pair{21, 9}}) {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < w * h; ++i) {
      rgb.push_back(static_cast<uint8_t>(i * 7));
      rgb.push_back(static_cast<uint8_t>(i * 3));
      rgb.push_back(static_cast<uint8_t>(255 - i));
    }
    Write("jpeg", std::to_string(w) + "x" + std::to_string(h), klpack::EncodeCodedImage(rgb.data(), w, h, 60, &error));
  }
  std::vector<uint8_t> data;
  // Alternates 25 bytes of slow steps, where i / 7 repeats a value up to seven times, with 25 that
  // change at each byte: i = 25 gives 325, stored as 69, and i = 26 gives 82. The compressor thus
  // meets both repeats and varied data.
  for (int i = 0; i < 600; ++i) data.push_back(static_cast<uint8_t>(i % 50 < 25 ? i / 7 : i * 13));
  Write("decompress", "mixed", klpack::Compress(data));
  Write("decompress", "runs", klpack::Compress(std::vector<uint8_t>(300, 9)));
}

// Saves the table through the high-score store and reads the same record back as plain preference
// bytes, so the seed has the stored form, not the in-memory one. The buffer is sized for the same
// five entries the table is created with, and 26672 is the record the highscore target loads.
void HighScores() {
  AppConfigure(&gKLApp);
  KLHighscoreTable* table = KLCreateHighscoreTable(5, 0);
  KLResetHighscoreTable(table, 900);
  KLInsertHighscore(table, 700, u"Zoë", 0);
  table->lastPosition = 2;
  std::vector<uint8_t> stored(KLHighscoreTableSize(5));
  if (KLWriteHighscoreTable(table, 26672) < 0 ||
      KLReadPreferences(26672, 1, stored.data(), static_cast<uint16_t>(stored.size()), 0) < 0) {
    std::fprintf(stderr, "fuzz_make_seeds: the high-score store does not work\n");
    std::exit(1);
  }
  Write("highscore", "played", stored);
  KLFreeHighscoreTable(table);
}

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Low byte first, the order in which the alert target joins pairs again: the euro sign 0x20AC
// becomes AC 20.
std::vector<uint8_t> Units(std::u16string_view text) {
  std::vector<uint8_t> bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

// The program's own sound effect 4000 (made by sfxgen) and an S3M module as the player's tests
// build them.
void Sounds() {
  const std::span<const uint8_t> wave = plat::FindResource("WAVE", 4000);
  if (wave.empty()) {
    std::fprintf(stderr, "fuzz_make_seeds: the program has no sound 4000\n");
    std::exit(1);
  }
  Write("wave", "sound-4000", {wave.begin(), wave.end()});
  // Any bytes are ADPCM; a stretch of a real sound is as good a start as any.
  Write("adpcm", "sound-4000-stretch", {wave.begin() + 44, wave.begin() + std::min<size_t>(wave.size(), 300)});
  s3mtest::Builder song;
  s3mtest::Instrument square;
  square.data = s3mtest::Square(512);
  square.loop = true;
  // Equal to the sample's length, so the whole wave repeats.
  square.loopEnd = 512;
  song.instruments.push_back(square);
  // In an S3M order list 254 is a marker to be skipped and 255 ends the song, so only patterns 0
  // and 1 are played from here.
  song.orders = {0, 1, 254, 255};
  song.patterns = {{{0, 0, s3mtest::Note(4, 0), 1, 48},
                    {8, 1, s3mtest::Note(5, 7), 1, -1, 4, 0x23},
                    {16, 0, 254},
                    {32, 2, s3mtest::Note(3, 2), 1, 64, 19, 0x80}},
                   {{0, 1, s3mtest::Note(4, 4), 1, 32, 5, 0x12}, {63, 0, 255, 0, -1, 2, 0}}};
  Write("s3m", "two-patterns", song.Build());
}

// Texts of the framework's own formats: a script, the settings file, alerts, the mode table.
void Texts() {
  // Holds UTF-8 sequences of two, three and four bytes as well as plain ASCII.
  Write("utf", "mixed", Bytes("Zo\xc3\xab \xe2\x82\xac \xf0\x9f\x8e\xb2 plain"));
  Write("script", "play",
        Bytes("seed 4\n# a comment\nwait 100\nkey RIGHT\nchar 3\ntap 40 60\n"
              "drag 50 60\nrelease 50 60\nsoft left\nmenu 1800\nanswer yes\n"
              "type Ann\nshot out.png\ndump\nquit\n"));
  plat::detail::StoreKeys keys;
  // Each value is a type and its bytes, numbered as in the Windows registry: 3 is binary data and
  // 1 is a string.
  keys["Software\\Tarnquill\\Velbrin"]["KL-saved#0"] = {3, {1, 2, 3, 250}};
  keys["Software\\Tarnquill\\Velbrin"]["Name"] = {1, Units(u"Ann\0")};
  Write("settings_store", "two-values", Bytes(plat::detail::FormatStore(keys)));
  // The preferences target multiplies this byte by 16, so the 80 bytes that follow are split into
  // 32, 32 and 16.
  std::vector<uint8_t> chunks = {2};  // chunks of 32 bytes
  for (int i = 0; i < 80; ++i) chunks.push_back(static_cast<uint8_t>(i * 3));
  Write("preferences", "three-chunks", chunks);
  Write("alert", "reset-question", Units(plat::LoadString(1001)));
  Write("alert", "built-in-text", Units(u"INFORMATION|Velbrin|Two\nlines|OKCancel"));
  std::string error;
  const std::vector<klpack::ModeRecord> modes = {{0, "aPLN", 0, 2000}, {1, "aBST", 3, 2301}};
  Write("gml", "two-records", klpack::WriteModeTable(modes, &error));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_make_seeds CORPUS_DIR\n");
    return 2;
  }
  gRoot = argv[1];
  // Must come before the makers, which use the program's resources and the preferences store. It
  // also keeps the high-score record written on the way in a scratch directory that is removed at
  // exit.
  velbrin::fuzz::StartPlatformOnce();
  SavedGames();
  Images();
  HighScores();
  Sounds();
  Texts();
  return 0;
}
