// The emulated device screen: the title bar, the client area showing the topmost window,
// and the soft-key bar; copies into windows, and the drawing contexts.
#include <algorithm>
#include <cstring>

#include "platform/internal/backend.h"
#include "platform/internal/device_chrome.h"
#include "platform/internal/platform_state.h"
#include "platform/internal/soft_key_bar.h"
#include "platform/internal/window_manager.h"
#include "platform/plat_init.h"
#include "platform/plat_screen.h"
#include "platform/plat_text.h"
#include "platform/plat_window.h"

namespace plat {
namespace {

// The part of a copy of source (sourceX, sourceY, width, height) to target (x, y) that lies
// inside both; empty (width or height <= 0) when none does.
struct ClippedCopy {
  int x, y, sourceX, sourceY, width, height;
};

ClippedCopy Clip(const PixelStore& target, int x, int y, const PixelStore& source, int sourceX, int sourceY, int width,
                 int height) {
  // Clip against the source, then the target, moving both origins together.
  if (sourceX < 0) {
    width += sourceX;
    x -= sourceX;
    sourceX = 0;
  }
  if (sourceY < 0) {
    height += sourceY;
    y -= sourceY;
    sourceY = 0;
  }
  if (x < 0) {
    width += x;
    sourceX -= x;
    x = 0;
  }
  if (y < 0) {
    height += y;
    sourceY -= y;
    y = 0;
  }
  width = std::min({width, source.width() - sourceX, target.width() - x});
  height = std::min({height, source.height() - sourceY, target.height() - y});
  return {x, y, sourceX, sourceY, width, height};
}

void CopyRect(PixelStore& target, int x, int y, const PixelStore& source, int sourceX, int sourceY, int width,
              int height) {
  const ClippedCopy c = Clip(target, x, y, source, sourceX, sourceY, width, height);
  if (c.width <= 0 || c.height <= 0) return;
  for (int row = 0; row < c.height; ++row) {
    std::memcpy(target.row(c.y + row) + c.x, source.row(c.sourceY + row) + c.sourceX, static_cast<size_t>(c.width) * 2);
  }
}

// The same copy, writing only the rows that differ; returns whether any did. A frame that
// draws the same picture again (an animation between its steps) then changes nothing.
bool CopyRectIfChanged(PixelStore& target, int x, int y, const PixelStore& source, int sourceX, int sourceY, int width,
                       int height) {
  const ClippedCopy c = Clip(target, x, y, source, sourceX, sourceY, width, height);
  if (c.width <= 0 || c.height <= 0) return false;
  const size_t bytes = static_cast<size_t>(c.width) * 2;
  bool changed = false;
  for (int row = 0; row < c.height; ++row) {
    uint16_t* out = target.row(c.y + row) + c.x;
    const uint16_t* in = source.row(c.sourceY + row) + c.sourceX;
    if (std::memcmp(out, in, bytes) == 0) continue;
    std::memcpy(out, in, bytes);
    changed = true;
  }
  return changed;
}

void Changed() {
  if (detail::Backend* b = detail::CurrentBackend()) b->ScreenChanged();
}

}  // namespace

ScreenSize GetScreenSize() {
  const Options& o = CurrentOptions();
  return {o.screenWidth, o.screenHeight};
}

void CopyToWindow(Window window, int x, int y, const PixelStore& source, int sourceX, int sourceY, int width,
                  int height) {
  detail::WindowRecord* r = detail::FindRecord(window);
  if (!r || !r->client) return;
  if (CopyRectIfChanged(*r->client, x, y, source, sourceX, sourceY, width, height)) Changed();
}

void FillWindowRect(Window window, int x, int y, int width, int height, uint16_t colour) {
  detail::WindowRecord* r = detail::FindRecord(window);
  if (!r || !r->client) return;
  PixelStore& s = *r->client;
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + width, s.width()), y1 = std::min(y + height, s.height());
  for (int row = y0; row < y1; ++row) std::fill(s.row(row) + x0, s.row(row) + std::max(x0, x1), colour);
  Changed();
}

DrawContext* GetWindowContext(Window window) {
  detail::WindowRecord* r = detail::FindRecord(window);
  return r ? &r->context : nullptr;
}

DrawContext* BeginPaint(Window window) {
  detail::WindowRecord* r = detail::FindRecord(window);
  if (!r) return nullptr;
  r->needsPaint = false;
  return &r->context;
}

void EndPaint(Window, DrawContext*) { Changed(); }

void CopyToContext(DrawContext* context, int x, int y, const PixelStore& source, int sourceX, int sourceY, int width,
                   int height) {
  if (!context) return;
  if (context->window) {
    CopyToWindow(context->window, x, y, source, sourceX, sourceY, width, height);
  } else if (context->store) {
    CopyRect(*context->store, x, y, source, sourceX, sourceY, width, height);
  }
}

PixelStore ComposeDeviceScreen() {
  const ScreenSize size = GetScreenSize();
  PixelStore screen(size.width, size.height);
  ComposeDeviceScreen(screen);
  return screen;
}

void ComposeDeviceScreen(PixelStore& screen) {
  const ScreenSize size = GetScreenSize();
  if (screen.width() != size.width || screen.height() != size.height) screen = PixelStore(size.width, size.height);
  screen.fill(Rgb565(0, 0, 0));
  const detail::ClientArea area = detail::GetClientArea();
  const Window top = detail::TopWindow();
  const detail::WindowRecord* r = detail::FindRecord(top);
  // The title bar names the application: the top window's own title, or its owner's.
  std::u16string title;
  for (const detail::WindowRecord* w = r; w; w = detail::FindRecord(w->owner)) {
    title = w->title;
    if (w->owner == 0 || ((w->style & WS_CAPTION) && !w->title.empty())) break;
  }
  detail::DrawTitleBar(screen, title);
  if (r && r->client) CopyRect(screen, area.x, area.y, *r->client, 0, 0, area.width, area.height);
  detail::DrawSoftKeyArea(screen, area, r);
  detail::DrawOpenPopup(screen, area);
}

}  // namespace plat
