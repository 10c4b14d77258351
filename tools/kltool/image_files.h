// Reading and writing the files of kltool's image commands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kltool {

// A regular file of at most ceiling bytes (plat_read.h); false with *why.
bool ReadWholeFile(const std::string& path, size_t ceiling, std::vector<uint8_t>* data, std::string* why);
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& data);

}  // namespace kltool
