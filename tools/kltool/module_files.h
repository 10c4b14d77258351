// Telling an S3M module from any other file before the player is given it.
#pragma once

#include <string>

namespace kltool {

// True if the file starts as an S3M module does: the "SCRM" mark at byte 44 of its header.
bool IsS3MFile(const std::string& path);

}  // namespace kltool
