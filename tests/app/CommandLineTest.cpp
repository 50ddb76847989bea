/*
 * Checks how CommandLine::Parse turns an argument list into AppOptions and what it writes when it
 * refuses one. The tests go through one local helper that supplies the program name and collects
 * the error stream, so a refusal shows as an empty optional together with a message. Some tests
 * compare that message whole and others only search it, so part of the wording is fixed exactly
 * and part is free to change. The test code keeps nothing between tests.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/CommandLine.h"
#include "engine/base/Calendar.h"

namespace {

// Takes the list by value because it is changed here. The text goes to error on success as well as
// on refusal, so one string can serve several calls and holds only the last call's output.
std::optional<AppOptions> Parse(std::vector<const char*> args, std::string* error = nullptr) {
    // Parse expects the layout of main's argv, with the program name at index 0. No null pointer
    // follows the last entry as it would in main, so the count alone marks the end.
    args.insert(args.begin(), "twinpaws");
    std::ostringstream err;
    auto options = CommandLine::Parse(static_cast<int>(args.size()), args.data(), err);
    if (error != nullptr) {
        *error = err.str();
    }
    return options;
}

// Gives the options in one call, which also shows that they combine. --showcase, --tour and
// --replay cannot join the list: the tests below have them refused beside --demo, --headless and
// --input.
TEST(CommandLineTest, ReadsEveryOptionOfTheTable) {
    const auto options = Parse({"--headless",
                                "--frames",
                                "1000",
                                "--seed",
                                "42",
                                "--size",
                                "720x1280",
                                "--analyse",
                                "boards.txt",
                                "--data-dir",
                                "/tmp/tp",
                                "--software",
                                "--demo",
                                "--screenshot",
                                "s.png",
                                "--input",
                                "taps.txt",
                                "--trace",
                                "play.jsonl",
                                "--date",
                                "2026-12-24T08:30:05Z",
                                "--autoplay",
                                "--autoplay-delay",
                                "0.25"});
    // Stops the test here on a refusal, since the lines below dereference the optional.
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 1000);
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->width, 720);
    EXPECT_EQ(options->height, 1280);
    EXPECT_EQ(options->analyseFile, "boards.txt");
    EXPECT_EQ(options->dataDir, "/tmp/tp");
    EXPECT_TRUE(options->software);
    EXPECT_TRUE(options->demo);
    EXPECT_EQ(options->screenshotFile, "s.png");
    EXPECT_EQ(options->inputFile, "taps.txt");
    EXPECT_EQ(options->traceFile, "play.jsonl");
    // The date is held as seconds since 1970: the days up to 2026-12-24 times 86400, plus 8 * 3600
    // + 30 * 60 + 5 = 30605 for the time of day.
    EXPECT_EQ(options->startDate,
              engine::Calendar::DaysFromCivil(2026, 12, 24) * 86400 + 8 * 3600 + 30 * 60 + 5);
    EXPECT_TRUE(options->autoplay);
    // 0.25 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(options->autoplayDelay, 0.25f);
    // An empty list is valid. It pins the defaults that a run without options relies on, such as
    // width 480 and a delay of 0.7.
    const auto defaults = Parse({});
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->headless);
    EXPECT_FALSE(defaults->frames);
    EXPECT_EQ(defaults->width, 480);
    EXPECT_FALSE(defaults->traceFile);
    EXPECT_FALSE(defaults->startDate);
    EXPECT_FALSE(defaults->autoplay);
    EXPECT_EQ(defaults->autoplayDelay, 0.7f);
    EXPECT_FALSE(defaults->demo);
    EXPECT_FALSE(defaults->showcase);
}

TEST(CommandLineTest, TheDemoAndTheShowcaseAreTwoScenes) {
    const auto demo = Parse({"--demo"});
    ASSERT_TRUE(demo);
    EXPECT_TRUE(demo->demo);
    EXPECT_FALSE(demo->showcase);
    const auto showcase = Parse({"--showcase", "--frames", "120"});
    ASSERT_TRUE(showcase);
    EXPECT_TRUE(showcase->showcase);
    EXPECT_FALSE(showcase->demo);
}

TEST(CommandLineTest, DatesAreWholeUtcTimesOfRealDays) {
    // Covers the epoch itself, one second past a new year, the last second of a leap day (one less
    // than 1709251200, the start of 2024-03-01) and a noon.
    const std::vector<std::pair<const char*, std::int64_t>> good = {
        {"1970-01-01T00:00:00Z", 0},
        {"2020-01-01T00:00:01Z", 1577836801},
        {"2024-02-29T23:59:59Z", 1709251199},
        {"2026-12-31T12:00:00Z", 1798718400},
    };
    for (const auto& [text, seconds] : good) {
        const auto options = Parse({"--date", text});
        ASSERT_TRUE(options) << text;
        EXPECT_EQ(options->startDate, seconds) << text;
    }
    // The first five have a month or day that does not exist, and the next three an hour, minute
    // or second just past its range, so 23:59:60 is no leap second here. The rest break the form:
    // no Z, an offset, a space for the T, lower case, a short month, a sign, no time, nothing.
    for (const char* text :
         {"2023-02-29T00:00:00Z", "2026-04-31T00:00:00Z", "2026-13-01T00:00:00Z", "2026-00-10T00:00:00Z",
          "2026-01-00T00:00:00Z", "2026-01-01T24:00:00Z", "2026-01-01T23:60:00Z", "2026-01-01T23:59:60Z",
          "2026-01-01T00:00:00", "2026-01-01T00:00:00+01:00", "2026-01-01 00:00:00Z", "2026-01-01t00:00:00z",
          "2026-1-01T00:00:00Z", "+026-01-01T00:00:00Z", "2026-01-01", ""}) {
        std::string error;
        EXPECT_FALSE(Parse({"--date", text}, &error)) << text;
        // The refused text is quoted as given, so an empty value still shows as a pair of quotes.
        EXPECT_EQ(error, std::string("twinpaws: --date: unusable value \"") + text +
                             "\" (expected YYYY-MM-DDTHH:MM:SSZ)\n");
    }
}

TEST(CommandLineTest, TheTourTakesOnlyOptionsThatLeaveItsRunAlone) {
    const auto tour = Parse({"--tour", "shots", "--size", "1080x2400", "--seed", "3", "--software", "--date",
                             "2026-12-24T08:30:05Z", "--trace", "t.jsonl"});
    ASSERT_TRUE(tour);
    EXPECT_EQ(tour->tourDir, "shots");
    EXPECT_EQ(tour->width, 1080);
    EXPECT_EQ(tour->seed, 3u);
    EXPECT_FALSE(Parse({})->tourDir);
    // Each entry is an option with its value, if it takes one; the option must come first because
    // the loop reads its name from there.
    const std::vector<std::vector<const char*>> clashes = {
        {"--headless"},      {"--frames", "10"},      {"--demo"},     {"--screenshot", "s.png"},
        {"--data-dir", "d"}, {"--input", "taps.txt"}, {"--autoplay"},
    };
    for (std::vector<const char*> args : clashes) {
        // Kept before the insertion below, which moves --tour to index 0.
        const std::string clash = args[0];
        args.insert(args.begin(), {"--tour", "shots"});
        std::string error;
        EXPECT_FALSE(Parse(args, &error)) << clash;
        // Only the clashing option's name is looked for, without its value: for --frames 10 the
        // message has to name --frames.
        EXPECT_NE(error.find("does not combine with " + clash), std::string::npos) << error;
    }
    EXPECT_FALSE(Parse({"--tour", ""}));
}

TEST(CommandLineTest, RefusesWhatItCannotUse) {
    // Covers missing and empty values, numbers that are negative or followed by other text, an
    // unknown option, and options that fail through their company. --screenshot is refused alone,
    // though the first test has it accepted beside --headless and --frames.
    const std::vector<std::vector<const char*>> bad = {
        {"--frames"},
        {"--frames", "-3"},
        {"--frames", "12x"},
        {"--size", "720"},
        {"--size", "0x100"},
        {"--size", "axb"},
        {"--seed", "-1"},
        {"--wat"},
        {"--screenshot", "s.png"},
        {"--trace"},
        {"--trace", ""},
        {"--date"},
        {"--autoplay-delay", "-1"},
        {"--autoplay-delay", "nan"},
        {"--autoplay-delay", "61"},
        {"--demo", "--showcase"},
    };
    // "nan" is worth its own row: it reads as a floating-point number, yet every ordered
    // comparison with it is false, so a check for "below 0 or above the limit" would let it
    // through.
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Parse(args, &error)) << args[0];
        EXPECT_NE(error.find("twinpaws:"), std::string::npos);
    }
}

TEST(CommandLineTest, ARecordingIsWrittenByOneRunAndPlayedByAnother) {
    const auto recording = Parse({"--record", "run.rec", "--input", "taps.txt"});
    ASSERT_TRUE(recording);
    EXPECT_EQ(recording->recordFile, "run.rec");
    // Replaying and recording in one run is allowed; only a second source of input clashes with
    // --replay.
    const auto replay = Parse({"--replay", "run.rec", "--record", "again.rec"});
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->replayFile, "run.rec");
    EXPECT_EQ(replay->recordFile, "again.rec");
    std::string error;
    EXPECT_FALSE(Parse({"--replay", "run.rec", "--input", "taps.txt"}, &error));
    EXPECT_EQ(error, "twinpaws: --replay plays its own input; it does not combine with --input\n");
    // Both options are refused beside --tour, and both refuse an empty file name.
    for (const char* option : {"--record", "--replay"}) {
        EXPECT_FALSE(Parse({"--tour", "shots", option, "run.rec"}, &error)) << option;
        EXPECT_NE(error.find(std::string("does not combine with ") + option), std::string::npos) << error;
        EXPECT_FALSE(Parse({option, ""})) << option;
    }
}

TEST(CommandLineTest, TheServerIsAnHttpOrHttpsAddressEndingInASlash) {
    EXPECT_FALSE(Parse({})->server);
    EXPECT_EQ(Parse({"--server", "http://127.0.0.1:9000/"})->server, "http://127.0.0.1:9000/");
    // A missing final slash is added, while the letter case of the scheme is left as typed.
    EXPECT_EQ(Parse({"--server", "HTTPS://config.example"})->server, "HTTPS://config.example/");
    // The colons inside the brackets belong to the IPv6 address; the port follows the closing
    // bracket. 65533 is the highest usable port because the services take the given port and the
    // two after it, up to 65535.
    EXPECT_EQ(Parse({"--server", "http://[::1]:65533"})->server, "http://[::1]:65533/");
    // 65534 fails although it is a valid port, since the third service would need 65536. User
    // names, queries, spaces, other schemes and a missing host are refused as well.
    for (const char* bad : {"", "127.0.0.1:9000", "ftp://host/", "file:///etc/passwd", "http://",
                            "http://:80/", "http://host:0/", "http://host:65534/", "http://host:99999/",
                            "http://user@host/", "http://host/?q=1", "http://ho st/", "http://host:80x/"}) {
        std::string error;
        EXPECT_FALSE(Parse({"--server", bad}, &error)) << bad;
        EXPECT_EQ(error, "twinpaws: --server: unusable value \"" + std::string(bad) + "\" (expected URL)\n");
    }
}

TEST(CommandLineTest, UsageListsEveryOption) {
    std::ostringstream out;
    CommandLine::PrintUsage(out);
    // The names are searched for together with their placeholders, so changing FILE or WxH in the
    // usage text fails here. An option added to the parser is checked only once it is listed here.
    for (const char* name :
         {"--help", "--headless", "--frames N", "--seed S", "--size WxH", "--analyse FILE", "--data-dir DIR",
          "--screenshot FILE", "--input FILE", "--trace FILE", "--date YYYY-MM-DDTHH:MM:SSZ", "--autoplay",
          "--autoplay-delay S", "--demo", "--showcase", "--tour DIR", "--server URL"}) {
        EXPECT_NE(out.str().find(name), std::string::npos) << name;
    }
}

}  // namespace
