/*
 * Runs the configuration server in the test's own process and talks to it over HTTP on the
 * loopback address. One running server answers three services on consecutive ports, which the
 * tests pick by number: 0 for game data, 1 for the configuration and 2 for statistics. Form
 * requests go through Post, which expects status 200 and returns the parsed JSON; tests that look
 * at other statuses use Client directly. Replies are checked against the demo configuration loaded
 * in SetUp, and stored counts are read straight from the storage.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/TempFolder.h"
#include "tools/config-server/ConfigFile.h"
#include "tools/config-server/ConfigServer.h"
#include "tools/config-server/SqliteStorage.h"

using config_server::ConfigServer;
using config_server::ConfigServerOptions;

namespace {

// The eight bytes that open a PNG file, then plain text: the tests compare the served bytes and
// never decode them as an image.
const std::string kIconBytes = std::string("\x89PNG\r\n\x1a\n", 8) + "icon body";

// Whether a listening socket could bind the port of 127.0.0.1 now.
bool PortIsFree(int port) {
    // The probe only binds and closes again, so it leaves the port as it found it. SO_REUSEADDR
    // keeps lingering closed connections on the port from making it look taken.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return free;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The server on free ports over a SQLite file holding the demo configuration, with an icon folder
// that holds hopgarden.png and sits beside a file no request may reach.
class ConfigServerTest : public testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_.path() / "icons");
        WriteFile(folder_.path() / "icons" / "hopgarden.png", kIconBytes);
        // Placed one level above the icon folder, where the "../" paths of the icon test would
        // lead.
        WriteFile(folder_.path() / "secret.png", "secret");
        storage_ = config_server::SqliteStorage::Open(folder_.path() / "server.db");
        ASSERT_NE(storage_, nullptr);
        ASSERT_TRUE(config_server::ConfigFile::Load(TWINPAWS_DEMO_CONFIG, *storage_));
        ConfigServerOptions options;
        // Zero leaves the choice of ports to the server; the base it got is read back through
        // basePort().
        options.basePort = 0;
        options.iconFolder = folder_.path() / "icons";
        // Small enough that a test can exceed it with a short body, and well above the size of the
        // ordinary forms.
        options.maxBodyBytes = 4096;
        server_ = std::make_unique<ConfigServer>(*storage_, options);
        ASSERT_TRUE(server_->Start());
        ASSERT_GT(server_->basePort(), 0);
    }

    // Each call makes a new client, so no connection is carried from one request to the next.
    httplib::Client Client(int service) const {
        return httplib::Client("127.0.0.1", server_->basePort() + service);
    }

    // Returns a value, so it cannot use the ASSERT macros, which return nothing; a missing reply
    // or another status is recorded as a failure and yields a null JSON value.
    nlohmann::json Post(int service, const std::string& body) const {
        httplib::Result result = Client(service).Post("/", body, "application/x-www-form-urlencoded");
        if (!result || result->status != 200) {
            ADD_FAILURE() << "no reply to " << body;
            return {};
        }
        // With exceptions turned off, a body that is not JSON comes back as a discarded value
        // instead of throwing.
        return nlohmann::json::parse(result->body, nullptr, false);
    }

    // The order matters: members are destroyed from the last to the first, so the server goes
    // before the storage it was given, and the storage before the folder with its database.
    engine::TempFolder folder_;
    std::unique_ptr<config_server::SqliteStorage> storage_;
    std::unique_ptr<ConfigServer> server_;
};

// A complete game data form without progress fields. Tests append "&name=value" pairs to it to
// turn it into an upload or to spoil it.
const std::string kGameData =
    "synctype=updatedata&appId=33&phoneType=android&phoneId=device-1&Ratio=480x800&PName=Tester&Emails=";

TEST_F(ConfigServerTest, GameDataRegistersOnceAndRestoresAnUpload) {
    const nlohmann::json first = Post(0, kGameData);
    EXPECT_EQ(first["state"], "success");
    EXPECT_EQ(first["Gems"], 20);
    EXPECT_EQ(first["type"], 1);
    EXPECT_EQ(first["iosid"], "com.example.twinpaws");

    // The separators are sent once as %7C and once as a bare "|"; both must be read back below as
    // "|".
    const nlohmann::json upload =
        Post(0, kGameData + "&gems=25&score=1200&lStarString=3%7C2%7C0&lScoreString=900|300|0");
    // Compares the whole object, so any further key in an upload's reply, such as Gems, fails the
    // test.
    EXPECT_EQ(upload, (nlohmann::json{{"state", "success"}, {"iosid", "com.example.twinpaws"}}));

    // The same form as the first request, but the device is now known: type 2 instead of 1, no
    // gems, and the uploaded progress, with the score as a string.
    const nlohmann::json again = Post(0, kGameData);
    EXPECT_FALSE(again.contains("Gems"));
    EXPECT_EQ(again["type"], 2);
    EXPECT_EQ(again["score"], "1200");
    EXPECT_EQ(again["LevelStarString"], "3|2|0");
    EXPECT_EQ(again["LevelScoreString"], "900|300|0");
}

TEST_F(ConfigServerTest, TheConfigurationHasEveryReplyKeyOfItsType) {
    const nlohmann::json reply = Post(1, "synctype=branddata&appId=33&phoneType=android&ver=0");
    EXPECT_EQ(reply["state"], "success");
    EXPECT_EQ(reply["type"], 1);
    for (const char* key : {"CongfigVersion", "updateVer", "Submit_Cha", "InAdShow", "TuiRate", "IAd_Show"}) {
        EXPECT_TRUE(reply[key].is_number_integer()) << key;
    }
    for (const char* key :
         {"iosid", "TuiIcon", "TuiAppId", "IAd_Unit", "FlowAppInfo", "FlowTuiIcon", "FlowTuiAppleId"}) {
        EXPECT_TRUE(reply[key].is_string()) << key;
    }
    EXPECT_EQ(reply["TuiRate"], 10);
    EXPECT_EQ(reply["TuiIcon"], "hopgarden");
    EXPECT_FALSE(reply.contains("Gems"));

    // A well-formed request for an app that the storage does not hold gets its own error type,
    // apart from that of a bad form.
    const nlohmann::json unknown = Post(1, "synctype=branddata&appId=7&phoneType=android&ver=0");
    EXPECT_EQ(unknown["state"], "error");
    EXPECT_EQ(unknown["error_type"], config_server::ServiceReplies::kUnknownApp);
}

TEST_F(ConfigServerTest, StatisticsAreCounted) {
    const std::string form =
        "appId=33&phoneType=android&phoneId=device-1&packinfo=com.example.hopgarden&adType=1&isvalid=2";
    EXPECT_EQ(Post(2, form), (nlohmann::json{{"state", "success"}}));
    EXPECT_EQ(Post(2, form)["state"], "success");
    // Two posts give 2 although each carries isvalid=2, so posts are counted and that field is not
    // summed; the repeated phoneId does not reduce the count either.
    EXPECT_EQ(storage_->FindStatistic(33, "com.example.hopgarden", 1).value, 2);
}

TEST_F(ConfigServerTest, MalformedFormsGetAnErrorReply) {
    // Each entry is a service number and a body. Among them are a repeated appId, another
    // service's synctype, an encoded zero byte, bytes that are not UTF-8 and numbers that are
    // negative or too large.
    const std::vector<std::pair<int, std::string>> forms = {
        {0, ""},
        {0, "not a form at all"},
        {0, kGameData + "&appId=34"},
        {0, "synctype=branddata&appId=33&phoneType=android&phoneId=d&Ratio=&PName=&Emails="},
        {0, kGameData + "&gems=lots&score=1&lStarString=1&lScoreString=1"},
        {0, kGameData + "&gems=1&score=1&lStarString=%00&lScoreString=1"},
        {1, "synctype=branddata&appId=%ff%fe&phoneType=android&ver=0"},
        {1, "synctype=branddata&appId=33&phoneType=android&ver=-1"},
        {2, "appId=33&phoneType=android&phoneId=d&packinfo=&adType=1&isvalid=2"},
        {2, "appId=33&phoneType=android&phoneId=d&packinfo=p&adType=99999&isvalid=2"},
    };
    for (const auto& [service, body] : forms) {
        // Post accepts status 200 only, so this also checks that a bad form is answered with an
        // error in the JSON and not with an HTTP error.
        const nlohmann::json reply = Post(service, body);
        EXPECT_EQ(reply["state"], "error") << body;
        EXPECT_EQ(reply["error_type"], config_server::ServiceReplies::kBadForm) << body;
    }
    // The server still answers a good request afterwards.
    EXPECT_EQ(Post(1, "synctype=branddata&appId=33&phoneType=android&ver=0")["state"], "success");
}

TEST_F(ConfigServerTest, AnOversizedBodyIsRefused) {
    const std::string body = kGameData + "&PNameExtra=" + std::string(8192, 'x');
    // Sent without Post, which would record the expected 413 as a failure. The 8192 filler bytes
    // alone are twice the limit of 4096.
    httplib::Result result = Client(0).Post("/", body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 413);
}

TEST_F(ConfigServerTest, IconsAreServedByPlainNameOnly) {
    httplib::Result icon = Client(0).Get("/images/icon/hopgarden.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->status, 200);
    EXPECT_EQ(icon->body, kIconBytes);
    EXPECT_EQ(icon->get_header_value("Content-Type"), "image/png");
    // Besides the missing icon, these try plain and encoded steps to the parent folder, a dot
    // inside the name, an empty name, a zero byte before a second extension and no extension at
    // all.
    for (const char* path :
         {"/images/icon/missing.png", "/images/icon/..%2Fsecret.png", "/images/icon/../secret.png",
          "/images/icon/%2e%2e/secret.png", "/images/icon/hop.garden.png", "/images/icon/.png",
          "/images/icon/hopgarden.png%00.txt", "/images/icon/hopgarden"}) {
        httplib::Result result = Client(0).Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
    }
    const std::string longName =
        "/images/icon/" + std::string(config_server::IconFolder::kMaxName + 1, 'a') + ".png";
    // Skips the 13 characters of "/images/icon/" to get the file name. The icon is written under
    // that name so that the 404 comes from the length of the name, one over the maximum, and not
    // from a missing file.
    WriteFile(folder_.path() / "icons" / (longName.substr(13)), kIconBytes);
    EXPECT_EQ(Client(0).Get(longName)->status, 404);
}

TEST_F(ConfigServerTest, TakenPortsFailToStartAndTheServerStartsAgainAfterStop) {
    ConfigServerOptions options;
    options.basePort = server_->basePort();
    // Shares the storage with the running server but asks for its ports, so the start fails and
    // the base port stays 0.
    ConfigServer second(*storage_, options);
    EXPECT_FALSE(second.Start());
    EXPECT_EQ(second.basePort(), 0);

    // A start that binds its first port and then finds the next taken gives the first one back.
    const int below = server_->basePort() - 1;
    // Another process may hold this port, in which case the step is skipped. If the running
    // server's base is 40000, a server started at 39999 gets its first port and finds its second
    // taken.
    if (PortIsFree(below)) {
        options.basePort = below;
        EXPECT_FALSE(ConfigServer(*storage_, options).Start());
        EXPECT_TRUE(PortIsFree(below));
    }

    // Puts back the base that the step above may have lowered, read while the first server is
    // still running.
    options.basePort = server_->basePort();
    server_->Stop();
    // The same object that failed to start before now succeeds, so a failed start does not spoil a
    // later one.
    EXPECT_TRUE(second.Start());
    EXPECT_EQ(second.basePort(), options.basePort);
    // One above the base is the configuration service, asked here to show that the restarted ports
    // really answer.
    EXPECT_EQ(httplib::Client("127.0.0.1", options.basePort + 1)
                  .Post("/", "synctype=branddata&appId=33&phoneType=iphone&ver=0",
                        "application/x-www-form-urlencoded")
                  ->status,
              200);
}

}  // namespace
