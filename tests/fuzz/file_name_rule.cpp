// Cache file names: nothing the rule accepts can leave the folder (no '/', no "..", no NUL, no leading
// dot, nothing but letters, digits, '_', '-' and '.', no longer than its limit).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/FileNameRule.h"
#include "tests/fuzz/FuzzProperty.h"

namespace {

bool IsPlainCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::CaptureLog quiet;
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const bool allowed = engine::FileNameRule::IsAllowed(name);
    RequireProperty(engine::FileNameRule::Check(name) == allowed, "Check decides as IsAllowed does");
    if (!allowed) {
        return 0;
    }
    RequireProperty(!name.empty() && name.size() <= engine::FileNameRule::kMaxLength,
                    "a name of 1 to kMaxLength");
    for (const char c : name) {
        RequireProperty(IsPlainCharacter(c), "only letters, digits, '_', '-' and '.'");
    }
    RequireProperty(name.front() != '.' && name.find("..") == std::string_view::npos,
                    "no leading dot and no \"..\"");
    // The name stays one entry inside the folder it is joined to.
    const std::filesystem::path joined = std::filesystem::path("cache") / name;
    RequireProperty(
        joined.parent_path() == "cache" && joined.filename() == name && joined.lexically_normal() == joined,
        "the joined path is one entry inside the folder");
    return 0;
}
