// The preferences store (records in 2048-byte registry chunks) and data files.
#pragma once

#include <cstdint>
#include <string>

#include "core/kl_types.h"

inline constexpr uint16_t kKLChunkSize = 2048;
inline constexpr int kKLMaxChunks = 8;

// The two records a creator keeps: the unsaved one ("…-unsaved#N") and the saved one.
inline constexpr bool kKLUnsavedRecord = false;
inline constexpr bool kKLSavedRecord = true;

// withChecksum: the record's last four bytes hold (and are checked against) its checksum.
KLStatus KLWritePreferences(uint16_t creator, bool saved, void* buffer, uint16_t size, bool withChecksum);
KLStatus KLReadPreferences(uint16_t creator, bool saved, void* buffer, uint16_t size, bool withChecksum);
// Records written between the two are stored in one replacement of the store, at the end;
// the end's status says whether that worked. Batches nest.
void KLBeginPreferencesBatch();
KLStatus KLEndPreferencesBatch();
KLStatus KLWriteDataFile(uint16_t creator, const void* buffer, uint16_t size);
KLStatus KLReadDataFile(uint16_t creator, void* buffer, uint16_t size);
KLStatus KLCreateDirectoryPath(const char16_t* path);
uint32_t KLComputeDataChecksum(const void* buffer, uint16_t size);

// "%c%c-%s#%d": the registry value name of one chunk of a record.
std::u16string KLPreferenceValueName(uint16_t creator, bool saved, int chunk);
// "%s\%c%c-DATA.KDF": the data file of a creator in a directory.
std::u16string KLDataFileName(const std::u16string& directory, uint16_t creator);
