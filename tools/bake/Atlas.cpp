/*
 * Collects named drawing callbacks, arranges them in one image and writes that image with a JSON
 * table of where each piece landed. Sizes become whole pixels as pieces are added; Write then
 * tries several layouts, repeats the winning one, draws and saves. Pack leaves its result in the
 * pieces' own x and y, which DrawPieces and Table read, so both follow the latest Pack call.
 */
#include "tools/bake/Atlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <stdexcept>

namespace bake {

int Atlas::ToPixels(double designUnits) const {
    // The tiny subtraction keeps floating-point noise from adding a pixel: 56 units at density 2
    // give 112, and a product of 112.0000000001 still gives 112, not 113.
    return static_cast<int>(std::ceil(designUnits * pixelsPerDesignUnit_ - 1e-9));
}

void Atlas::AddRegion(const std::string& name, double width, double height, Draw draw) {
    AddStrip(name, width, height, 1, 1, [draw = std::move(draw)](cairo_t* cr, int) { draw(cr); });
    pieces_.back().strip = false;
}

void Atlas::AddStrip(const std::string& name, double frameWidth, double frameHeight, int columns, int rows,
                     DrawFrame draw) {
    // Table keys regions by name, and Pack's sort needs distinct names to give equal-sized pieces
    // one fixed order.
    const bool taken =
        std::any_of(pieces_.begin(), pieces_.end(), [&](const Piece& p) { return p.name == name; });
    if (taken) {
        throw std::runtime_error("atlas " + name_ + " has two pieces named " + name);
    }
    // Each frame is rounded, not the strip, so frames start on whole pixels: three columns of 10.3
    // units at density 2 take 21 pixels each, 63 in all.
    pieces_.push_back(
        {name, ToPixels(frameWidth), ToPixels(frameHeight), columns, rows, true, std::move(draw)});
}

// Skyline packing: the largest pieces first (widest or tallest, as `order` says), each at the lowest
// spot along the current top outline, leftmost on a tie. Names break ties in the order so the layout
// depends on the pieces alone.
int Atlas::Pack(int width, PackOrder packOrder) {
    const auto size = [packOrder](const Piece& p) {
        return packOrder == PackOrder::kWidest ? p.Width() : p.Height();
    };
    std::vector<std::size_t> order(pieces_.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (size(pieces_[a]) != size(pieces_[b])) {
            return size(pieces_[a]) > size(pieces_[b]);
        }
        return pieces_[a].name < pieces_[b].name;
    });
    // The outline as steps: each starts at x and is level at y up to the next step's x.
    struct Step {
        int x;
        int y;
    };
    std::vector<Step> skyline{{0, 0}};
    int bottom = 0;
    for (const std::size_t index : order) {
        Piece& piece = pieces_[index];
        const int cellWidth = piece.Width() + 2 * kRegionPadding;
        const int cellHeight = piece.Height() + 2 * kRegionPadding;
        int bestX = -1;
        int bestY = 0;
        for (std::size_t i = 0; i < skyline.size(); ++i) {
            const int x = skyline[i].x;
            if (x + cellWidth > width) {
                break;
            }
            // The cell rests on the highest step it spans. Over steps (0, 30) and (40, 10), a cell
            // 50 wide lands at y 30 from x 0 but at y 10 from x 40, which wins.
            int y = 0;
            for (std::size_t j = i; j < skyline.size() && skyline[j].x < x + cellWidth; ++j) {
                y = std::max(y, skyline[j].y);
            }
            if (bestX < 0 || y < bestY) {
                bestX = x;
                bestY = y;
            }
        }
        if (bestX < 0) {
            // The cell is wider than the image, since the outline starts at x 0. The returned
            // height is over the limit, so Write rejects this width; positions are then only
            // partly updated.
            return kMaxAtlasSide + 1;
        }
        piece.x = bestX + kRegionPadding;
        piece.y = bestY + kRegionPadding;
        bottom = std::max(bottom, bestY + cellHeight);

        // Raise the outline under the piece; right of it the outline keeps the level it had there.
        const int right = bestX + cellWidth;
        // The old level is read before the steps are replaced. In a wide enough image, a 50 × 20
        // cell at (40, 10) turns steps (0, 30), (40, 10) into (0, 30), (40, 30), (90, 10).
        int levelAtRight = 0;
        for (const Step& step : skyline) {
            levelAtRight = step.x <= right ? step.y : levelAtRight;
        }
        std::vector<Step> raised;
        for (const Step& step : skyline) {
            if (step.x < bestX) {
                raised.push_back(step);
            }
        }
        raised.push_back({bestX, bestY + cellHeight});
        if (right < width) {
            raised.push_back({right, levelAtRight});
        }
        for (const Step& step : skyline) {
            if (step.x > right) {
                raised.push_back(step);
            }
        }
        skyline = std::move(raised);
    }
    return bottom;
}

void Atlas::DrawPieces(cairo_t* cr) const {
    for (const Piece& piece : pieces_) {
        for (int frame = 0; frame < piece.columns * piece.rows; ++frame) {
            // Offsets and clip are in pixels, so they come before the scale to design units. In a
            // 4-column strip frame 6 is column 2, row 1; the clip keeps its drawing out of
            // neighbours and padding.
            cairo_save(cr);
            cairo_translate(cr, piece.x + (frame % piece.columns) * piece.frameWidth,
                            piece.y + (frame / piece.columns) * piece.frameHeight);
            cairo_rectangle(cr, 0, 0, piece.frameWidth, piece.frameHeight);
            cairo_clip(cr);
            cairo_scale(cr, pixelsPerDesignUnit_, pixelsPerDesignUnit_);
            piece.draw(cr, frame);
            cairo_restore(cr);
        }
    }
}

Json Atlas::Table(int width, int height) const {
    Json regions = Json::MakeObject();
    for (const Piece& piece : pieces_) {
        Json region = Json::MakeObject();
        region.Set("x", piece.x);
        region.Set("y", piece.y);
        region.Set("w", piece.Width());
        region.Set("h", piece.Height());
        if (piece.strip) {
            region.Set("columns", piece.columns);
            region.Set("rows", piece.rows);
        }
        regions.Set(piece.name, std::move(region));
    }
    Json table = Json::MakeObject();
    table.Set("name", name_);
    table.Set("image", name_ + ".png");
    table.Set("width", width);
    table.Set("height", height);
    table.Set("regions", std::move(regions));
    return table;
}

// Of the power-of-two widths and both orders, the packing with the shortest longer side wins, then the
// one with the least area.
void Atlas::Write(const std::filesystem::path& directory) {
    int chosenWidth = 0;
    PackOrder chosenOrder = PackOrder::kWidest;
    std::pair<int, long> best;
    for (int width = 128; width <= kMaxAtlasSide; width *= 2) {
        for (const PackOrder order : {PackOrder::kWidest, PackOrder::kTallest}) {
            const int height = Pack(width, order);
            // Pairs compare by first member, then second: 512 × 300 and 256 × 512 tie on the
            // longer side 512, and the second wins with 131072 pixels against 153600.
            const std::pair<int, long> score{std::max(width, height), static_cast<long>(width) * height};
            if (height <= kMaxAtlasSide && (chosenWidth == 0 || score < best)) {
                chosenWidth = width;
                chosenOrder = order;
                best = score;
            }
        }
    }
    if (chosenWidth == 0) {
        throw std::runtime_error("atlas " + name_ + " does not fit in " + std::to_string(kMaxAtlasSide) +
                                 " x " + std::to_string(kMaxAtlasSide) + " pixels");
    }
    // The trials overwrote the positions, so the chosen layout is packed again. The height goes up
    // to a multiple of 4, 501 to 504; the limit 2048 is itself one, so it is not passed.
    const int height = (Pack(chosenWidth, chosenOrder) + 3) / 4 * 4;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, chosenWidth, height);
    cairo_t* cr = cairo_create(surface);
    DrawPieces(cr);
    cairo_destroy(cr);
    const std::filesystem::path image = directory / (name_ + ".png");
    const cairo_status_t status = cairo_surface_write_to_png(surface, image.c_str());
    // Destroyed before the status is tested, so the throw below does not leak the surface.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + image.string() + ": " + cairo_status_to_string(status));
    }
    std::ofstream table(directory / (name_ + ".json"), std::ios::binary);
    table << Table(chosenWidth, height).Dump();
    if (!table) {
        throw std::runtime_error("cannot write the table of atlas " + name_);
    }
}

}  // namespace bake
