// The program icon as the platform's "ICON" resource reads it: a small picture in text.
//
//   W H                     size in pixels
//   C RRGGBB                one line per palette colour, C one character ('.' is transparent)
//   pixels                  then H rows of W characters
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// Encodes straight RGBA bytes of a size x size picture; pixels under half coverage become
// transparent, the rest are reduced to at most as many colours as there are palette
// characters.
std::string EncodeIconText(int size, const std::vector<uint8_t>& rgba);

}  // namespace artgen
