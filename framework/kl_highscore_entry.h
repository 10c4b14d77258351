// The high-score name dialog: asks for a name when a score qualifies and enters it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/kl_types.h"
#include "persistence/highscore_table.h"

inline constexpr int kKLEnteredNameLength = 7;   // characters taken from the edit box
inline constexpr size_t kKLOwnerNameUnits = 33;  // 66 bytes: the owner name and its end mark

// What the dialog fills in: the score asked about and the name entered.
struct KLHighscoreNameEntry {
  uint32_t score;
  char16_t name[14];
};

// Shows the name dialog when score qualifies for the table and inserts it with the name
// entered (Done); Cancel changes nothing. An empty name is inserted only with
// insertEvenIfEmpty. The name is also kept in the table's lastNames slot nameSlot. 0.
KLStatus KLEnterHighscore(KLHighscoreTable* table, uint32_t score, uint16_t templateId, uint8_t insertEvenIfEmpty,
                          uint16_t nameSlot, uint32_t extra);
int32_t KLHighscoreNameProc(KLWindow dialog, uint32_t message, uint32_t wParam, int32_t lParam);
// The desktop user's name into buffer (kKLOwnerNameUnits units, zeroed first): true when one
// was found.
bool KLGetOwnerName(char16_t* buffer);
