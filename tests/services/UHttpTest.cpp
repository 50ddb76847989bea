/*
 * Tests how UHttp reads pictures and texts from a server, from the cache folder and from the
 * pictures the game holds. Each test starts a read on a node of its own with a Listener beside it,
 * then runs frames until an event arrives or the frames run out. It then compares the events, the
 * texture name, the server's request count and the files on disk. Cache writes happen off the
 * frame, so checks of the files on disk may first have to drain the background work.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/events/Event.h"
#include "core/events/EventData.h"
#include "core/events/EventHandlerFunction.h"
#include "engine/base/RgbaImage.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PngCodec.h"
#include "engine/render/PictureStore.h"
#include "engine/scene/Node.h"
#include "pages/RunState.h"
#include "services/UHttp.h"
#include "tests/services/IconServer.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Norvane::Core::Events::DataEventHandlerFunction;
using Norvane::Core::Events::Event;
using Norvane::Core::Events::EventData;
using Norvane::Core::Events::EventHandlerFunction;

// Listens to one read and keeps what it reported.
class Listener final : public engine::Behaviour {
  public:
    // The text stays unset when the event carries no EventData, so a test can tell a missing
    // payload from an empty text.
    void Completed(Event& event) {
        ++completed;
        if (const auto data = event.data().AsObject<EventData>()) {
            text = data->data.AsString();
        }
    }
    void Failed() { ++failed; }
    // Zero means that the read has not reported yet, which is what RunUntilReported polls for.
    int events() const { return completed + failed; }

    int completed = 0;
    int failed = 0;
    std::optional<std::string> text;
};

engine::RgbaImage Picture(std::uint32_t width, std::uint32_t height) {
    // Four bytes a pixel; the width is widened first so that the product is not computed in 32
    // bits.
    engine::RgbaImage image{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        // The bytes vary so that a shifted or damaged picture does not compare equal: byte 1 is
        // 37, and byte 7 is 259 % 251 = 8.
        image.pixels[i] = static_cast<std::uint8_t>(i * 37 % 251);
    }
    return image;
}

class UHttpTest : public ::testing::Test {
  protected:
    UHttpTest() {
        RunState::Reset();
        // UHttp finds the cache through this static pointer. Setting it for each test also undoes
        // the null that the last test leaves there.
        UHttp::LocalData = &data;
    }
    ~UHttpTest() override { RunState::Reset(); }

    // Both pointers refer to components on a node of the scene and own nothing, so they are of use
    // only while the world lives.
    struct Read {
        UHttp* http;
        Listener* listener;
    };
    Read Start(const std::string& name, int type, bool check, bool isResources, const std::string& path,
               engine::HttpSettings settings = {}) {
        engine::Node& node = world.scene.CreateNode("reader");
        auto& listener = node.AddComponent<Listener>();
        UHttp& http = UHttp::Create(node);
        http.settings = settings;
        // Both listeners are attached before Read is called, so that no report can come too early
        // to be counted.
        http.addEventListener(UHttp::EVENT_HTTP_LOCDCOMPLTE,
                              DataEventHandlerFunction::Of<&Listener::Completed>(listener));
        http.addEventListener(UHttp::EVENT_HTTP_ERROR, EventHandlerFunction::Of<&Listener::Failed>(listener));
        http.Read(name, type, check, isResources, path);
        return {&http, &listener};
    }
    // Frames, with a short real pause between them, until the read reported or the frames ran out.
    void RunUntilReported(const Listener& listener, int maxFrames = 3000) {
        // The full run sleeps at least 3000 * 2 ms = 6 s, which bounds how long a timeout under
        // test may be.
        for (int frame = 0; frame < maxFrames && listener.events() == 0; ++frame) {
            world.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Two more frames let a surplus event arrive, so a check for exactly one event would
        // notice it.
        world.Frames(2);
    }
    // Every file under the data folder but the cache folder itself, once the writes off the frame landed.
    std::vector<std::string> FilesWritten() const {
        // Without the drain, an empty list could merely mean that a pending write had not landed.
        EXPECT_TRUE(data.background().Drain(std::chrono::seconds(10)));
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            if (entry.path() != data.cache()) {
                files.push_back(entry.path().lexically_relative(folder.path()).string());
            }
        }
        return files;
    }

    // The order matters: the data folder is built on the temporary folder's path, and destruction
    // runs backwards, so the world with its readers goes first and the temporary folder last.
    TempFolder folder;
    engine::DataFolder data{folder.path()};
    IconServer server;
    HeadlessWorld world;
};

TEST_F(UHttpTest, TheFirstIconRequestDownloadsAndSavesTheSecondReadsTheCache) {
    const engine::RgbaImage icon = Picture(8, 6);
    server.Serve("icon.png", *engine::PngCodec::Encode(icon));

    const Read first = Start("icon.png", UHttp::image, true, false, server.IconFolder());
    // Read only starts the work; the report comes in a later frame.
    EXPECT_EQ(first.listener->events(), 0);
    RunUntilReported(*first.listener);
    ASSERT_EQ(first.listener->completed, 1);
    EXPECT_EQ(first.listener->failed, 0);
    EXPECT_EQ(server.requests(), 1);
    // The picture is kept under the file name without its extension, and GetTexture returns that
    // name, not the pixels.
    EXPECT_EQ(first.http->GetTexture(), "icon");
    const engine::PictureStore::Picture* kept = world.scene.pictures().Find("icon");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->image.pixels, icon.pixels);
    // The cache holds the picture written anew, which decodes to the same pixels.
    const std::optional<std::string> saved = data.Read("icon.png");
    ASSERT_TRUE(saved);
    EXPECT_EQ(engine::PngCodec::Decode(*saved)->pixels, icon.pixels);

    const Read second = Start("icon.png", UHttp::image, true, false, server.IconFolder());
    RunUntilReported(*second.listener);
    EXPECT_EQ(second.listener->completed, 1);
    EXPECT_EQ(second.http->GetTexture(), "icon");
    // The count is still 1, which shows that the second read was answered without the server.
    EXPECT_EQ(server.requests(), 1);

    second.http->Dispose();
    EXPECT_EQ(second.http->GetTexture(), "");
}

TEST_F(UHttpTest, AHostileNameFailsWithNothingSentOrWritten) {
    server.Serve("x", "whatever");
    // The names cover parent and absolute paths, a subfolder, an embedded null, excessive length,
    // a leading dot and no name at all. The length 7 keeps the string from ending at its null
    // character.
    for (const std::string& name :
         {std::string("../x"), std::string("/etc/passwd"), std::string("a/b"), std::string("a\0b.png", 7),
          std::string(200, 'n') + ".png", std::string(".hidden.png"), std::string("")}) {
        SCOPED_TRACE(name);
        const Read read = Start(name, UHttp::image, true, false, server.IconFolder());
        // Even a name refused outright is reported from a later frame, not from inside Read.
        EXPECT_EQ(read.listener->events(), 0);
        RunUntilReported(*read.listener);
        EXPECT_EQ(read.listener->failed, 1);
        EXPECT_EQ(read.listener->completed, 0);
    }
    // A remote address may only be http or https, whatever the name.
    const Read local = Start("passwd", UHttp::image, true, false, "file:///etc/");
    RunUntilReported(*local.listener);
    EXPECT_EQ(local.listener->failed, 1);
    EXPECT_EQ(server.requests(), 0);
    EXPECT_TRUE(FilesWritten().empty());
}

TEST_F(UHttpTest, ADownloadThatIsNoUsablePictureFailsWithNothingWritten) {
    const std::string heavy = *engine::PngCodec::Encode(Picture(32, 32));
    engine::HttpSettings capped;
    // One byte below the size of the picture, so an otherwise good PNG fails by the smallest
    // excess.
    capped.maxImageBytes = heavy.size() - 1;
    struct Case {
        const char* name;
        std::string body;
        engine::HttpSettings settings;
    };
    for (const Case& c : {Case{"text.png", "not a picture at all", {}},
                          Case{"cut.png", engine::PngCodec::Encode(Picture(8, 8))->substr(0, 60), {}},
                          Case{"wide.png", *engine::PngCodec::Encode(Picture(2000, 1)), {}},
                          Case{"heavy.png", heavy, capped}}) {
        SCOPED_TRACE(c.name);
        server.Serve(c.name, c.body);
        const Read read = Start(c.name, UHttp::image, true, false, server.IconFolder(), c.settings);
        RunUntilReported(*read.listener);
        EXPECT_EQ(read.listener->failed, 1);
        EXPECT_EQ(read.http->GetTexture(), "");
    }
    EXPECT_TRUE(FilesWritten().empty());
}

TEST_F(UHttpTest, AStalledServerFailsByTimeout) {
    server.Stall("slow.png");
    engine::HttpSettings quick;
    // Both limits, 1 s and 3 s, end within the 6 s or more that RunUntilReported allows; longer
    // ones could let the frames run out before the failure is reported.
    quick.stallSeconds = 1;
    quick.imageTimeoutMs = 3000;
    const Read read = Start("slow.png", UHttp::image, true, false, server.IconFolder(), quick);
    RunUntilReported(*read.listener);
    EXPECT_EQ(read.listener->failed, 1);
    EXPECT_TRUE(FilesWritten().empty());
}

TEST_F(UHttpTest, GetFileNameByType) {
    struct Case {
        std::string name;
        int type;
        std::optional<std::string> expected;
    };
    for (const Case& c :
         {Case{"icon.png", 1, "icon"}, Case{"a.b.png", 1, "a.b"}, Case{"plain", 1, "plain"},
          Case{"x/y/z.json", 2, "z.json"}, Case{"plain", 2, "plain"}, Case{"http://h/a/", 2, ""},
          Case{"icon.png", 3, std::nullopt}, Case{"icon.png", 0, std::nullopt}}) {
        EXPECT_EQ(UHttp::GetFileName(c.name, c.type), c.expected) << c.name << " " << c.type;
    }
}

TEST_F(UHttpTest, TextsAreSavedWithALineBreakAndReadBackWithIt) {
    server.Serve("config.json", R"({"a":1})");
    const Read download = Start("config.json", UHttp::json, false, false, server.IconFolder());
    RunUntilReported(*download.listener);
    ASSERT_EQ(download.listener->completed, 1);
    // The event of a download carries the text as served; the added line break shows only in the
    // file and in later reads from the cache.
    EXPECT_EQ(download.listener->text, R"({"a":1})");
    EXPECT_EQ(data.Read("config.json"), std::optional<std::string>("{\"a\":1}\n"));

    ASSERT_TRUE(
        Start("unused", UHttp::json, false, false, "").http->SaveTxtToLocal("notes.json", "two\nrows"));
    // The cache is read from the file, which is written off the frame.
    ASSERT_TRUE(data.background().Drain(std::chrono::seconds(10)));
    // Without the check a text is read from the cache when no address is given; with it, from the cache
    // when the file is there.
    for (const bool check : {false, true}) {
        const Read cached = Start("notes.json", UHttp::json, check, false, check ? server.IconFolder() : "");
        RunUntilReported(*cached.listener);
        EXPECT_EQ(cached.listener->text, std::optional<std::string>("two\nrows\n")) << check;
    }
    // The one request is the first download. The checked read had the server's address as well,
    // yet took the file from the cache.
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(UHttpTest, AnImageWithoutCheckOrResourcesDoesNothing) {
    server.Serve("icon.png", *engine::PngCodec::Encode(Picture(2, 2)));
    const Read read = Start("icon.png", UHttp::image, false, false, server.IconFolder());
    // No event is expected, so the loop runs to its limit; a small one keeps the test short.
    RunUntilReported(*read.listener, 120);
    EXPECT_EQ(read.listener->events(), 0);
    EXPECT_EQ(server.requests(), 0);
    // Nor does any other type.
    const Read other = Start("icon.png", 7, true, false, server.IconFolder());
    RunUntilReported(*other.listener, 60);
    EXPECT_EQ(other.listener->events(), 0);
}

TEST_F(UHttpTest, ResourcesArePicturesTheGameHoldsAndNoTexts) {
    // Stored without an extension, because the read of "badge.png" looks for "badge".
    ASSERT_TRUE(world.scene.pictures().Put("badge", Picture(2, 2)));
    const Read held = Start("badge.png", UHttp::image, true, true, "");
    const Read missing = Start("none.png", UHttp::image, true, true, "");
    const Read text = Start("levels.txt", UHttp::json, true, true, "");
    // All three reads share the same frames, so waiting for the one started last serves the other
    // two as well.
    RunUntilReported(*text.listener);
    EXPECT_EQ(held.listener->completed, 1);
    EXPECT_EQ(held.http->GetTexture(), "badge");
    // A picture the game does not hold still completes, and only the empty texture name tells it
    // from a found one.
    EXPECT_EQ(missing.listener->completed, 1);
    EXPECT_EQ(missing.http->GetTexture(), "");
    EXPECT_EQ(text.listener->failed, 1);
}

TEST_F(UHttpTest, WithoutACacheFolderReadsFailAndNothingIsSaved) {
    // Only UHttp loses the folder; the fixture's own data object lives on, so FilesWritten can
    // still look for stray files.
    UHttp::LocalData = nullptr;
    server.Serve("icon.png", *engine::PngCodec::Encode(Picture(2, 2)));
    const Read cached = Start("notes.json", UHttp::json, false, false, "");
    RunUntilReported(*cached.listener);
    EXPECT_EQ(cached.listener->failed, 1);
    EXPECT_TRUE(UHttp::GetLocalDataPath().empty());
    EXPECT_FALSE(cached.http->SaveTxtToLocal("notes.json", "x"));
    EXPECT_TRUE(FilesWritten().empty());
}

}  // namespace
