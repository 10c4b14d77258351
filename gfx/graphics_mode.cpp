// Resource ids of image resources, with and without a graphics mode.
//
// "aGML" table: 10-byte records, big-endian: mode (2), resource type (4 characters), item (2),
// resource id (2). The first record matching mode, type and item wins.
#include "gfx/graphics_mode.h"

#include <span>

#include "core/byte_order.h"
#include "gfx/planes.h"
#include "gfx/screen.h"
#include "platform/plat_resources.h"

namespace {

// Finds an image's resource id by one of two routes, chosen by this shared mode: with none set,
// the id is computed from depth and screen width; otherwise it comes only from the mode table. The
// setter does not check the mode against the table, so a mode without a matching record yields -1,
// not the computed id.
int16_t gMode = kKLNoGraphicsModeSet;

}  // namespace

void KLSetGraphicsMode(int16_t mode) { gMode = mode; }
int16_t KLGetGraphicsMode() { return gMode; }
void KLResetGraphicsMode() { gMode = kKLNoGraphicsModeSet; }

int KLApplicationSupportsMode(int depth, int /*rowLength*/) { return depth == 16 ? 1 : 0; }

int32_t KLResourceIdFor(int item, int depth, int logicalWidth) {
  int32_t depthPart = 0;
  switch (depth) {
    case 2: depthPart = 256; break;
    case 8: depthPart = 768; break;
    case 16: depthPart = 1024; break;
    default: return -1;
  }
  int32_t widthPart = 0;
  switch (logicalWidth) {
    case 160: widthPart = 0; break;
    case 176:
    case 240: widthPart = 2048; break;
    case 320:
    case 448:
    case 450: widthPart = 4096; break;
    default: return -1;
  }
  // Item 5 at depth 8 and width 320 gives 5 + 768 + 4096 = 4869.
  const int32_t id = item + depthPart + widthPart;
  return id >= 0 && id <= 0xFFFF ? id : -1;
}

int32_t KLLookupModeResource(int16_t mode, std::string_view type, uint16_t item) {
  if (type.size() != 4) return -1;
  const std::span<const uint8_t> table = plat::FindResource("aGML", 0);
  // The division drops a partial record at the end, so the fixed offsets below stay inside the
  // table; an empty table gives no records and falls through to -1.
  const size_t records = table.size() / kKLModeRecordSize;
  for (size_t i = 0; i < records; ++i) {
    const uint8_t* r = table.data() + i * kKLModeRecordSize;
    // The cast restores the sign: a stored 0xFFFF reads as 65535 and would otherwise never equal a
    // mode of -1.
    if (static_cast<int16_t>(KLReadBE16(r)) == mode &&
        std::string_view(reinterpret_cast<const char*>(r + 2), 4) == type && KLReadBE16(r + 6) == item) {
      return KLReadBE16(r + 8);
    }
  }
  return -1;
}

bool KLGraphicsModeAvailable(int16_t mode) {
  std::span<const uint8_t> table = plat::FindResource("aGML", 0);
  if (table.empty()) table = plat::FindResource("aGML", 1);
  const size_t records = table.size() / kKLModeRecordSize;
  for (size_t i = 0; i < records; ++i) {
    if (static_cast<int16_t>(KLReadBE16(table.data() + i * kKLModeRecordSize)) == mode) return true;
  }
  return false;
}

int32_t KLImageResourceId(std::string_view type, uint16_t item) {
  if (gMode != kKLNoGraphicsModeSet) return KLLookupModeResource(gMode, type, item);
  return KLResourceIdFor(item, gKLGraphics.depth, KLGetScreenWidth());
}
