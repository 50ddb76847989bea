/*
 * Runs an HttpClient against a local test server and a headless scene, and checks what reaches its
 * callbacks and the log. A test makes requests on behalf of an Owner component, each with a
 * callback from Keep that fills an Outcome, then runs frames until the outcomes are filled and
 * inspects them. The client is itself a component in that world, so deliveries come out of the
 * frames the test runs. The fixture's frame counter stamps each delivery, which lets tests tell a
 * later frame from the current one and a patient client from a blocking one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/JsonReader.h"
#include "engine/scene/Node.h"
#include "tests/engine/platform/TestServer.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::HttpClient;
using engine::HttpKind;
using engine::HttpResult;
using engine::HttpSettings;

// Owns requests; it can also make one from its own Update, inside a frame, before the client's Update.
class Owner final : public engine::Behaviour {
  public:
    std::function<void()> nextUpdate;

  protected:
    void Update() override {
        // The function is moved out of the member before it is called, so it runs once, may set a
        // new nextUpdate for a later frame, and is not stored in the component whose node it may
        // destroy.
        if (nextUpdate) {
            std::exchange(nextUpdate, nullptr)();
        }
    }
};

// What one request delivered, and in which frame.
struct Outcome {
    std::optional<HttpResult> result;
    // A count rather than a flag, so that a callback run twice is noticed.
    int deliveries = 0;
    // Stays 0 until delivery; the first frame a test runs is number 1.
    int frame = 0;
};

class HttpClientTest : public ::testing::Test {
  protected:
    static constexpr int kMaxFrames = 3000;

    // Members are destroyed in reverse order: the world, with the clients in it, goes before the
    // server and the folder those clients use.
    TempFolder folder;
    TestServer server;
    HeadlessWorld world;
    // Exists before a test body adds a client, so its Update comes ahead of the client's within a
    // frame. The cache test relies on that order.
    Owner& owner = world.scene.CreateNode("owner").AddComponent<Owner>();

    HttpClient& Client(HttpSettings settings = {}) { return CacheClient(folder.path(), settings); }
    HttpClient& CacheClient(const std::filesystem::path& cache, HttpSettings settings = {}) {
        return world.scene.CreateNode("services").AddComponent<HttpClient>(settings, cache);
    }

    // The callback holds a reference to the outcome and to the fixture, so the outcome must stay
    // at its address until the request is delivered or cancelled.
    engine::HttpCallback Keep(Outcome& outcome) {
        return [this, &outcome](const HttpResult& result) {
            outcome.result = result;
            ++outcome.deliveries;
            outcome.frame = frames;
        };
    }

    // Runs frames, with a short real pause between them so the transfers make progress, until every
    // outcome has arrived; returns the frames run.
    int RunUntilDelivered(const std::vector<const Outcome*>& outcomes) {
        // Running out of frames is not reported here: the return value is then kMaxFrames and the
        // caller's own checks on the outcomes fail. At 2 ms or more a frame, 3000 frames give the
        // transfers at least 6 seconds.
        const int start = frames;
        while (frames - start < kMaxFrames) {
            RunFrame();
            // Checked after the frame, so at least one frame runs even if all outcomes have
            // already arrived.
            if (std::all_of(outcomes.begin(), outcomes.end(),
                            [](const Outcome* o) { return o->deliveries > 0; })) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return frames - start;
    }

    void RunFrame() {
        // Counted before the frame runs, so a callback delivered inside it records this frame's
        // number and not the previous one.
        ++frames;
        world.Frames(1);
    }

    int frames = 0;
};

TEST_F(HttpClientTest, ATextAndAFormReplyArriveOnceInALaterFrame) {
    HttpClient& http = Client();
    Outcome text;
    Outcome form;
    Outcome mixedCase;
    http.GetText(server.Url("/text"), owner, Keep(text));
    // Cutting four characters drops "http" from the URL and keeps "://" and the rest, so only the
    // case of the scheme differs from the plain request.
    http.GetText("HtTp" + server.Url("/text").substr(4), owner, Keep(mixedCase));
    // The values hold characters that would break a form body if sent raw: "&" and "=" would split
    // fields, and "+" would be read as a space. The server's reply gives the content type and then
    // the body, so the check below sees the escapes: "a b&c=d/" becomes a%20b%26c%3Dd%2F, and the
    // two UTF-8 bytes of the last letter become %C3%A9.
    http.PostForm(server.Url("/form"), {{"name", "a b&c=d/\xc3\xa9"}, {"k&y", "+%"}, {"empty", ""}}, owner,
                  Keep(form));
    // Making a request must not call back from inside the call, however fast the server is.
    EXPECT_EQ(text.deliveries, 0);
    RunUntilDelivered({&text, &form, &mixedCase});
    // One frame more than needed, in which a second delivery of the same reply would show up.
    RunFrame();

    ASSERT_EQ(text.deliveries, 1);
    ASSERT_EQ(mixedCase.deliveries, 1);
    EXPECT_TRUE(mixedCase.result->ok);
    EXPECT_EQ(mixedCase.result->body, "hello");
    EXPECT_TRUE(text.result->ok);
    EXPECT_EQ(text.result->status, 200);
    EXPECT_EQ(text.result->body, "hello");
    ASSERT_EQ(form.deliveries, 1);
    EXPECT_TRUE(form.result->ok);
    EXPECT_EQ(form.result->body,
              "application/x-www-form-urlencoded\nname=a%20b%26c%3Dd%2F%C3%A9&k%26y=%2B%25&empty=");
    EXPECT_EQ(http.pendingCount(), 0u);
    EXPECT_TRUE(world.log.Lines().empty());
}

// Each case pairs a URL with the status, body and part of the error it must give. Status 0 means
// no HTTP reply came at all, while a transfer that fails after its headers keeps the status it
// got, such as 200 for the reply cut short.
TEST_F(HttpClientTest, FailedTransfersReportWhyAndCarryNoPartialBody) {
    RefusingPort refusing;
    CutShortServer cutShort;
    const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/text";
    struct Case {
        const char* name;
        std::string url;
        long status;
        std::string body;
        std::string error;
    };
    const Case cases[] = {
        {"not found", server.Url("/missing"), 404, "", "HTTP status 404"},
        {"not found, scheme in capitals", "HTTP" + server.Url("/missing").substr(4), 404, "",
         "HTTP status 404"},
        {"cut short of its length", cutShort.Url(), 200, "", "transfer closed"},
        {"redirect not followed", server.Url("/redirect"), 302, "", "HTTP status 302"},
        {"connection refused", refusedUrl, 0, "", "Failed to connect"},
        {"over the cap with a length", server.Url("/large"), 200, "", "reply larger than 65536 bytes"},
        {"over the cap without a length", server.Url("/large-chunked"), 200, "",
         "reply larger than 65536 bytes"},
        {"a local file", "file:///etc/hostname", 0, "", "scheme \"file\" is not http or https"},
        {"another protocol", "FTP://127.0.0.1:" + std::to_string(refusing.port()) + "/", 0, "",
         "scheme \"ftp\" is not http or https"},
        {"no scheme", "127.0.0.1/text", 0, "", "malformed URL"},
    };
    HttpClient& http = Client();
    // Sized once and never grown: the callbacks and the waited list hold addresses of its
    // elements, which a reallocation would leave dangling.
    std::vector<Outcome> outcomes(std::size(cases));
    std::vector<const Outcome*> waited;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        http.GetText(cases[i].url, owner, Keep(outcomes[i]));
        waited.push_back(&outcomes[i]);
    }
    RunUntilDelivered(waited);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(outcomes[i].result);
        const HttpResult& result = *outcomes[i].result;
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.status, cases[i].status);
        EXPECT_EQ(result.body, cases[i].body);
        // Only a part of the message is compared, because the transport's own wording may carry
        // more detail.
        EXPECT_NE(result.error.find(cases[i].error), std::string::npos) << result.error;
    }
    // One line per refused URL and per transport failure, none for a plain HTTP status.
    EXPECT_EQ(world.log.Lines().size(), 7u);
}

TEST_F(HttpClientTest, ImagesHaveTheirOwnSizeCap) {
    HttpSettings settings;
    // The reply is 65537 bytes, one more than a text reply may have, so it passes only if the
    // image cap of 70000 is the one applied.
    settings.maxImageBytes = 70000;
    HttpClient& http = Client(settings);
    Outcome image;
    http.GetImage(server.Url("/large"), owner, Keep(image));
    RunUntilDelivered({&image});
    ASSERT_TRUE(image.result);
    EXPECT_TRUE(image.result->ok);
    EXPECT_EQ(image.result->body.size(), 64u * 1024 + 1);

    settings.maxImageBytes = 1000;
    HttpClient& small = Client(settings);
    Outcome refused;
    // The chunked reply announces no length, so the cap has to be enforced on the bytes as they
    // come in.
    small.GetImage(server.Url("/large-chunked"), owner, Keep(refused));
    RunUntilDelivered({&refused});
    ASSERT_TRUE(refused.result);
    EXPECT_EQ(refused.result->error, "reply larger than 1000 bytes");
}

// Frames keep coming while servers drip, stall or never answer: each request ends by its own limit
// after well over a few dozen frames, which could not happen if a frame waited on the network.
TEST_F(HttpClientTest, SlowAndDeadServersNeverHoldUpAFrame) {
    HttpSettings quick;
    // A limit on the whole transfer: it ends the drip too, although bytes keep arriving there.
    quick.textTimeoutMs = 800;
    HttpSettings stallOnly;
    // A limit on speed instead: under 100 bytes a second for one second ends the transfer. It has
    // a client of its own so that the short total timeout cannot end the stalled request first.
    stallOnly.stallSeconds = 1;
    stallOnly.stallBytesPerSecond = 100;
    HttpClient& timed = Client(quick);
    HttpClient& stalled = Client(stallOnly);
    Outcome hang;
    Outcome drip;
    Outcome stall;
    timed.GetText(server.Url("/hang"), owner, Keep(hang));
    timed.GetText(server.Url("/drip"), owner, Keep(drip));
    stalled.GetText(server.Url("/stall"), owner, Keep(stall));
    RunUntilDelivered({&hang, &drip, &stall});

    for (const Outcome* outcome : {&hang, &drip, &stall}) {
        ASSERT_TRUE(outcome->result) << (outcome == &hang ? "hang" : outcome == &drip ? "drip" : "stall");
        EXPECT_FALSE(outcome->result->ok);
        EXPECT_TRUE(outcome->result->body.empty());
        // Forty frames within the 800 ms timeout allow 20 ms for each, ten times the pause between
        // frames, so a slow machine still passes but a frame that waited for the network would
        // not.
        EXPECT_GT(outcome->frame, 40);
    }
    EXPECT_NE(hang.result->error.find("timed out"), std::string::npos) << hang.result->error;
    EXPECT_NE(drip.result->error.find("timed out"), std::string::npos) << drip.result->error;
    EXPECT_NE(stall.result->error.find("too slow"), std::string::npos) << stall.result->error;
}

TEST_F(HttpClientTest, ARequestWhoseOwnerIsDestroyedIsCancelled) {
    HttpClient& http = Client();
    Owner& leaving = world.scene.CreateNode("leaving").AddComponent<Owner>();
    Outcome abandoned;
    Outcome kept;
    http.GetText(server.Url("/hang"), leaving, Keep(abandoned));
    http.GetText(server.Url("/text"), owner, Keep(kept));
    // Gives the client a frame with the request in hand before its owner goes, so that a request
    // under way is cancelled and not just one still queued.
    RunFrame();
    // The reference to the leaving owner must not be used after the next frame.
    leaving.node().Destroy();
    RunUntilDelivered({&kept});
    RunFrame();
    // The hanging request would still be counted here if it had only lost its callback; the other
    // request on the same client is unaffected.
    EXPECT_EQ(http.pendingCount(), 0u);
    EXPECT_EQ(abandoned.deliveries, 0);
    EXPECT_EQ(kept.deliveries, 1);
}

TEST_F(HttpClientTest, CacheFilesAreReadByCheckedNameInALaterFrame) {
    // The length is given because the text has NUL bytes in it, at which a plain C string would
    // end: 8 signature bytes, 2 NULs and 6 letters make 16.
    const std::string png("\x89PNG\r\n\x1a\n\0\0binary", 16);
    // The space, "#" and "%41" all have a meaning in URLs, so a path pasted into one without
    // escaping would name another folder.
    const std::filesystem::path cache = folder.path() / "cache dir #1 %41";
    std::filesystem::create_directory(cache);
    ASSERT_TRUE(engine::AtomicFile::Write(cache / "icon.png", png));
    // The folder is passed as a relative path, which the client has to resolve correctly as well.
    HttpClient& http = CacheClient(std::filesystem::relative(cache, std::filesystem::current_path()));
    Outcome cached;
    Outcome missing;
    Outcome hostile;
    owner.nextUpdate = [&] {
        http.ReadCacheFile("icon.png", HttpKind::Image, owner, Keep(cached));
        http.ReadCacheFile("absent.png", HttpKind::Image, owner, Keep(missing));
        http.ReadCacheFile("../icon.png", HttpKind::Image, owner, Keep(hostile));
    };
    RunFrame();  // the requests are made in this frame, before the client's own Update runs in it
    // The client's Update has already run in this frame, after the requests were made, and must
    // have left them for the next one.
    EXPECT_EQ(cached.deliveries + missing.deliveries + hostile.deliveries, 0);
    RunFrame();

    ASSERT_EQ(cached.deliveries, 1);
    EXPECT_TRUE(cached.result->ok);
    EXPECT_EQ(cached.result->body, png);
    EXPECT_EQ(cached.frame, 2);
    ASSERT_EQ(missing.deliveries, 1);
    EXPECT_FALSE(missing.result->ok);
    ASSERT_EQ(hostile.deliveries, 1);
    EXPECT_FALSE(hostile.result->ok);
    // An absent file is an ordinary miss and is not logged; a name that leads out of the folder
    // is.
    EXPECT_EQ(world.log.Texts(), std::vector<std::string>{"refused file name \"../icon.png\""});
}

TEST_F(HttpClientTest, CacheReadsRefuseWhatIsNotARegularFileWithinTheCap) {
    // Exactly as long as the cap set below, so a file with this content is the largest that is
    // still accepted.
    const std::string atLimit(1000, 'i');
    const std::vector<HostileFile> rows = MakeHostileFiles(folder.path(), atLimit);
    HttpSettings settings;
    settings.maxImageBytes = atLimit.size();
    HttpClient& http = Client(settings);
    std::vector<Outcome> outcomes(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        world.log.Clear();
        http.ReadCacheFile(rows[i].name, HttpKind::Image, owner, Keep(outcomes[i]));
        // The log is checked before any frame runs: the line for a refused file is written during
        // the call, and only the delivery waits.
        ExpectLoggedAsRow(world.log.Texts(), rows[i]);
    }
    RunFrame();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        ASSERT_EQ(outcomes[i].deliveries, 1);
        EXPECT_EQ(outcomes[i].result->ok, rows[i].accepted);
        EXPECT_EQ(outcomes[i].result->body, rows[i].accepted ? atLimit : "");
    }
}

TEST_F(HttpClientTest, ACacheReadWhoseOwnerIsDestroyedIsNeverHandedOver) {
    ASSERT_TRUE(engine::AtomicFile::Write(folder.path() / "icon.png", "png"));
    HttpClient& http = Client();
    Owner& leaving = world.scene.CreateNode("leaving").AddComponent<Owner>();
    Outcome abandoned;
    leaving.nextUpdate = [&] {
        http.ReadCacheFile("icon.png", HttpKind::Image, leaving, Keep(abandoned));
        leaving.node().Destroy();  // gone at the end of this frame, before the read is due
    };
    RunFrame();
    // The frame in which the read would have been delivered, had its owner still been there.
    RunFrame();
    EXPECT_EQ(abandoned.deliveries, 0);
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(HttpClientTest, JsonRepliesAreReadOrRefused) {
    HttpClient& http = Client();
    Outcome valid;
    Outcome invalid;
    Outcome deep;
    http.GetText(server.Url("/json"), owner, Keep(valid));
    http.GetText(server.Url("/json-invalid"), owner, Keep(invalid));
    http.GetText(server.Url("/json-deep"), owner, Keep(deep));
    RunUntilDelivered({&valid, &invalid, &deep});

    const std::optional<engine::JsonReader> config = engine::JsonReader::Parse(valid.result->body);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->Int("CongfigVersion").value, 3);
    EXPECT_EQ(config->String("state").value, "success");
    // Drops whatever was logged so far, so the count below covers just the two refused documents,
    // one line each.
    world.log.Clear();
    EXPECT_FALSE(engine::JsonReader::Parse(invalid.result->body));
    EXPECT_FALSE(engine::JsonReader::Parse(deep.result->body));
    EXPECT_EQ(world.log.Lines().size(), 2u);
    EXPECT_TRUE(world.log.Contains("JSON refused: nested deeper than 16 levels"));
}

}  // namespace
