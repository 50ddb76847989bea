// Board files (--analyse): no crash and no read past the input, whatever the text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/BoardFile.h"
#include "tests/fuzz/FuzzProperty.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view covers exactly the fuzzer's buffer, so AddressSanitizer stops any read past its end.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<BoardFile> file = BoardFile::Parse(text, error);
    RequireProperty(file.has_value() == error.empty(), "a refused file says why, an accepted one does not");
    if (file) {
        RequireProperty(!file->boards().empty() && file->boards().size() == file->firstLines().size(),
                        "an accepted file has boards, each with its first line");
    }
    return 0;
}
