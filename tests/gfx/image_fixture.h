// The graphics engine started for image-resource tests, with no added resources and no
// graphics mode before and after each test; klpack pictures made in code.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gfx/graphics_mode.h"
#include "platform/plat_resources.h"
#include "tests/gfx/gfx_fixture.h"
#include "tools/klpack/picture.h"

namespace velbrin::test {

class ImageTest : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    plat::ClearAddedResources();
    KLResetGraphicsMode();
  }
  void TearDown() override {
    plat::ClearAddedResources();
    KLResetGraphicsMode();
    gKLGraphics.depth = 16;
    GfxTest::TearDown();
  }
};

// A picture whose pixel (x, y) is {r, g, b, a}.
struct Rgba {
  uint8_t r, g, b, a;
};
inline klpack::Picture MakePicture(int width, int height, const std::function<Rgba(int, int)>& pixel) {
  klpack::Picture picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgba p = pixel(x, y);
      uint8_t* out = &picture.rgba[(static_cast<size_t>(y) * width + x) * 4];
      out[0] = p.r;
      out[1] = p.g;
      out[2] = p.b;
      out[3] = p.a;
    }
  }
  return picture;
}

// Damaged copies of valid resources, each named for the fault it carries.
struct DamagedResource {
  std::string what;
  std::vector<uint8_t> resource;
};

class DamagedResources {
 public:
  template <typename Change>
  void Add(const std::string& what, const std::vector<uint8_t>& base, Change change) {
    std::vector<uint8_t> v = base;
    change(v);
    list_.push_back({what, std::move(v)});
  }
  // Every cut of base short of its full length.
  void AddEveryTruncation(const std::vector<uint8_t>& base) {
    for (size_t size = 0; size < base.size(); ++size)
      list_.push_back({"cut at " + std::to_string(size),
                       std::vector<uint8_t>(base.begin(), base.begin() + static_cast<long>(size))});
  }
  const std::vector<DamagedResource>& list() const { return list_; }

 private:
  std::vector<DamagedResource> list_;
};

}  // namespace velbrin::test
