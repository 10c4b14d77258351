// The program icon, rendered from resources/art/icon.svg.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// The icon at size x size pixels as straight (not premultiplied) RGBA bytes.
std::vector<uint8_t> RenderIcon(const std::string& svgPath, int size);
// Writes RGBA bytes as a PNG file; false on failure.
bool WriteRgbaPng(const std::string& path, int size, const std::vector<uint8_t>& rgba);

}  // namespace artgen
