/*
 * Loads the JSON descriptions of atlases, fonts and sounds into maps and answers lookups from
 * them. Load comes first: it empties the maps, reads the manifest, then follows the names there to
 * one file for each atlas and font. Broken entries are skipped, mostly with a log line, so the
 * rest stays usable. Atlases, fonts and sounds refer to each other by name only, and a name that
 * leads nowhere shows up as an empty result at lookup.
 */
#include "engine/render/AtlasCatalog.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The whole file parsed, or a discarded value (never an exception) when it is missing or malformed.
Json ReadJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("asset file missing: " + path);
        return Json(Json::value_t::discarded);
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The null means no parser callback, and false makes malformed text come back as a discarded
    // value instead of throwing.
    Json parsed = Json::parse(text.str(), nullptr, false);
    // Valid JSON whose top level is not an object is refused too, because the callers look up keys
    // in it.
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("asset file malformed: " + path);
        return Json(Json::value_t::discarded);
    }
    return parsed;
}

// Empty when the key is absent or its value is not written as an integer, so 2.0 does not count. A
// value that is no object has no keys to find, so a stray number in place of an entry simply lacks
// every field.
std::optional<int> IntField(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    return found->get<int>();
}

std::optional<std::string> StringField(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

// A missing key or a value that is no array gives an empty list, and entries that are not strings
// are dropped without a log line.
std::vector<std::string> StringList(const Json& object, const char* key) {
    std::vector<std::string> names;
    const auto found = object.find(key);
    if (found != object.end() && found->is_array()) {
        for (const Json& entry : *found) {
            if (entry.is_string()) {
                names.push_back(entry.get<std::string>());
            }
        }
    }
    return names;
}

}  // namespace

// The folder is set before anything else because LoadAtlas and LoadFont build their paths from it.
// The maps are cleared before the manifest is read, so a failed load keeps nothing of the previous
// assets in them.
bool AtlasCatalog::Load(const std::string& assetsFolder) {
    folder_ = assetsFolder;
    atlases_.clear();
    fonts_.clear();
    sounds_.clear();
    soundIds_.clear();
    const Json manifest = ReadJson(assetsFolder + "/manifest.json");
    if (manifest.is_discarded()) {
        return false;
    }
    pixelsPerUnit_ = IntField(manifest, "pixelsPerUnit").value_or(100);
    for (const std::string& atlas : StringList(manifest, "atlases")) {
        // The result is ignored on purpose of the return value's meaning: Load fails for the
        // manifest alone, not for an atlas or font that was left out.
        LoadAtlas(atlas);
    }
    for (const std::string& font : StringList(manifest, "fonts")) {
        LoadFont(font);
    }
    // Shared by the sound list and the music entry, so both land in the same map and are found by
    // clip name.
    auto addSound = [this](const Json& entry) {
        const auto name = StringField(entry, "name");
        const auto file = StringField(entry, "file");
        if (!name || !file) {
            Log::Error("a sound of the manifest is left out: it lacks a name or a file");
            return;
        }
        const auto length = entry.find("length");
        // A missing length is stored as 0. When a name occurs twice, the later entry replaces the
        // earlier one.
        sounds_[*name] =
            Sound{*file, length != entry.end() && length->is_number() ? length->get<float>() : 0};
        // The number is optional; a sound without one can be reached by name only.
        if (const auto id = IntField(entry, "id")) {
            soundIds_[*id] = *name;
        }
    };
    if (const auto sounds = manifest.find("sounds"); sounds != manifest.end() && sounds->is_array()) {
        for (const Json& entry : *sounds) {
            addSound(entry);
        }
    }
    // The music is a single entry rather than a list.
    if (const auto music = manifest.find("music"); music != manifest.end()) {
        addSound(*music);
    }
    return true;
}

bool AtlasCatalog::LoadAtlas(const std::string& name) {
    const Json atlas = ReadJson(folder_ + "/atlases/" + name + ".json");
    // This iterator points into the parsed document, which must therefore live until the loop
    // below is done.
    const auto regions = atlas.is_discarded() ? atlas.end() : atlas.find("regions");
    const auto image = atlas.is_discarded() ? std::nullopt : StringField(atlas, "image");
    if (atlas.is_discarded() || !image || regions == atlas.end() || !regions->is_object()) {
        Log::Error("atlas \"" + name + "\" left out: its description is incomplete");
        return false;
    }
    // The map entry is made only after the checks, so an atlas that was left out never appears in
    // AtlasNames.
    Atlas& loaded = atlases_[name];
    loaded.image = *image;
    for (const auto& [regionName, entry] : regions->items()) {
        const auto x = IntField(entry, "x");
        const auto y = IntField(entry, "y");
        const auto w = IntField(entry, "w");
        const auto h = IntField(entry, "h");
        // All four numbers are required and the size must be positive. A bad rectangle costs only
        // its own region, not the atlas.
        if (!x || !y || !w || !h || *w <= 0 || *h <= 0) {
            Log::Error("atlas \"" + name + "\": region \"" + regionName + "\" left out: bad rectangle");
            continue;
        }
        // Missing counts become 1, and zero or negative ones are raised to 1, so a region always
        // has at least one frame.
        loaded.regions[regionName] = AtlasRegion{*x,
                                                 *y,
                                                 *w,
                                                 *h,
                                                 std::max(1, IntField(entry, "columns").value_or(1)),
                                                 std::max(1, IntField(entry, "rows").value_or(1))};
    }
    return true;
}

// The atlas is stored by name without checking that it was loaded, so fonts do not depend on the
// loading order.
bool AtlasCatalog::LoadFont(const std::string& name) {
    const Json font = ReadJson(folder_ + "/fonts/" + name + ".json");
    const auto atlas = font.is_discarded() ? std::nullopt : StringField(font, "atlas");
    const auto glyphs = font.is_discarded() ? font.end() : font.find("glyphs");
    if (!atlas || glyphs == font.end() || !glyphs->is_object()) {
        Log::Error("font \"" + name + "\" left out: its description is incomplete");
        return false;
    }
    BitmapFontInfo& loaded = fonts_[name];
    loaded.atlas = *atlas;
    loaded.lineHeight = IntField(font, "lineHeight").value_or(0);
    for (const auto& [character, entry] : glyphs->items()) {
        const auto region = StringField(entry, "region");
        const auto advance = entry.find("advance");
        // Only the presence of the region name is checked here; whether the atlas holds that
        // region shows when Find is asked for it.
        if (!region || advance == entry.end() || !advance->is_number()) {
            Log::Error("font \"" + name + "\": glyph \"" + character + "\" left out");
            continue;
        }
        loaded.glyphs[character] = FontGlyph{*region, advance->get<float>()};
    }
    return true;
}

// The names come out sorted, as the map keeps them in key order.
std::vector<std::string> AtlasCatalog::AtlasNames() const {
    std::vector<std::string> names;
    for (const auto& [name, atlas] : atlases_) {
        names.push_back(name);
    }
    return names;
}

std::optional<std::string> AtlasCatalog::ImageOf(const std::string& atlas) const {
    const auto found = atlases_.find(atlas);
    return found != atlases_.end() ? std::optional<std::string>(found->second.image) : std::nullopt;
}

std::string AtlasCatalog::ImagePathOf(const std::string& atlas) const {
    return folder_ + "/atlases/" + ImageOf(atlas).value_or("");
}

// Null for an unknown atlas and an unknown region alike. The pointer leads into the catalog's own
// map, so the next Load makes it invalid.
const AtlasRegion* AtlasCatalog::Find(const std::string& atlas, const std::string& region) const {
    const auto found = atlases_.find(atlas);
    if (found == atlases_.end()) {
        return nullptr;
    }
    const auto entry = found->second.regions.find(region);
    return entry != found->second.regions.end() ? &entry->second : nullptr;
}

// Searches the atlases in name order, so if "a" and "b" both hold the region, the answer is "a".
std::optional<std::string> AtlasCatalog::AtlasHolding(const std::string& region) const {
    for (const auto& [name, atlas] : atlases_) {
        if (atlas.regions.count(region) != 0) {
            return name;
        }
    }
    return std::nullopt;
}

// Null for an unknown font; like the pointer from Find, the result does not outlive the next Load.
const BitmapFontInfo* AtlasCatalog::Font(const std::string& name) const {
    const auto found = fonts_.find(name);
    return found != fonts_.end() ? &found->second : nullptr;
}

std::optional<std::string> AtlasCatalog::SoundFile(const std::string& clip) const {
    const auto found = sounds_.find(clip);
    return found != sounds_.end() ? std::optional<std::string>(found->second.file) : std::nullopt;
}

// Gives the clip name, which SoundFile and SoundLength then take as their key.
std::optional<std::string> AtlasCatalog::SoundName(int id) const {
    const auto found = soundIds_.find(id);
    return found != soundIds_.end() ? std::optional<std::string>(found->second) : std::nullopt;
}

// 0 stands both for an unknown clip and for one whose entry gave no length.
float AtlasCatalog::SoundLength(const std::string& clip) const {
    const auto found = sounds_.find(clip);
    return found != sounds_.end() ? found->second.length : 0;
}

}  // namespace engine
