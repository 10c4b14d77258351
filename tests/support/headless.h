// Test support: temporary directories, and the platform layer started headless in them.
#pragma once

#include <string>

#include "platform/plat_init.h"

namespace velbrin::test {

// A fresh directory under the system's temporary directory, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Starts the headless platform with settings in dir/config and data in dir/data (unless the
// options name others) and stops it when it goes; also resets the framework records.
class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(const TempDir& dir, plat::Options options = {});
  ~HeadlessPlatform();
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;
  bool started() const { return started_; }

 private:
  bool started_ = false;
};

// Sets the per-user and machine-wide key paths of the framework context as the main
// window's creation does, for tests that use the stores without a main window.
void UseApplicationKeys();

// Reads a whole file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace velbrin::test
