/*
 * Turns the arguments into AppOptions by way of one table whose rows hold an option's name, help
 * text and the function that checks and stores its value. Parse looks up each word in that table,
 * applies the row, and checks combinations only after the last word, so the order in which options
 * are given does not matter to those checks. The first problem ends parsing with one message and
 * no options. PrintUsage walks the same table, so the help and the accepted options stay in step.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Calendar.h"
#include "services/ServerAddress.h"

namespace {

// The three services of a server take its port and the two after it.
constexpr int kHighestBasePort = 65535 - 2;

// One option: its name, the name of its argument (empty for a switch), its help line, and how it
// stores a given argument (false when the argument is unusable).
struct OptionRow {
    // The views do not own their text; the rows below give them string literals, which last as
    // long as the program.
    std::string_view name;
    std::string_view argument;
    std::string_view help;
    // A function may write into the options before it returns false, because Parse then throws the
    // whole set away.
    std::function<bool(AppOptions&, std::string_view)> apply;
};

// Succeeds only when the whole text is one number that fits the type: "12x", an empty text, a
// leading space or plus sign and an overflowing value all fail. For an unsigned type a minus sign
// fails too.
template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Splits at the first lower-case x: "800x600" gives 800 and 600, while "800x600x2" fails because
// "600x2" is not wholly a number. Each side must lie from 1 to 16384. The width may already be
// overwritten when the height turns out to be bad.
bool ParseSize(std::string_view text, int& width, int& height) {
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) {
        return false;
    }
    return ParseNumber(text.substr(0, cross), width) && ParseNumber(text.substr(cross + 1), height) &&
           width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

const std::vector<OptionRow>& Options() {
    // Built on the first call and kept for the rest of the run, which is why Parse can hold a
    // pointer to a row.
    static const std::vector<OptionRow> kOptions = {
        {"--help", "", "print this list and exit",
         [](AppOptions& o, std::string_view) {
             o.help = true;
             return true;
         }},
        {"--headless", "", "run without a window (no display or audio device needed)",
         [](AppOptions& o, std::string_view) {
             o.headless = true;
             return true;
         }},
        {"--frames", "N", "run N frames, then exit (headless default 1000)",
         [](AppOptions& o, std::string_view text) {
             int frames = 0;
             // Zero is accepted as a frame count; only negative numbers are refused.
             if (!ParseNumber(text, frames) || frames < 0) {
                 return false;
             }
             o.frames = frames;
             return true;
         }},
        {"--seed", "S", "seed of the random source, so that a run can be replayed",
         [](AppOptions& o, std::string_view text) {
             std::uint64_t seed = 0;
             if (!ParseNumber(text, seed)) {
                 return false;
             }
             o.seed = seed;
             return true;
         }},
        {"--size", "WxH", "screen size in pixels (the headless screen, or the window)",
         [](AppOptions& o, std::string_view text) {
             // The parse result doubles as the flag, so sizeGiven is true only when both numbers
             // were usable.
             o.sizeGiven = ParseSize(text, o.width, o.height);
             return o.sizeGiven;
         }},
        {"--analyse", "FILE",
         "print each board of FILE: every equal pair, whether and how it links, the hint",
         [](AppOptions& o, std::string_view text) {
             o.analyseFile = std::string(text);
             // An empty argument, as from "" in a shell, counts as unusable; the other options
             // that name a file or folder follow the same rule.
             return !text.empty();
         }},
        {"--demo", "",
         "start the game's stage on the level select, with made-up progress kept in memory only",
         [](AppOptions& o, std::string_view) {
             o.demo = true;
             return true;
         }},
        {"--showcase", "", "show the showcase of every drawing feature",
         [](AppOptions& o, std::string_view) {
             o.showcase = true;
             return true;
         }},
        {"--software", "", "draw with the software renderer even where a GPU one exists",
         [](AppOptions& o, std::string_view) {
             o.software = true;
             return true;
         }},
        {"--screenshot", "FILE", "write the last frame drawn as a PNG when the run ends (with --frames)",
         [](AppOptions& o, std::string_view text) {
             o.screenshotFile = std::string(text);
             return !text.empty();
         }},
        {"--data-dir", "DIR",
         "keep the player's data (preferences, cache) in DIR instead of the user's data folder",
         [](AppOptions& o, std::string_view text) {
             o.dataDir = std::string(text);
             return !text.empty();
         }},
        {"--input", "FILE", "feed the actions of FILE at their frames (pointer, focus, minimise, quit)",
         [](AppOptions& o, std::string_view text) {
             o.inputFile = std::string(text);
             return !text.empty();
         }},
        {"--trace", "FILE", "write what play does to FILE as JSON lines",
         [](AppOptions& o, std::string_view text) {
             o.traceFile = std::string(text);
             return !text.empty();
         }},
        {"--record", "FILE", "write every input of the run and its frames' lengths to FILE, for --replay",
         [](AppOptions& o, std::string_view text) {
             o.recordFile = std::string(text);
             return !text.empty();
         }},
        {"--replay", "FILE",
         "play a --record FILE back on its frames' lengths, with its seed and date unless given",
         [](AppOptions& o, std::string_view text) {
             o.replayFile = std::string(text);
             return !text.empty();
         }},
        {"--date", "YYYY-MM-DDTHH:MM:SSZ",
         "start the calendar at this UTC time, advancing with the run's clock (for repeatable runs)",
         [](AppOptions& o, std::string_view text) {
             // A time that does not parse leaves startDate empty, and that is what the next line
             // reports as failure.
             o.startDate = engine::Calendar::ParseUtc(text);
             return o.startDate.has_value();
         }},
        {"--autoplay", "", "let a bot play through the pointer, level after level",
         [](AppOptions& o, std::string_view) {
             o.autoplay = true;
             return true;
         }},
        {"--autoplay-delay", "S", "seconds between the bot's touches (default 0.7)",
         [](AppOptions& o, std::string_view text) {
             float delay = 0;
             // The range is tested in this negated form because from_chars accepts "nan": every
             // comparison with it is false, so the negation refuses it, where "delay < 0 || delay
             // > 60" would let it through.
             if (!ParseNumber(text, delay) || !(delay >= 0 && delay <= 60)) {
                 return false;
             }
             o.autoplayDelay = delay;
             return true;
         }},
        {"--server", "URL",
         "ask the configuration and image server at this http or https URL (none unless given)",
         [](AppOptions& o, std::string_view text) {
             // The services listen on the URL's port (7538 by default) and the two after it.
             const int port = ServerAddress::PortOf(text).value_or(ServerAddress::kDefaultBasePort);
             // The limit leaves room for the two ports after the base: 65533 is the highest
             // accepted, since its services reach 65535.
             if (!ServerAddress::IsServerUrl(text) || port > kHighestBasePort) {
                 return false;
             }
             // The slash is added only when missing, because AppOptions promises an address that
             // ends in one.
             o.server = std::string(text) + (text.back() == '/' ? "" : "/");
             return true;
         }},
        {"--tour", "DIR", "write a picture of every page and window to DIR as NN-name.png, then exit",
         [](AppOptions& o, std::string_view text) {
             o.tourDir = std::string(text);
             return !text.empty();
         }},
    };
    return kOptions;
}

// The tour runs a window of its own on its own data folder, clock and steps: options that would change
// any of those are refused.
bool TourCompatible(const AppOptions& options, std::ostream& err) {
    // Each entry pairs "was it given" with the name to show. A new option that changes the run's
    // window, data, clock or steps needs an entry here, or the tour will accept it.
    const std::pair<bool, std::string_view> clashes[] = {
        {options.headless, "--headless"},
        {options.frames.has_value(), "--frames"},
        {options.demo, "--demo"},
        {options.screenshotFile.has_value(), "--screenshot"},
        {options.dataDir.has_value(), "--data-dir"},
        {options.inputFile.has_value(), "--input"},
        {options.autoplay, "--autoplay"},
        {options.recordFile.has_value(), "--record"},
        {options.replayFile.has_value(), "--replay"},
    };
    for (const auto& [given, name] : clashes) {
        // Only the first clash in table order is reported, even when several were given.
        if (given) {
            err << "twinpaws: --tour drives its own run; it does not combine with " << name << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace

// Starts at 1 to skip the program's name. Options are applied in the order given, so when one is
// repeated the later value replaces the earlier.
std::optional<AppOptions> CommandLine::Parse(int argc, const char* const* argv, std::ostream& err) {
    AppOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view given = argv[i];
        const OptionRow* row = nullptr;
        // The name must match in full; there are no abbreviations and no "--name=value" form.
        for (const OptionRow& candidate : Options()) {
            if (candidate.name == given) {
                row = &candidate;
            }
        }
        if (row == nullptr) {
            err << "twinpaws: unknown option \"" << given << "\" (see --help)\n";
            return std::nullopt;
        }
        std::string_view argument;
        if (!row->argument.empty()) {
            if (i + 1 >= argc) {
                err << "twinpaws: " << row->name << " needs " << row->argument << "\n";
                return std::nullopt;
            }
            // Takes the next word whatever it looks like, so a value may begin with dashes. Moving
            // i here keeps the loop from reading that word as an option.
            argument = argv[++i];
        }
        // The switches' functions return true in every case, so this message arises only for
        // options that take an argument.
        if (!row->apply(options, argument)) {
            err << "twinpaws: " << row->name << ": unusable value \"" << argument << "\" (expected "
                << row->argument << ")\n";
            return std::nullopt;
        }
    }
    if (options.demo && options.showcase) {
        err << "twinpaws: --demo and --showcase show different scenes; give one of them\n";
        return std::nullopt;
    }
    // TourCompatible has already written its message when it returns false, so none is added here.
    if (options.tourDir && !TourCompatible(options, err)) {
        return std::nullopt;
    }
    if (options.inputFile && options.replayFile) {
        err << "twinpaws: --replay plays its own input; it does not combine with --input\n";
        return std::nullopt;
    }
    // A screenshot is of the last frame of a run that ends; without a frame count there is no last frame.
    if (options.screenshotFile && !options.frames) {
        err << "twinpaws: --screenshot needs --frames N (the frame to capture is the last one)\n";
        return std::nullopt;
    }
    return options;
}

void CommandLine::PrintUsage(std::ostream& out) {
    out << "usage: twinpaws [options]\n";
    for (const OptionRow& row : Options()) {
        std::string left = std::string(row.name);
        if (!row.argument.empty()) {
            left += " " + std::string(row.argument);
        }
        // Pads the left column to 18 characters but keeps at least two spaces before the help:
        // "--seed S" grows from 8 to 18, while "--screenshot FILE" has 17 and becomes 19, pushing
        // its help text one place right.
        left.resize(std::max<std::size_t>(left.size() + 2, 18), ' ');
        out << "  " << left << row.help << "\n";
    }
}
