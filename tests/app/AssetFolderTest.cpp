/*
 * Checks where AssetFolder::Find looks for the assets: first the folder reached from the
 * executable, if it holds a manifest file, then the build tree. The fixture lays out a temporary
 * installation with an executable and a build tree but no installed assets, and each of its tests
 * adds what its case needs. A separate test checks the path reported for the running program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AssetFolder.h"
#include "engine/base/Log.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// An installation laid out as `cmake --install` lays it out: bin/twinpaws beside share/.
class AssetFolderTest : public ::testing::Test {
  protected:
    AssetFolderTest() {
        fs::create_directories(prefix() / "bin");
        std::ofstream(executable()) << "game";
        fs::create_directories(buildTree);
    }

    const fs::path& prefix() const { return folder.path(); }
    fs::path executable() const { return prefix() / "bin" / "twinpaws"; }
    fs::path installed() const { return prefix() / "share" / "twinpaws" / "assets"; }

    // Must stay above buildTree, whose initializer calls folder.path(): members are initialized in
    // the order of their declaration.
    TempFolder folder;
    const fs::path buildTree = folder.path() / "source" / "assets";
    const fs::path fromExecutable = "../share/twinpaws/assets";
    engine::CaptureLog log;
};

TEST_F(AssetFolderTest, TheInstalledFolderBesideTheExecutableComesFirst) {
    fs::create_directories(installed());
    std::ofstream(installed() / "manifest.json") << "{}";
    // Paths compare by their text, not by the file they reach, so the result must have its bin/..
    // part resolved to equal installed().
    EXPECT_EQ(AssetFolder::Find(executable(), fromExecutable, buildTree), installed());
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"twinpaws: assets from the installation, " + installed().string()});
}

// An installed folder without its manifest is not one; nor is a manifest that is a folder.
TEST_F(AssetFolderTest, WithoutAnInstalledManifestTheBuildTreeIsUsed) {
    for (const bool manifestIsFolder : {false, true}) {
        SCOPED_TRACE(manifestIsFolder);
        // The second round reuses the folder left by the first and puts a directory named
        // manifest.json in it, so a check for mere existence would accept it and fail the test.
        fs::create_directories(manifestIsFolder ? installed() / "manifest.json" : installed());
        log.Clear();
        EXPECT_EQ(AssetFolder::Find(executable(), fromExecutable, buildTree), buildTree);
        EXPECT_EQ(log.Texts(),
                  std::vector<std::string>{"twinpaws: assets from the build tree, " + buildTree.string()});
    }
}

TEST_F(AssetFolderTest, AnUnknownExecutableFallsBackToTheBuildTree) {
    EXPECT_EQ(AssetFolder::Find(fs::path(), fromExecutable, buildTree), buildTree);
}

TEST(AssetFolderRunningTest, TheRunningExecutableIsThisTestProgram) {
    const fs::path executable = AssetFolder::RunningExecutable();
    EXPECT_TRUE(executable.is_absolute()) << executable;
    // On Linux this link names the running process's program; equivalent compares the files
    // themselves, so the two spellings may differ.
    EXPECT_TRUE(fs::equivalent(executable, "/proc/self/exe")) << executable;
}

}  // namespace
