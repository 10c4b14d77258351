// Alerts from four-field string resources, and the build-details box.
#pragma once

#include <cstdint>

// 0 for OK or Yes, 1 for Cancel or No, -1 when nothing could be shown or another answer came.
int16_t KLAlert(uint16_t id);
int KLShowBuildDetails(const char16_t* applicationDate, const char16_t* applicationTime);
