/*
 * Checks a folder of baked assets against its manifest and prints either the list of problems or a
 * one-line summary. Run loads the manifest, hands it to CheckManifest, and then checks the icons
 * on their own. Problems are collected rather than thrown, so one bad asset does not stop the
 * checks on the rest. Atlases have to be checked before the required regions and the fonts,
 * because both look names up in regionsByAtlas_, which the atlas checks fill. The counters and the
 * music length exist only for the summary and are meaningful once every check has run.
 */
#include "tools/bake/AssetChecker.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tools/bake/AssetNames.h"
#include "tools/bake/Atlas.h"
#include "tools/bake/IconArt.h"
#include "tools/bake/WavFile.h"

namespace bake {

namespace {

// Compares the number with its own floor, so 3 and 3.0 pass and 3.5 fails. Negative whole numbers
// pass too, which leaves range checks to the caller.
bool IsWholeNumber(const Json& value) {
    return value.IsNumber() && value.AsNumber() == std::floor(value.AsNumber());
}

// A single byte is a complete UTF-8 character only for ASCII, so this suits characters below 128.
std::string Utf8Key(char c) {
    return std::string(1, c);
}

}  // namespace

// Returns a null Json after reporting a file that cannot be opened or parsed. Callers test for
// null and stop quietly, which keeps one broken file from producing a chain of follow-up messages.
Json AssetChecker::Load(const std::string& relative) {
    std::ifstream stream(root_ / relative, std::ios::binary);
    if (!stream) {
        Problem(relative + ": missing");
        return Json();
    }
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // Turns a parse error into a problem entry so that the remaining files still get checked.
    try {
        return Json::Parse(text);
    } catch (const std::exception& error) {
        Problem(relative + ": " + error.what());
        return Json();
    }
}

// Looks up a required member and tests its type through the passed predicate, for example
// &Json::IsNumber. It reports the failure itself, so a null result needs no further message from
// the caller. The returned pointer refers into the given object and must not outlive it.
const Json* AssetChecker::Member(const Json& object, const std::string& key, bool (Json::*is)() const,
                                 const std::string& where) {
    const Json* member = object.Find(key);
    if (member == nullptr) {
        Problem(where + ": no \"" + key + "\"");
        return nullptr;
    }
    if (!(member->*is)()) {
        Problem(where + ": \"" + key + "\" has the wrong type");
        return nullptr;
    }
    return member;
}

// Returns the number of problems, so zero means success.
int AssetChecker::Run(std::ostream& out) {
    const Json manifest = std::filesystem::is_directory(root_) ? Load("manifest.json") : Json();
    if (!std::filesystem::is_directory(root_)) {
        Problem(root_.string() + ": no such folder");
    } else if (manifest.IsObject()) {
        // Only a value that is neither an object nor null gets a message here, since Load has
        // already reported a file it could not read.
        CheckManifest(manifest);
    } else if (!manifest.IsNull()) {
        Problem("manifest.json: not an object");
    }
    // Icons do not depend on the manifest, so they are checked even when it failed to load.
    for (const IconLook& look : IconArt::kIcons) {
        if (const auto icon = IconArt::Check(root_, look)) {
            Problem(*icon);
        }
    }
    for (const std::string& problem : problems_) {
        out << problem << '\n';
    }
    if (problems_.empty()) {
        out << "assets OK: " << regionsByAtlas_.size() << " atlases, " << regionCount_ << " regions, "
            << kFontNames.size() << " fonts, " << kSoundCount << " sounds, music " << musicLength_ << " s\n";
    }
    return static_cast<int>(problems_.size());
}

void AssetChecker::CheckManifest(const Json& manifest) {
    const std::string where = "manifest.json";
    if (const Json* version = Member(manifest, "version", &Json::IsNumber, where);
        version != nullptr && version->AsNumber() != 1) {
        Problem(where + ": unknown version");
    }
    // The negated comparison rejects zero and negatives, and would reject NaN as well, which a
    // plain "<= 0" would let through.
    if (const Json* ppu = Member(manifest, "pixelsPerUnit", &Json::IsNumber, where);
        ppu != nullptr && !(ppu->AsNumber() > 0)) {
        Problem(where + ": pixelsPerUnit must be positive");
    }
    if (const Json* atlases = Member(manifest, "atlases", &Json::IsArray, where)) {
        for (const Json& atlas : atlases->AsArray()) {
            if (!atlas.IsString()) {
                Problem(where + ": an atlas name is not a string");
            } else {
                CheckAtlas(atlas.AsString());
            }
        }
    }
    // Has to follow the atlas loop, which records the region names, and come before nothing else
    // in particular. It also runs when the atlas list is absent, and then reports each required
    // region.
    CheckRequiredRegions();
    if (const Json* fonts = Member(manifest, "fonts", &Json::IsArray, where)) {
        std::set<std::string> listed;
        for (const Json& font : fonts->AsArray()) {
            if (font.IsString()) {
                listed.insert(font.AsString());
                CheckFont(font.AsString());
            } else {
                Problem(where + ": a font name is not a string");
            }
        }
        // Checks the opposite direction: each built-in font must be listed. Fonts beyond these are
        // allowed, but they have been checked like the others above.
        for (const std::string_view font : kFontNames) {
            if (!listed.contains(std::string(font))) {
                Problem(where + ": font " + std::string(font) + " is not listed");
            }
        }
    }
    if (const Json* sounds = Member(manifest, "sounds", &Json::IsArray, where)) {
        CheckSounds(*sounds);
    }
    if (const Json* music = Member(manifest, "music", &Json::IsObject, where)) {
        musicLength_ = CheckSound(*music, "manifest.json music");
        // Zero means CheckSound failed or found no samples and has already said so, so the range
        // test skips it. Both limits are themselves allowed.
        if (musicLength_ > 0 && (musicLength_ < kShortestMusic || musicLength_ > kLongestMusic)) {
            Problem("manifest.json music: the loop is " + std::to_string(musicLength_) + " s long");
        }
    }
}

void AssetChecker::CheckAtlas(const std::string& name) {
    const std::string relative = "atlases/" + name + ".json";
    if (regionsByAtlas_.contains(name)) {
        Problem("manifest.json: atlas " + name + " is listed twice");
        return;
    }
    // Creates an empty entry before loading. A second listing is then caught even if the table is
    // broken, and a font that uses this atlas is not told that the manifest lacks it.
    regionsByAtlas_[name];
    const Json table = Load(relative);
    if (table.IsNull()) {
        return;
    }
    const Json* tableName = Member(table, "name", &Json::IsString, relative);
    if (tableName != nullptr && tableName->AsString() != name) {
        Problem(relative + ": names itself " + tableName->AsString());
    }
    const Json* image = Member(table, "image", &Json::IsString, relative);
    const Json* width = Member(table, "width", &Json::IsNumber, relative);
    const Json* height = Member(table, "height", &Json::IsNumber, relative);
    const Json* regions = Member(table, "regions", &Json::IsObject, relative);
    // All four members are fetched before this test, so one run reports every one that is missing.
    if (image == nullptr || width == nullptr || height == nullptr || regions == nullptr) {
        return;
    }
    const std::filesystem::path imagePath = root_ / "atlases" / image->AsString();
    // Cairo returns an error surface rather than null on failure, so the status query and the
    // destroy at the end are valid in either case.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(imagePath.c_str());
    bool imageMatches = false;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        Problem("atlases/" + image->AsString() + ": " +
                cairo_status_to_string(cairo_surface_status(surface)));
    } else if (cairo_image_surface_get_width(surface) != width->AsNumber() ||
               cairo_image_surface_get_height(surface) != height->AsNumber()) {
        std::ostringstream line;
        line << "atlases/" << image->AsString() << ": is " << cairo_image_surface_get_width(surface) << " x "
             << cairo_image_surface_get_height(surface) << ", the table says " << width->AsNumber() << " x "
             << height->AsNumber();
        Problem(line.str());
    } else {
        imageMatches = true;
    }
    std::vector<Rect> rects;
    for (const auto& [regionName, region] : regions->AsObject()) {
        // Regions are tested against the size in the table, so their names are recorded even when
        // the image is unreadable.
        if (auto rect = CheckRegion(name, regionName, region, static_cast<int>(width->AsNumber()),
                                    static_cast<int>(height->AsNumber()))) {
            rects.push_back(*rect);
        }
    }
    // Pixels are inspected only when table and image agree on the size, as otherwise the
    // rectangles say nothing reliable about this image.
    if (imageMatches) {
        CheckPadding(name, rects, surface);
    }
    cairo_surface_destroy(surface);
}

// Records the region's name and returns its rectangle only if it lies within the given size.
// Without a rectangle, the region takes no part in the padding checks.
std::optional<AssetChecker::Rect> AssetChecker::CheckRegion(const std::string& atlas, const std::string& name,
                                                            const Json& region, int width, int height) {
    const std::string where = "atlases/" + atlas + ".json region " + name;
    int values[4] = {};
    const char* keys[4] = {"x", "y", "w", "h"};
    for (int i = 0; i < 4; ++i) {
        const Json* value = region.Find(keys[i]);
        if (value == nullptr || !IsWholeNumber(*value)) {
            Problem(where + ": \"" + keys[i] + "\" is missing or not a whole number");
            return std::nullopt;
        }
        values[i] = static_cast<int>(value->AsNumber());
    }
    const auto [x, y, w, h] = values;
    const Json* columns = region.Find("columns");
    const Json* rows = region.Find("rows");
    if ((columns == nullptr) != (rows == nullptr)) {
        Problem(where + ": a strip needs both \"columns\" and \"rows\"");
    } else if (columns != nullptr) {
        // The tests for values below 1 come before the remainders, so a zero never becomes a
        // divisor. A region 96 wide with 4 columns gives frames of 24, while 5 columns leave a
        // remainder of 1 and are reported.
        if (!IsWholeNumber(*columns) || !IsWholeNumber(*rows) || columns->AsNumber() < 1 ||
            rows->AsNumber() < 1 || w % static_cast<int>(columns->AsNumber()) != 0 ||
            h % static_cast<int>(rows->AsNumber()) != 0) {
            Problem(where + ": its frames do not divide the region evenly");
        }
    }
    // Recorded before the bounds test, so a misplaced region is reported once for its position and
    // not again as missing by the font and required-region checks.
    regionsByAtlas_[atlas].insert(name);
    ++regionCount_;
    // Touching the edge is allowed: in an image 512 wide, x 500 with w 12 fits and w 13 does not.
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width || y + h > height) {
        Problem(where + ": lies outside its " + std::to_string(width) + " x " + std::to_string(height) +
                " image");
        return std::nullopt;
    }
    return Rect{name, x, y, w, h};
}

void AssetChecker::CheckPadding(const std::string& atlas, const std::vector<Rect>& rects,
                                cairo_surface_t* image) {
    const std::string where = "atlases/" + atlas + ".json region ";
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const Rect& a = rects[i];
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const Rect& b = rects[j];
            // A gap along one axis is enough. With a at x 0 and w 10, b is apart once its x
            // reaches 10 plus the padding, whatever their vertical positions.
            const bool apart = a.x + a.w + kRegionPadding <= b.x || b.x + b.w + kRegionPadding <= a.x ||
                               a.y + a.h + kRegionPadding <= b.y || b.y + b.h + kRegionPadding <= a.y;
            if (!apart) {
                Problem(where + a.name + ": closer than " + std::to_string(kRegionPadding) + " px to " +
                        b.name);
            }
        }
    }
    // Cairo requires a flush before its pixel memory is read directly, so that pending drawing is
    // written out.
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    // Other formats have no usable alpha in the top byte, so any padding pixel within such an
    // image counts as not transparent.
    const bool alpha = cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32;
    for (const Rect& rect : rects) {
        bool clear = true;
        // Scans the rectangle grown by the padding on each side. Both loops test clear, so the
        // first opaque pixel ends the scan and a region yields at most one message.
        for (int y = rect.y - kRegionPadding; y < rect.y + rect.h + kRegionPadding && clear; ++y) {
            for (int x = rect.x - kRegionPadding; x < rect.x + rect.w + kRegionPadding && clear; ++x) {
                const bool inside = x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
                // The padding of a region at the image's edge reaches past it, so those positions
                // are skipped instead of being read.
                if (inside || x < 0 || y < 0 || x >= width || y >= height) {
                    continue;
                }
                std::uint32_t pixel;
                // Rows are stride bytes apart, which may be more than width times 4. The pixel is
                // a native-endian 32-bit value with alpha in its top 8 bits, so 0x80FF0000 gives
                // 0x80 and is not clear.
                std::memcpy(&pixel, data + y * stride + x * 4, sizeof pixel);
                clear = alpha && (pixel >> 24) == 0;
            }
        }
        if (!clear) {
            Problem(where + rect.name + ": the " + std::to_string(kRegionPadding) +
                    " px around it are not transparent");
        }
    }
}

// Builds the names from the constants, such as tile0 upwards and each digit set followed by 0 to
// 9. A name may be in any atlas.
void AssetChecker::CheckRequiredRegions() {
    std::vector<std::string> required{"tileSelected"};
    for (int kind = 0; kind < kTileKinds; ++kind) {
        required.push_back("tile" + std::to_string(kind));
    }
    for (const std::string_view set : kDigitSets) {
        for (int digit = 0; digit < 10; ++digit) {
            required.push_back(std::string(set) + std::to_string(digit));
        }
    }
    for (const std::string& name : required) {
        bool found = false;
        for (const auto& [atlas, names] : regionsByAtlas_) {
            found = found || names.contains(name);
        }
        if (!found) {
            Problem("no atlas has the region " + name);
        }
    }
}

void AssetChecker::CheckFont(const std::string& name) {
    const std::string relative = "fonts/" + name + ".json";
    const Json font = Load(relative);
    if (font.IsNull()) {
        return;
    }
    const Json* fontName = Member(font, "name", &Json::IsString, relative);
    if (fontName != nullptr && fontName->AsString() != name) {
        Problem(relative + ": names itself " + fontName->AsString());
    }
    if (const Json* lineHeight = Member(font, "lineHeight", &Json::IsNumber, relative);
        lineHeight != nullptr && !(lineHeight->AsNumber() > 0)) {
        Problem(relative + ": lineHeight must be positive");
    }
    const Json* atlas = Member(font, "atlas", &Json::IsString, relative);
    const Json* glyphs = Member(font, "glyphs", &Json::IsObject, relative);
    if (atlas == nullptr || glyphs == nullptr) {
        return;
    }
    // The font's regions are looked up in this one atlas only, so a region of the same name
    // elsewhere does not count.
    const auto regions = regionsByAtlas_.find(atlas->AsString());
    if (regions == regionsByAtlas_.end()) {
        Problem(relative + ": atlas " + atlas->AsString() + " is not in the manifest");
        return;
    }
    for (const char c : kCharacterSet) {
        const std::string where = relative + " glyph '" + Utf8Key(c) + "'";
        const Json* glyph = glyphs->Find(Utf8Key(c));
        if (glyph == nullptr) {
            Problem(where + ": missing");
            continue;
        }
        const Json* region = Member(*glyph, "region", &Json::IsString, where);
        if (region != nullptr && !regions->second.contains(region->AsString())) {
            Problem(where + ": region " + region->AsString() + " is not in atlas " + atlas->AsString());
        }
        if (const Json* advance = Member(*glyph, "advance", &Json::IsNumber, where);
            advance != nullptr && !(advance->AsNumber() > 0)) {
            Problem(where + ": advance must be positive");
        }
    }
    // The loop above finds missing characters but cannot see extra ones; comparing the totals
    // reveals those.
    if (glyphs->AsObject().size() != kCharacterSet.size()) {
        Problem(relative + ": has " + std::to_string(glyphs->AsObject().size()) + " glyphs, expected " +
                std::to_string(kCharacterSet.size()));
    }
}

void AssetChecker::CheckSounds(const Json& sounds) {
    std::set<int> ids;
    for (const Json& entry : sounds.AsArray()) {
        const Json* id = entry.Find("id");
        if (id == nullptr || !IsWholeNumber(*id)) {
            Problem("manifest.json: a sound without a whole-number id");
            continue;
        }
        const int value = static_cast<int>(id->AsNumber());
        // The range tests come first, so an id out of range is never inserted. For a repeated id,
        // insert returns false in second.
        if (value < 1 || value > kSoundCount || !ids.insert(value).second) {
            Problem("manifest.json: sound id " + std::to_string(value) + " is out of range or repeated");
        }
        // Name, file and length are still checked when the id was rejected.
        CheckSound(entry, "manifest.json sound " + std::to_string(value));
    }
    for (int id = 1; id <= kSoundCount; ++id) {
        if (!ids.contains(id)) {
            Problem("manifest.json: no sound with id " + std::to_string(id));
        }
    }
}

// Returns the length measured from the WAV header, not the listed one, and 0 if the entry or file
// cannot be used. CheckManifest needs the value for the music; CheckSounds ignores it.
double AssetChecker::CheckSound(const Json& entry, const std::string& where) {
    const Json* name = Member(entry, "name", &Json::IsString, where);
    const Json* file = Member(entry, "file", &Json::IsString, where);
    const Json* length = Member(entry, "length", &Json::IsNumber, where);
    if (name == nullptr || file == nullptr || length == nullptr) {
        return 0;
    }
    // The path is fixed by the name: an entry named "pop" must have the file "sounds/pop.wav".
    if (file->AsString() != "sounds/" + name->AsString() + ".wav") {
        Problem(where + ": file " + file->AsString() + " does not follow its name");
    }
    try {
        const WavInfo info = WavFile::ReadHeader(root_ / file->AsString());
        if (info.channels != 1 || info.sampleRate != kSampleRate) {
            Problem(file->AsString() + ": not mono at " + std::to_string(kSampleRate) + " Hz");
        }
        const double seconds = info.sampleRate > 0 ? static_cast<double>(info.frames) / info.sampleRate : 0;
        if (info.frames == 0) {
            // Allows a millisecond for rounding in the manifest: 22050 frames at 44100 Hz are 0.5
            // s, so a listed 0.5004 passes and 0.502 is reported.
            Problem(file->AsString() + ": holds no samples");
        } else if (std::fabs(seconds - length->AsNumber()) > 0.001) {
            Problem(where + ": length " + std::to_string(length->AsNumber()) + " s, the file holds " +
                    std::to_string(seconds) + " s");
        }
        return seconds;
    } catch (const std::exception& error) {
        Problem(file->AsString() + ": " + error.what());
        return 0;
    }
}

}  // namespace bake
