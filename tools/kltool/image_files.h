// Reading and writing the files of kltool's image commands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kltool {

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* data);
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& data);

}  // namespace kltool
