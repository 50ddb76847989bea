/*
 * Bakes the asset folder once and tests the baker and checker together: the fresh bake passes, a
 * second bake gives identical files, and deliberate damage is reported in the expected words. The
 * damage cases copy the shared bake, change the copy, run the checker on it and search its printed
 * report. The edited snippets and expected texts mirror the baker's output and the checker's
 * wording, so a change to either may need one here too.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>

#include "tools/bake/AssetChecker.h"
#include "tools/bake/Baker.h"

namespace {

namespace fs = std::filesystem;

fs::path MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "bake_test_XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and creates the folder, so the pattern has to be a
    // writable string and holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    return pattern;
}

std::string ReadFile(const fs::path& file) {
    // Binary mode keeps image and sound bytes unchanged. A file that cannot be opened reads as an
    // empty string, with no error.
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Replaces the first `from` in a file of the folder; fails the test when the text is not there.
void Edit(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadFile(file);
    const std::size_t at = text.find(from);
    // This returns from Edit alone, before replace could throw on npos; the calling test goes on
    // with the unedited copy.
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    WriteFile(file, text.replace(at, from.size(), to));
}

struct CheckResult {
    int problems;
    std::string report;
};

CheckResult Check(const fs::path& folder) {
    std::ostringstream out;
    const int problems = bake::AssetChecker(folder).Run(out);
    return {problems, out.str()};
}

// One bake shared by all cases; cases that damage assets work on copies of it.
class BakeTest : public ::testing::Test {
  protected:
    // Runs once, before the first case and without a fixture object, hence the static folder;
    // cases must leave it unchanged, since later ones read it.
    static void SetUpTestSuite() {
        baked_ = MakeTempFolder();
        bake::Baker(baked_).Run();
    }
    static void TearDownTestSuite() { fs::remove_all(baked_); }

    void TearDown() override {
        // Each case gets its own fixture object, so the list holds just that case's folders; this
        // runs after a failed assertion too.
        for (const fs::path& folder : scratch_) {
            fs::remove_all(folder);
        }
    }

    fs::path CopyOfBake() {
        const fs::path copy = MakeTempFolder();
        fs::copy(baked_, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        scratch_.push_back(copy);
        return copy;
    }

    static fs::path baked_;
    std::vector<fs::path> scratch_;
};

fs::path BakeTest::baked_;

TEST_F(BakeTest, FreshBakePassesTheCheck) {
    const CheckResult result = Check(baked_);
    EXPECT_EQ(result.problems, 0) << result.report;
    EXPECT_NE(result.report.find("assets OK: 8 atlases"), std::string::npos) << result.report;
}

TEST_F(BakeTest, BakingAgainGivesTheSameBytes) {
    const fs::path again = MakeTempFolder();
    // Listed before baking, so the folder is removed even if Run throws.
    scratch_.push_back(again);
    bake::Baker(again).Run();
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(baked_)) {
        if (entry.is_regular_file()) {
            const fs::path relative = fs::relative(entry.path(), baked_);
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole binary files.
            EXPECT_TRUE(ReadFile(entry.path()) == ReadFile(again / relative)) << relative << " differs";
            ++files;
        }
    }
    // The loop above visits the first bake's files, so a surplus file in the second shows up just
    // in this count.
    int filesAgain = 0;
    for (const auto& entry : fs::recursive_directory_iterator(again)) {
        filesAgain += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(files, filesAgain);
}

// Each kind of damage must be reported by a line that names it.
TEST_F(BakeTest, CheckReportsDamage) {
    struct Damage {
        const char* what;
        std::function<void(const fs::path&)> apply;
        const char* expected;
    };
    // Renaming a key rather than cutting it out keeps the JSON readable, so the report is about
    // the missing name and not the syntax; the last entry breaks the syntax on purpose.
    const Damage damages[] = {
        {"a tile missing",
         [](const fs::path& d) { Edit(d / "atlases/tiles.json", "\"tile7\"", "\"tileSeven\""); },
         "no atlas has the region tile7"},
        {"a digit missing",
         [](const fs::path& d) { Edit(d / "atlases/digits.json", "\"GemNum4\"", "\"GemNumFour\""); },
         "no atlas has the region GemNum4"},
        {"a region past the edge",
         [](const fs::path& d) { Edit(d / "atlases/tiles.json", "\"w\": 112", "\"w\": 4000"); },
         "lies outside"},
        {"regions touching",
         [](const fs::path& d) {
             // Gives the second region listed the x of the first: with x 2 and x 130, both end up
             // at 2. The expected report follows only if their y ranges are close as well.
             const std::string text = ReadFile(d / "atlases/tiles.json");
             const std::size_t first = text.find("\"x\": ");
             const std::size_t second = text.find("\"x\": ", first + 1);
             const std::string firstX = text.substr(first, text.find(',', first) - first);
             const std::string secondX = text.substr(second, text.find(',', second) - second);
             std::string changed = text;
             WriteFile(d / "atlases/tiles.json", changed.replace(second, secondX.size(), firstX));
         },
         "px to"},
        {"a broken image", [](const fs::path& d) { WriteFile(d / "atlases/ui.png", "not a picture"); },
         "atlases/ui.png"},
        {"a glyph missing", [](const fs::path& d) { Edit(d / "fonts/font2.json", "\"?\": ", "\"~\": "); },
         "fonts/font2.json glyph '?': missing"},
        {"a glyph without its region",
         [](const fs::path& d) {
             Edit(d / "fonts/font1.json", "\"region\": \"font1_B\"", "\"region\": \"font1_b\"");
         },
         "region font1_b is not in atlas fonts"},
        {"a cut-off sound",
         [](const fs::path& d) {
             // The header still states the full size: a 1000-byte file says 992 bytes follow the
             // first 8, but after the cut just 492 do.
             const std::string wav = ReadFile(d / "sounds/hint.wav");
             WriteFile(d / "sounds/hint.wav", wav.substr(0, wav.size() / 2));
         },
         "sounds/hint.wav: RIFF size does not match"},
        {"a wrong length",
         [](const fs::path& d) { Edit(d / "manifest.json", "\"length\": 0.3}", "\"length\": 0.4}"); },
         "manifest.json sound 10: length"},
        {"a sound id missing",
         [](const fs::path& d) { Edit(d / "manifest.json", "\"id\": 13", "\"id\": 12"); },
         "no sound with id 13"},
        {"a broken manifest",
         [](const fs::path& d) { Edit(d / "manifest.json", "\"version\": 1,", "\"version\": 1"); },
         "manifest.json: JSON expected '}'"},
    };
    for (const Damage& damage : damages) {
        const fs::path copy = CopyOfBake();
        damage.apply(copy);
        const CheckResult result = Check(copy);
        // No exact count, as one damage can cause several problems; the search below looks for the
        // one that matters.
        EXPECT_GT(result.problems, 0) << damage.what;
        EXPECT_NE(result.report.find(damage.expected), std::string::npos)
            << damage.what << ": expected \"" << damage.expected << "\" in\n"
            << result.report;
    }
}

// The desktop icon and the promoted app's icon sit outside the manifest, so the checker looks at them
// on their own.
TEST_F(BakeTest, CheckReportsAMissingOrMisshapenIcon) {
    const fs::path baked = baked_;
    const std::pair<std::function<void(const fs::path&)>, const char*> damages[] = {
        {[](const fs::path& d) { fs::remove(d / "icon.png"); }, "icon.png: file not found"},
        {[baked](const fs::path& d) {
             // A readable picture gets past loading, so the report has to come from the shape
             // check. The target exists, and copy_file would fail without the overwrite option.
             fs::copy_file(baked / "atlases/digits.png", d / "icon.png",
                           fs::copy_options::overwrite_existing);
         },
         "icon.png: not a 256 x 256 picture with an alpha channel"},
        {[](const fs::path& d) { fs::remove(d / "promo/hopgarden.png"); },
         "promo/hopgarden.png: file not found"},
        {[baked](const fs::path& d) {
             fs::copy_file(baked / "icon.png", d / "promo/hopgarden.png",
                           fs::copy_options::overwrite_existing);
         },
         "promo/hopgarden.png: not a 128 x 128 picture with an alpha channel"},
    };
    for (const auto& [apply, expected] : damages) {
        const fs::path copy = CopyOfBake();
        apply(copy);
        const CheckResult result = Check(copy);
        // Exactly one, so a damaged icon must not set off other checks.
        EXPECT_EQ(result.problems, 1) << result.report;
        EXPECT_NE(result.report.find(expected), std::string::npos) << result.report;
    }
}

}  // namespace
