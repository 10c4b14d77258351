// The real game started on the headless platform with stand-in pictures whose every pixel
// tells where it came from, so that a test can read off the back buffer what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "tests/support/headless.h"

namespace velbrin::test {

// What the stand-in pictures hold: plane 2000 pixel (x, y) is y * 176 + x; the atom frame of
// colour c and frame row f is one colour, kAtomPixel + 8 f + c; the other planes are flat
// or numbered by pixel as below.
inline constexpr uint16_t kBackgroundPixel = 0xFFFF;  // plane 2004
inline constexpr uint16_t kTitlePixel = 0xEEEE;       // plane 2003
inline constexpr uint16_t kPlatePixel = 0xF0F0;       // plane 2001
inline constexpr uint16_t kAtomPixel = 0xC100;        // plane 2002
inline constexpr uint16_t kBombIconBase = 0xD000;     // plane 2006: base + y * 102 + x
constexpr uint16_t SpritePixel(int x, int y) { return static_cast<uint16_t>(y * 176 + x); }
constexpr uint16_t AtomPixel(int colour, int frame) { return static_cast<uint16_t>(kAtomPixel + 8 * frame + colour); }
constexpr uint16_t BombIconPixel(int x, int y) { return static_cast<uint16_t>(kBombIconBase + y * 102 + x); }

// Adds the stand-in pictures as bitmap resources 2000-2006 with masks 2200 and 2202.
void AddStandInArt();

class GameScreenTest : public ::testing::Test {
 public:
  // The back buffer's pixel at game coordinates.
  static uint16_t Pixel(int x, int y);
  // Lets the virtual clock run, frames firing as they fall due.
  static void Run(uint32_t ms);
  // Runs whole frames of the current state's interval.
  static void Frames(int count);

 protected:
  void SetUp() override;
  void TearDown() override;
  // Stops the program as the Exit command does and starts it again on the same settings.
  void Restart();

  TempDir dir_;
  std::optional<HeadlessPlatform> platform_;

 private:
  void Start();
};

}  // namespace velbrin::test
