// klpack's JPEG-coded images: encoded with libjpeg (standard tables, 4:2:0) and reduced to the
// bare entropy-coded scan behind the engine's 6-byte header.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace klpack {

// A baseline JFIF file of the RGB picture (3 bytes a pixel) with the standard example tables
// scaled by quality, 4:2:0 sampling and no restart markers; empty on failure.
std::vector<uint8_t> EncodeJpegFile(const uint8_t* rgb, int width, int height, int quality);

// The entropy-coded data of the file's single scan, markers removed and 0xFF00 unstuffed.
// Refuses files the engine cannot decode (not baseline, not 3 components at 2x2/1x1/1x1,
// restart intervals, more than one scan); false with a message then.
bool ExtractScan(std::span<const uint8_t> file, std::vector<uint8_t>* scan, int* width, int* height,
                 std::string* error);

// The coded image: width, height, quality (16-bit little-endian each) and the bare scan.
std::vector<uint8_t> EncodeCodedImage(const uint8_t* rgb, int width, int height, int quality, std::string* error);

}  // namespace klpack
