/*
 * Checks that one server address sets the configuration host, the image host and the base port of
 * the services.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ServerOption.h"
#include "engine/base/Log.h"
#include "pages/RunState.h"
#include "services/ServerAddress.h"

namespace {

TEST(ServerOptionTest, TheServerServesEverythingAndItsPortPlacesTheServices) {
    struct Case {
        std::string url;
        int basePort;
    };
    // An address without a port gets base port 7538, which puts the services on 7538 to 7540.
    for (const Case& c : {Case{"http://127.0.0.1:9000/", 9000}, Case{"https://config.example/", 7538}}) {
        const engine::CaptureLog log;
        ServerOption::Use(c.url);
        EXPECT_EQ(ServerAddress::ConfigHost, c.url);
        EXPECT_EQ(ServerAddress::ImageHost, c.url);
        EXPECT_EQ(ServerAddress::BasePort, c.basePort);
        EXPECT_TRUE(log.Contains("twinpaws: server " + c.url + ", services on ports " +
                                 std::to_string(c.basePort) + " to " + std::to_string(c.basePort + 2)));
        // These settings are static and would otherwise last beyond this pass.
        RunState::Reset();
    }
    EXPECT_EQ(ServerAddress::ConfigHost, "");
}

}  // namespace
