#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/CommandLine.h"

namespace {

std::optional<AppOptions> Parse(std::vector<const char*> args, std::string* error = nullptr) {
    args.insert(args.begin(), "twinpaws");
    std::ostringstream err;
    auto options = CommandLine::Parse(static_cast<int>(args.size()), args.data(), err);
    if (error != nullptr) {
        *error = err.str();
    }
    return options;
}

TEST(CommandLineTest, ReadsEveryOptionOfTheTable) {
    const auto options = Parse({"--headless", "--frames", "1000", "--seed", "42", "--size", "720x1280",
                                "--analyse", "boards.txt", "--data-dir", "/tmp/tp", "--software", "--demo",
                                "--screenshot", "s.png", "--input", "taps.txt"});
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
    const auto defaults = Parse({});
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->headless);
    EXPECT_FALSE(defaults->frames);
    EXPECT_EQ(defaults->width, 480);
}

TEST(CommandLineTest, RefusesWhatItCannotUse) {
    const std::vector<std::vector<const char*>> bad = {
        {"--frames"},      {"--frames", "-3"},  {"--frames", "12x"},
        {"--size", "720"}, {"--size", "0x100"}, {"--size", "axb"},
        {"--seed", "-1"},  {"--wat"},           {"--screenshot", "s.png"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Parse(args, &error)) << args[0];
        EXPECT_NE(error.find("twinpaws:"), std::string::npos);
    }
}

TEST(CommandLineTest, UsageListsEveryOption) {
    std::ostringstream out;
    CommandLine::PrintUsage(out);
    for (const char* name : {"--help", "--headless", "--frames N", "--seed S", "--size WxH", "--analyse FILE",
                             "--data-dir DIR", "--screenshot FILE", "--input FILE"}) {
        EXPECT_NE(out.str().find(name), std::string::npos) << name;
    }
}

}  // namespace
