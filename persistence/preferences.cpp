// Preferences records: byte blocks in registry values of at most 2048 bytes under the
// application's per-user key.
#include "persistence/preferences.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/kl_records.h"
#include "platform/plat_registry.h"

namespace {

// Writes the sum into the first four bytes of the caller's buffer, low byte first: 0x11223344
// becomes 44 33 22 11. With fewer than four bytes only the low part fits, and ChecksumMatches
// refuses such a size.
void StoreChecksum(void* buffer, uint16_t size) {
  const uint32_t sum = KLComputeDataChecksum(buffer, size);
  auto* bytes = static_cast<uint8_t*>(buffer);
  for (int i = 0; i < 4 && i < size; ++i) bytes[i] = static_cast<uint8_t>(sum >> (8 * i));
}

bool ChecksumMatches(const void* buffer, uint16_t size) {
  if (size < 4) return false;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  // The top byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would not
  // fit an int.
  const uint32_t stored = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  return stored == KLComputeDataChecksum(buffer, size);
}

}  // namespace

// Creator 0x4142, saved, chunk 2 gives "AB-saved#2". The chunk becomes one character counted up
// from '0', so it has to stay a single digit; kKLMaxChunks keeps it within 0 to 7.
std::u16string KLPreferenceValueName(uint16_t creator, bool saved, int chunk) {
  std::u16string name;
  name.push_back(static_cast<char16_t>(creator >> 8));
  name.push_back(static_cast<char16_t>(creator & 0xFF));
  name += saved ? u"-saved#" : u"-unsaved#";
  name.push_back(static_cast<char16_t>(u'0' + chunk));
  return name;
}

KLStatus KLWritePreferences(uint16_t creator, bool saved, void* buffer, uint16_t size, bool withChecksum) {
  if (withChecksum) StoreChecksum(buffer, size);
  plat::RegKey key = 0;
  if (plat::RegCreateKey(plat::RegRoot::CurrentUser, gKLContext.userKey, &key) != plat::ERROR_SUCCESS) return kKLFailed;
  // No stale chunk of a longer earlier record may survive.
  for (int k = 0; k < kKLMaxChunks; ++k) plat::RegDeleteValue(key, KLPreferenceValueName(creator, saved, k));
  KLStatus status = kKLOk;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  uint32_t left = size;
  for (int k = 0; k < kKLMaxChunks; ++k) {
    const uint32_t part = std::min<uint32_t>(left, kKLChunkSize);
    // Taken before left shrinks. A size of 5000 is stored as 2048, 2048 and 904 bytes; 4096 ends
    // after two full chunks with no empty third; 0 still stores one empty value, so that the
    // record exists.
    const bool last = left <= kKLChunkSize;
    if (plat::RegSetValue(key, KLPreferenceValueName(creator, saved, k), plat::REG_BINARY, bytes, part) !=
        plat::ERROR_SUCCESS) {
      status = kKLFailed;
      break;
    }
    bytes += part;
    left -= part;
    if (last) break;
  }
  if (plat::RegFlushKey(key) != plat::ERROR_SUCCESS) status = kKLFailed;
  plat::RegCloseKey(key);
  return status;
}

void KLBeginPreferencesBatch() { plat::RegHoldWrites(); }

KLStatus KLEndPreferencesBatch() { return plat::RegReleaseWrites() ? kKLOk : kKLFailed; }

// The buffer is filled in place, chunk by chunk, with expected holding what remains of the record.
// A failure can therefore leave the buffer partly overwritten.
KLStatus KLReadPreferences(uint16_t creator, bool saved, void* buffer, uint16_t size, bool withChecksum) {
  plat::RegKey key = 0;
  if (plat::RegOpenKey(plat::RegRoot::CurrentUser, gKLContext.userKey, &key) != plat::ERROR_SUCCESS) return kKLFailed;
  KLStatus status = kKLFailed;
  auto* bytes = static_cast<uint8_t*>(buffer);
  uint32_t expected = size;
  for (int k = 0; k < kKLMaxChunks; ++k) {
    const uint32_t allowed = std::min<uint32_t>(kKLChunkSize, expected);
    uint32_t length = allowed;
    uint32_t type = 0;
    // A value longer than allowed is refused by the store without writing anything.
    const std::u16string name = KLPreferenceValueName(creator, saved, k);
    const long result = plat::RegQueryValue(key, name, &type, bytes, &length);
    // A missing first chunk is a record never stored; any other misfit is a damaged one.
    if (result == plat::ERROR_FILE_NOT_FOUND && k == 0) break;
    if (result != plat::ERROR_SUCCESS && result != plat::ERROR_MORE_DATA && result != plat::ERROR_FILE_NOT_FOUND) break;
    // A good chunk is either the whole rest or a full 2048 bytes with more to follow: a size of
    // 5000 accepts 2048, 2048, then 904.
    if (result != plat::ERROR_SUCCESS || (length != expected && length != kKLChunkSize)) {
      const std::string what =
          result == plat::ERROR_FILE_NOT_FOUND
              ? "is missing"
              : "holds " + std::to_string(length) + " bytes where " + std::to_string(allowed) + " belong";
      plat::RegNoteDamagedValue(name, what);
      break;
    }
    if (length == expected) {
      status = kKLOk;
      break;
    }
    bytes += kKLChunkSize;
    expected -= kKLChunkSize;
    // Eight full chunks hold 16384 bytes; the buffer beyond them stays as the caller passed it.
    if (k == kKLMaxChunks - 1) status = kKLOk;  // cut to 8 chunks by the writer
  }
  plat::RegFlushKey(key);
  plat::RegCloseKey(key);
  if (status == kKLOk && withChecksum && !ChecksumMatches(buffer, size)) status = kKLFailed;
  return status;
}
