// The files the program writes on request (--audio-out, --record and its last screen, a
// script's `shot`). One that is a file of the program's own (its settings, saved game, locks,
// music, the script it runs, another output) is refused before anything is opened. The rest
// are written under a temporary name beside the file and renamed over it when complete, so a
// failure never leaves the old file cut short; what is not a regular file (/dev/null, a FIFO)
// is written in place. A failed output is said once and makes the exit status non-zero.
#pragma once

#include <cstdio>
#include <string>

namespace plat::detail {

enum class OutputKind { AudioOut, Record, RecordScreen, Shot };

// What the program's own file at path is ("the settings file" …), or empty when it is none
// of them. The output asking is not counted as one of its own.
std::string OwnFileAt(const std::string& path, OutputKind asking);

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile() { Abandon(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False with *why in the system's words.
  bool Open(const std::string& path, std::string* why);
  std::FILE* stream() const { return file_; }
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }
  // Writes out, syncs and moves the file into place; false with *why.
  bool Commit(std::string* why);
  // Closes, dropping the temporary: the file at path stays as it was.
  void Abandon();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string temporary_;  // empty when written in place
};

// Says line on stderr (once for each output) and marks the run as failed (OutputFailed).
void OutputFailure(const std::string& line);

}  // namespace plat::detail
