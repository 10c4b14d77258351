// Alerts from four-field string resources, and the build-details box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// 0 for OK or Yes, 1 for Cancel or No, -1 when nothing could be shown or another answer came.
int16_t KLAlert(uint16_t id);
// The same, with each "%s" of the alert string filled in by the next of details.
int16_t KLAlertWithDetails(uint16_t id, const std::vector<std::u16string>& details);
int KLShowBuildDetails(const char16_t* applicationDate, const char16_t* applicationTime);
