// Where every picture sits in the game's planes: sizes, masks and named regions. artgen draws
// to this table, and kltool's contact sheet and the art tests read it.
#pragma once

#include <cstdint>
#include <span>

namespace artgen {

enum class Fit : uint8_t {
  Inside,  // a picture with clear space at all four edges (banners, the emblem)
  Across,  // clear space at the left and right edges, reaching top and bottom (combo words)
  Edge,    // a picture that may reach its edges (digits, cursor brackets, the combo tube)
  Full,    // every pixel opaque (gauge tubes, path lines and arrows read from any row)
  Area,    // a place in an opaque plane, outlined on the contact sheet only
};

struct Region {
  const char* name;
  int16_t x, y, width, height;
  Fit fit;
};

struct PlaneLayout {
  uint16_t id;
  uint16_t maskId;  // 0: the plane has no mask
  int16_t width, height;
  const char* content;
  std::span<const Region> regions;
};

inline constexpr Region kSpriteSheetRegions[] = {
    {"digit 0", 0, 59, 6, 9, Fit::Edge},
    {"digit 1", 6, 59, 6, 9, Fit::Edge},
    {"digit 2", 12, 59, 6, 9, Fit::Edge},
    {"digit 3", 18, 59, 6, 9, Fit::Edge},
    {"digit 4", 24, 59, 6, 9, Fit::Edge},
    {"digit 5", 30, 59, 6, 9, Fit::Edge},
    {"digit 6", 36, 59, 6, 9, Fit::Edge},
    {"digit 7", 42, 59, 6, 9, Fit::Edge},
    {"digit 8", 48, 59, 6, 9, Fit::Edge},
    {"digit 9", 54, 59, 6, 9, Fit::Edge},
    {"COMBO!", 121, 0, 29, 7, Fit::Across},
    {"SUPER", 121, 7, 29, 7, Fit::Across},
    {"MEGA", 121, 14, 29, 7, Fit::Across},
    {"ULTRA", 121, 21, 29, 7, Fit::Across},
    {"HYPER", 121, 28, 29, 7, Fit::Across},
    {"GIGA", 121, 35, 29, 7, Fit::Across},
    {"MAX", 121, 42, 29, 7, Fit::Across},
    {"LEVEL", 0, 70, 88, 20, Fit::Inside},
    {"UP!", 88, 70, 46, 19, Fit::Inside},
    {"VIVIZA", 0, 20, 99, 20, Fit::Inside},
    {"BOMB!", 0, 40, 83, 19, Fit::Inside},
    {"PAUSED", 86, 49, 64, 21, Fit::Inside},
    {"GAME OVER", 0, 90, 101, 21, Fit::Inside},
    {"combo tube", 0, 180, 146, 9, Fit::Edge},
    // The time trial shows red only below 28 pixels of fill and amber below 56, so those two
    // tubes are read only from y 100 and 72 down; above, the words and PAUSED share the columns.
    {"red tube", 140, 100, 8, 28, Fit::Full},
    {"amber tube", 149, 72, 8, 56, Fit::Full},
    {"green tube", 158, 0, 8, 128, Fit::Full},
    {"blue tube", 167, 0, 8, 128, Fit::Full},
    {"line down", 101, 20, 2, 16, Fit::Full},
    {"arrow up", 105, 20, 6, 16, Fit::Edge},
    {"arrow down", 99, 20, 6, 16, Fit::Edge},
    {"line across", 99, 39, 16, 2, Fit::Full},
    {"arrow left", 99, 37, 16, 6, Fit::Edge},
    {"arrow right", 99, 43, 16, 6, Fit::Edge},
    {"cursor 0", 0, 190, 16, 16, Fit::Edge},
    {"cursor 1", 16, 190, 16, 16, Fit::Edge},
    {"cursor 2", 32, 190, 16, 16, Fit::Edge},
    {"cursor 3", 48, 190, 16, 16, Fit::Edge},
    {"cursor 4", 64, 190, 16, 16, Fit::Edge},
    {"cursor 5", 80, 190, 16, 16, Fit::Edge},
    {"cursor 6", 96, 190, 16, 16, Fit::Edge},
    {"cursor 7", 112, 190, 16, 16, Fit::Edge},
    {"second 0", 0, 206, 16, 16, Fit::Edge},
    {"second 1", 16, 206, 16, 16, Fit::Edge},
    {"second 2", 32, 206, 16, 16, Fit::Edge},
    {"second 3", 48, 206, 16, 16, Fit::Edge},
    {"second 4", 64, 206, 16, 16, Fit::Edge},
    {"second 5", 80, 206, 16, 16, Fit::Edge},
    {"second 6", 96, 206, 16, 16, Fit::Edge},
    {"second 7", 112, 206, 16, 16, Fit::Edge},
    {"emblem 0", 0, 230, 22, 18, Fit::Inside},
    {"emblem 1", 22, 230, 22, 18, Fit::Inside},
    {"emblem 2", 44, 230, 22, 18, Fit::Inside},
    {"emblem 3", 66, 230, 22, 18, Fit::Inside},
    {"emblem 4", 88, 230, 22, 18, Fit::Inside},
    {"emblem 5", 110, 230, 22, 18, Fit::Inside},
};

inline constexpr Region kPlayfieldRegions[] = {
    {"bomb counter", 6, 2, 34, 24, Fit::Area},  {"score", 47, 15, 40, 9, Fit::Area},
    {"level", 78, 15, 27, 12, Fit::Area},       {"portrait", 108, 2, 30, 25, Fit::Area},
    {"combo words", 141, 6, 29, 20, Fit::Area}, {"board", 16, 29, 144, 128, Fit::Area},
    {"left gauge", 5, 30, 8, 128, Fit::Area},   {"right gauge", 161, 30, 8, 128, Fit::Area},
    {"combo bar", 14, 158, 146, 9, Fit::Area},
};

inline constexpr Region kTitleRegions[] = {
    {"EASY GAME", 4, 101, 78, 18, Fit::Area},
    {"HARD GAME", 4, 120, 78, 18, Fit::Area},
    {"TIME TRIAL", 4, 138, 78, 18, Fit::Area},
    {"emblem", 84, 101, 22, 55, Fit::Area},
};

inline constexpr Region kBombIconRegions[] = {
    {"5", 0, 0, 34, 24, Fit::Area},   {"10", 34, 0, 34, 24, Fit::Area},  {"15", 68, 0, 34, 24, Fit::Area},
    {"20", 0, 24, 34, 24, Fit::Area}, {"25", 34, 24, 34, 24, Fit::Area}, {"30", 68, 24, 34, 24, Fit::Area},
};

inline constexpr Region kPlateRegions[] = {{"shown 99 x 34 at (31, 28)", 0, 0, 99, 34, Fit::Area}};

// Colour columns of the atom plane, in order, and its frame rows.
inline constexpr const char* kAtomColours[8] = {"red",  "yellow", "magenta", "green",
                                                "blue", "orange", "grey",    "lavender"};
inline constexpr int kAtomFrame = 16;

inline constexpr PlaneLayout kPlanes[] = {
    {2000, 2200, 176, 280, "sprite sheet", kSpriteSheetRegions},
    {2001, 0, 100, 34, "TOP SCORES plate", kPlateRegions},
    {2002, 2202, 128, 96, "atom frames", {}},
    {2003, 0, 176, 180, "title picture", kTitleRegions},
    {2004, 0, 176, 180, "playing-screen background", kPlayfieldRegions},
    {2006, 0, 102, 55, "bomb-counter icons", kBombIconRegions},
};

// The program icon: the resource id the application description names, and the sizes of
// the PNG files made for the desktop.
inline constexpr uint16_t kIconResource = 10;
inline constexpr int kIconResourceSize = 32;  // the About dialog shows it about this size
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace artgen
