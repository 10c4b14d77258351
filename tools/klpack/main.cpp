// klpack: makes the engine's own image resources ("aPLN", "aBST", "aGML", compressed blocks
// and JPEG-coded images) from netpbm pictures.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/klpack/compressor.h"
#include "tools/klpack/jpeg_scan.h"
#include "tools/klpack/picture.h"
#include "tools/klpack/resources.h"

namespace {

// Turns one command line into one output file. main picks a handler by the first word; the handler
// takes its options out, checks the argument count, reads its inputs, calls the klpack library and
// passes the bytes to Output, which writes them or reports the error. The exit code is 0 on
// success, 1 when a command fails, and 2 when the command is absent or unknown.
const char kUsage[] =
    "usage: klpack COMMAND ...\n"
    "  compress IN OUT                       compressed block of any file\n"
    "  pln raw|palette|jpeg [-q Q] IN OUT    \"aPLN\" plane from a PPM/PAM picture\n"
    "  scan [-q Q] IN OUT                    JPEG-coded image (6-byte header and bare scan)\n"
    "  bst [--compress] OUT ID=IN ...        \"aBST\" blob set of PAM pictures\n"
    "  gml OUT MODE:TYPE:ITEM:ID ...         \"aGML\" graphics-mode table\n"
    "PAM pixels with alpha below 128 are transparent. Q is the JPEG quality, 1..100 (75).\n";

// Returns the exit code, so a handler can report and leave in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "klpack: %s\n", message.c_str());
  return 1;
}

// An empty file is read successfully as empty data; false means it could not be opened.
bool ReadFile(const std::string& path, std::vector<uint8_t>* data) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  data->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& data) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // A failed open leaves the stream in a failed state, so the write does nothing and this one test
  // covers both.
  return static_cast<bool>(file);
}

bool ParseInt(const std::string& text, long low, long high, long* value) {
  char* end = nullptr;
  // Base 0 accepts prefixes: 0x10 is 16 and 010 is 8. A number too large for long comes back as
  // the limit of long, which the callers' ranges reject.
  const long v = std::strtol(text.c_str(), &end, 0);
  // strtol stops at the terminator for empty text too, so emptiness needs its own test.
  if (text.empty() || *end != '\0' || v < low || v > high) return false;
  *value = v;
  return true;
}

// Takes "-q Q" out of the arguments.
bool TakeQuality(std::vector<std::string>& args, int* quality) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "-q") continue;
    long q = 0;
    // A missing or bad value fails here, while a list with no -q succeeds and leaves the caller's
    // default in place.
    if (i + 1 >= args.size() || !ParseInt(args[i + 1], 1, 100, &q)) return false;
    *quality = static_cast<int>(q);
    // Removing both words lets handlers use fixed positions: jpeg -q 90 a b becomes jpeg a b. Only
    // the first -q is taken; a second one stays and counts as an argument.
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    return true;
  }
  return true;
}

int Output(const std::string& path, const std::vector<uint8_t>& data, const std::string& error) {
  // Empty data counts as a failure only with a message, so callers whose encoder may leave none
  // supply a fallback text.
  if (data.empty() && !error.empty()) return Fail(error);
  if (!WriteFile(path, data)) return Fail("cannot write " + path);
  return 0;
}

int Compress(const std::vector<std::string>& args) {
  if (args.size() != 2) return Fail("compress IN OUT");
  std::vector<uint8_t> data;
  if (!ReadFile(args[0], &data)) return Fail("cannot read " + args[0]);
  return Output(args[1], klpack::Compress(data), "");
}

// Takes its own copy of the arguments, because TakeQuality erases from it.
int Plane(std::vector<std::string> args) {
  int quality = 75;
  if (!TakeQuality(args, &quality)) return Fail("-q wants a quality of 1..100");
  // Counted after -q is gone, so the option may stand anywhere among the operands.
  if (args.size() != 3) return Fail("pln raw|palette|jpeg [-q Q] IN OUT");
  klpack::PlaneEncoding encoding;
  if (args[0] == "raw")
    encoding = klpack::PlaneEncoding::kRaw;
  else if (args[0] == "palette")
    encoding = klpack::PlaneEncoding::kPalettised;
  else if (args[0] == "jpeg")
    encoding = klpack::PlaneEncoding::kJpeg;
  else
    return Fail("unknown encoding '" + args[0] + "'");
  klpack::Picture picture;
  std::string error;
  if (!klpack::ReadPicture(args[1], &picture, &error)) return Fail(error);
  // The quality is passed on whichever encoding was chosen, so -q is accepted with raw and palette
  // as well.
  const std::vector<uint8_t> pln = klpack::WritePlane(picture, encoding, quality, &error);
  return Output(args[2], pln, error.empty() ? "cannot encode" : error);
}

int Scan(std::vector<std::string> args) {
  int quality = 75;
  if (!TakeQuality(args, &quality)) return Fail("-q wants a quality of 1..100");
  if (args.size() != 2) return Fail("scan [-q Q] IN OUT");
  klpack::Picture picture;
  std::string error;
  if (!klpack::ReadPicture(args[0], &picture, &error)) return Fail(error);
  std::vector<uint8_t> rgb;
  // Drops every fourth byte, the alpha, since the encoder wants three bytes a pixel. Transparent
  // pixels keep their stored colour.
  for (size_t i = 0; i < picture.rgba.size(); i += 4) {
    rgb.insert(rgb.end(), {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]});
  }
  const std::vector<uint8_t> coded =
      klpack::EncodeCodedImage(rgb.data(), picture.width, picture.height, quality, &error);
  return Output(args[1], coded, error.empty() ? "cannot encode" : error);
}

int BlobSet(std::vector<std::string> args) {
  bool compress = false;
  // Recognised only as the first argument; after OUT it would be read as a blob and refused for
  // lacking an equals sign.
  if (!args.empty() && args[0] == "--compress") {
    compress = true;
    args.erase(args.begin());
  }
  if (args.size() < 2) return Fail("bst [--compress] OUT ID=IN ...");
  std::vector<klpack::BlobInput> blobs;
  std::string error;
  for (size_t i = 1; i < args.size(); ++i) {
    // Splits at the first equals sign, so the path may contain more: 12=a=b.pam is blob 12 from
    // a=b.pam.
    const size_t equals = args[i].find('=');
    long id = 0;
    // The range keeps the later cast to int16_t exact.
    if (equals == std::string::npos || !ParseInt(args[i].substr(0, equals), 0, 32767, &id)) {
      return Fail("blob '" + args[i] + "' is not ID=PICTURE");
    }
    klpack::BlobInput blob{static_cast<int16_t>(id), {}};
    // One unreadable picture ends the command before the output file is touched.
    if (!klpack::ReadPicture(args[i].substr(equals + 1), &blob.picture, &error)) return Fail(error);
    blobs.push_back(std::move(blob));
  }
  const std::vector<uint8_t> set = klpack::WriteBlobSet(blobs, compress, &error);
  return Output(args[0], set, error.empty() ? "cannot encode" : error);
}

int ModeTable(const std::vector<std::string>& args) {
  if (args.size() < 2) return Fail("gml OUT MODE:TYPE:ITEM:ID ...");
  std::vector<klpack::ModeRecord> records;
  for (size_t i = 1; i < args.size(); ++i) {
    std::vector<std::string> fields;
    size_t start = 0;
    // Cuts at each colon: 3:abcd:1:128 yields 3, abcd and 1 here, and 128 is added after the loop.
    // Empty fields are kept, so they still count towards the four.
    for (size_t colon; (colon = args[i].find(':', start)) != std::string::npos; start = colon + 1) {
      fields.push_back(args[i].substr(start, colon - start));
    }
    fields.push_back(args[i].substr(start));
    long mode = 0, item = 0, id = 0;
    // The count is tested first, which makes the indexing after it valid. TYPE is not checked here
    // but goes to WriteModeTable as text.
    if (fields.size() != 4 || !ParseInt(fields[0], -32768, 32767, &mode) || !ParseInt(fields[2], 0, 65535, &item) ||
        !ParseInt(fields[3], 0, 65535, &id)) {
      return Fail("record '" + args[i] + "' is not MODE:TYPE:ITEM:ID");
    }
    records.push_back({static_cast<int16_t>(mode), fields[1], static_cast<uint16_t>(item), static_cast<uint16_t>(id)});
  }
  std::string error;
  const std::vector<uint8_t> table = klpack::WriteModeTable(records, &error);
  return Output(args[0], table, error);
}

}  // namespace

int main(int argc, char** argv) {
  // argc is tested first, so argv[1] is not read when absent. Requested help goes to stdout with
  // code 0; a bare call gets it on stderr with code 2.
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::fputs(kUsage, argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  const std::string command = argv[1];
  // Skips the program name and the command, so args[0] is the handler's first operand.
  std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "compress") return Compress(args);
  if (command == "pln") return Plane(args);
  if (command == "scan") return Scan(args);
  if (command == "bst") return BlobSet(args);
  if (command == "gml") return ModeTable(args);
  std::fprintf(stderr, "klpack: no command '%s'\n%s", command.c_str(), kUsage);
  return 2;
}
