/*
 * Writes and reads the same two `#` lines, sharing their prefixes so that Read understands what
 * Text produced. Read takes lines from the top until the first that is not a comment; a value it
 * cannot use is logged with its line number and the reading goes on.
 */
#include "app/RecordingHeader.h"

#include <charconv>

#include "engine/base/Calendar.h"
#include "engine/base/Lines.h"
#include "engine/base/Log.h"

namespace {

constexpr std::string_view kSeedPrefix = "# seed ";
constexpr std::string_view kDatePrefix = "# date ";

}  // namespace

std::string RecordingHeader::Text() const {
    std::string text = "# a recorded run of twinpaws: replay it with --replay FILE\n";
    if (seed) {
        text += std::string(kSeedPrefix) + std::to_string(*seed) + "\n";
    }
    if (startDate) {
        text += std::string(kDatePrefix) + engine::Calendar::FormatUtc(*startDate) + "\n";
    }
    return text;
}

RecordingHeader RecordingHeader::Read(std::string_view text) {
    RecordingHeader header;
    engine::Lines lines(text);
    while (const auto next = lines.Next()) {
        const std::string_view line = next->text;
        // An empty line ends the header too, and a `#` line after it is not looked at.
        if (!line.starts_with('#')) {
            break;
        }
        const auto ignored = [&next](std::string_view what) {
            engine::Log::Warning("recording: line " + std::to_string(next->number) + ": unusable " +
                                 std::string(what) + "; the line is ignored");
        };
        if (line.starts_with(kSeedPrefix)) {
            const std::string_view number = line.substr(kSeedPrefix.size());
            std::uint64_t seed = 0;
            const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seed);
            // The whole rest of the line must be the number: 12x, a minus sign, nothing at all or
            // a value beyond 64 bits is refused.
            if (error == std::errc() && end == number.data() + number.size()) {
                header.seed = seed;
            } else {
                ignored("seed");
            }
        } else if (line.starts_with(kDatePrefix)) {
            header.startDate = engine::Calendar::ParseUtc(line.substr(kDatePrefix.size()));
            if (!header.startDate) {
                ignored("date (expected YYYY-MM-DDTHH:MM:SSZ)");
            }
        }
    }
    return header;
}
