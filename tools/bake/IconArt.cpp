/*
 * Paints an icon into an image surface and saves it as a PNG, and loads a saved one back to test
 * its size and pixel format. Write uses the look given to the constructor and throws on failure;
 * Check needs no emoji font and returns the problem as text.
 */
#include "tools/bake/IconArt.h"

#include <cairo.h>

#include <stdexcept>

#include "tools/bake/Painter.h"

namespace bake {

namespace {

// The icon is drawn as a tile on a 64-unit square, scaled up to the icon's pixels, so its outline and
// lip keep a tile's proportions at any size.
constexpr double kUnits = 64;
constexpr double kInset = 2;
constexpr double kRadius = 12;
constexpr double kLip = 5;
constexpr double kAnimalSize = 44;

}  // namespace

void IconArt::Write(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / look_.file;
    // The look's file may name a subfolder, as "promo/hopgarden.png" does.
    std::filesystem::create_directories(file.parent_path());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, look_.side, look_.side);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, look_.side / kUnits, look_.side / kUnits);
    Painter(cr).Panel(kInset, kInset, kUnits - 2 * kInset, kUnits - 2 * kInset, kRadius,
                      Colour::Hsl(look_.hue, 0.72, 0.76), kLip);
    // Centres the animal on the panel's face, not on the square: the face runs from 2 to 57, so
    // its middle is (64 - 5) / 2 = 29.5.
    emoji_.Draw(cr, look_.animal, kUnits / 2, (kUnits - kLip) / 2, kAnimalSize);
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string() + ": " + cairo_status_to_string(status));
    }
}

std::optional<std::string> IconArt::Check(const std::filesystem::path& folder, const IconLook& look) {
    const std::filesystem::path file = folder / look.file;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    std::optional<std::string> problem;
    // A failed load gives a surface in an error state, not a null pointer, so it can be queried
    // and destroyed like a good one.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        problem = std::string(look.file) + ": " + cairo_status_to_string(cairo_surface_status(surface));
    } else if (cairo_image_surface_get_width(surface) != look.side ||
               cairo_image_surface_get_height(surface) != look.side ||
               cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        problem = std::string(look.file) + ": not a " + std::to_string(look.side) + " x " +
                  std::to_string(look.side) + " picture with an alpha channel";
    }
    cairo_surface_destroy(surface);
    return problem;
}

}  // namespace bake
