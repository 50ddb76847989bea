#pragma once

#include <cairo.h>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tools/bake/Json.h"

namespace bake {

// Reads a baked asset folder the way the game will and lists every problem: files that do not load,
// tables of the wrong shape, regions outside their image and names the game needs but cannot find.
class AssetChecker {
  public:
    explicit AssetChecker(std::filesystem::path root) : root_(std::move(root)) {}

    // Prints one line per problem, or a one-line summary; returns the number of problems.
    int Run(std::ostream& out);

  private:
    void Problem(const std::string& what) { problems_.push_back(what); }
    // Parses a JSON file of the folder, or records why it cannot and returns a null value.
    Json Load(const std::string& relative);
    // A member that must be a number, string, array or object; records a problem when it is not.
    const Json* Member(const Json& object, const std::string& key, bool (Json::*is)() const,
                       const std::string& where);

    void CheckManifest(const Json& manifest);
    void CheckAtlas(const std::string& name);
    struct Rect {
        std::string name;
        int x, y, w, h;
    };
    // Validates one region entry; returns its rectangle when it lies inside the image.
    std::optional<Rect> CheckRegion(const std::string& atlas, const std::string& name, const Json& region,
                                    int width, int height);
    // Regions must keep their distance from each other and have clear pixels round them, or sampling
    // at their edges bleeds in a neighbour.
    void CheckPadding(const std::string& atlas, const std::vector<Rect>& rects, cairo_surface_t* image);
    void CheckFont(const std::string& name);
    void CheckSounds(const Json& sounds);
    // Checks one sound entry's file against its stated length; returns the length read from the file.
    double CheckSound(const Json& entry, const std::string& where);
    void CheckRequiredRegions();

    std::filesystem::path root_;
    std::vector<std::string> problems_;
    std::map<std::string, std::set<std::string>> regionsByAtlas_;
    int regionCount_ = 0;
    double musicLength_ = 0;
};

}  // namespace bake
