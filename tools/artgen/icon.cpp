// Rendering the icon's SVG with librsvg onto a Cairo surface.
#include "tools/artgen/icon.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>

#include "tools/artgen/art_sources.h"

namespace artgen {

std::vector<uint8_t> RenderIcon(const std::string& svgPath, int size) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(svgPath.c_str(), &error);
  if (!handle) {
    // The message belongs to the error, so it is copied before the error is freed.
    const std::string why = error ? error->message : "unreadable";
    if (error) g_error_free(error);
    throw Failure(svgPath + ": " + why);
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  // The document is fitted into this viewport, so each size is drawn from the vectors.
  const RsvgRectangle viewport{0, 0, double(size), double(size)};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
  // Released before the result is tested, so that both outcomes free them; the surface is still
  // needed for the pixels.
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!drawn) {
    const std::string why = error ? error->message : "does not render";
    if (error) g_error_free(error);
    cairo_surface_destroy(surface);
    throw Failure(svgPath + ": " + why);
  }
  cairo_surface_flush(surface);
  std::vector<uint8_t> rgba(size_t(size) * size * 4);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const uint32_t v = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
      const uint32_t a = v >> 24;
      uint8_t* out = &rgba[(size_t(y) * size + x) * 4];
      for (int ch = 0; ch < 3; ++ch) {
        // Shifts of 16, 8 and 0 pick red, green and blue.
        const uint32_t premultiplied = (v >> (16 - 8 * ch)) & 255;
        // Undoes the premultiplication, with a / 2 added to round: 64 at alpha 128 gives (16320 +
        // 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by zero.
        out[ch] = uint8_t(a ? (premultiplied * 255 + a / 2) / a : 0);
      }
      out[3] = uint8_t(a);
    }
  cairo_surface_destroy(surface);
  return rgba;
}

// The reverse of RenderIcon's conversion; `rgba` must hold size * size * 4 bytes.
bool WriteRgbaPng(const std::string& path, int size, const std::vector<uint8_t>& rgba) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_surface_flush(surface);
  uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
      const uint32_t a = p[3];
      // Rounded division by 255: 128 at alpha 128 goes back to 64.
      const auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
      reinterpret_cast<uint32_t*>(data + y * stride)[x] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
    }
  cairo_surface_mark_dirty(surface);
  const std::string tmp = path + ".tmp";
  // The rename runs only if the PNG was written, so a failed write leaves an existing icon in
  // place.
  const bool ok = cairo_surface_write_to_png(surface, tmp.c_str()) == CAIRO_STATUS_SUCCESS &&
                  std::rename(tmp.c_str(), path.c_str()) == 0;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace artgen
