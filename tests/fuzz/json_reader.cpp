// JSON from outside: no crash and no exception escaping the reader, whatever the text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/JsonReader.h"
#include "tests/fuzz/FuzzProperty.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::CaptureLog quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // An exception out of any of these ends the process, which libFuzzer reports as a crash.
    const std::optional<engine::JsonReader> reader = engine::JsonReader::Parse(text);
    if (!reader) {
        return 0;
    }
    for (const std::string_view key : {"a", "b", "version", "name", ""}) {
        const engine::JsonField<int> number = reader->Int(key);
        const engine::JsonField<std::string> string = reader->String(key);
        RequireProperty(reader->Has(key) == (number.status != engine::JsonStatus::Missing) &&
                            reader->Has(key) == (string.status != engine::JsonStatus::Missing),
                        "a field is missing for every reader or for none");
        RequireProperty(!(number.ok() && string.ok()), "a field has one type");
    }
    return 0;
}
