#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/bake/Json.h"

namespace bake {

// Design units per pixel of the art, and the game's design units per world unit.
inline constexpr double kPixelsPerDesignUnit = 2.0;
inline constexpr int kDesignUnitsPerWorldUnit = 100;
inline constexpr int kMaxAtlasSide = 2048;
inline constexpr int kRegionPadding = 2;

// One atlas image and its region table. Pieces are drawn by callbacks in design units with the origin
// at the piece's (or frame's) top-left corner; packing happens when the atlas is written.
class Atlas {
  public:
    using Draw = std::function<void(cairo_t*)>;
    using DrawFrame = std::function<void(cairo_t*, int frame)>;

    explicit Atlas(std::string name) : Atlas(std::move(name), kPixelsPerDesignUnit) {}
    // An atlas of art drawn at another density: the game sizes its pictures in design units, so a
    // picture that is only seen far from the play area can take fewer pixels.
    Atlas(std::string name, double pixelsPerDesignUnit)
        : name_(std::move(name)), pixelsPerDesignUnit_(pixelsPerDesignUnit) {}

    const std::string& Name() const { return name_; }

    void AddRegion(const std::string& name, double width, double height, Draw draw);
    // A sprite strip of columns × rows frames, laid left to right then top to bottom.
    void AddStrip(const std::string& name, double frameWidth, double frameHeight, int columns, int rows,
                  DrawFrame draw);

    // Packs, draws and writes <name>.png and <name>.json into `directory`.
    void Write(const std::filesystem::path& directory);

  private:
    struct Piece {
        std::string name;
        int frameWidth = 0;
        int frameHeight = 0;
        int columns = 1;
        int rows = 1;
        bool strip = false;
        DrawFrame draw;
        int x = 0;
        int y = 0;

        int Width() const { return frameWidth * columns; }
        int Height() const { return frameHeight * rows; }
    };

    enum class PackOrder { kWidest, kTallest };

    // Packs the pieces for an image `width` pixels wide; returns the height used.
    int Pack(int width, PackOrder order);
    void DrawPieces(cairo_t* cr) const;
    Json Table(int width, int height) const;

    int ToPixels(double designUnits) const;

    std::string name_;
    double pixelsPerDesignUnit_;
    std::vector<Piece> pieces_;
};

}  // namespace bake
