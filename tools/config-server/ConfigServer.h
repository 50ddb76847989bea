#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "tools/config-server/IconFolder.h"
#include "tools/config-server/ServerStorage.h"
#include "tools/config-server/ServiceReplies.h"

namespace httplib {
class Server;
}

namespace config_server {

struct ConfigServerOptions {
    std::string bind = "127.0.0.1";
    // The game-data port; the configuration and statistics services listen on the next two. 0 picks
    // three consecutive free ports.
    int basePort = 7538;
    // Where "GET /images/icon/NAME.png" (base port) finds NAME.png; empty serves no icons.
    std::filesystem::path iconFolder;
    // Requests handled at once per service.
    int workers = 4;
    std::size_t maxBodyBytes = 16 * 1024;
    int readTimeoutSeconds = 5;
    int writeTimeoutSeconds = 5;
    int keepAliveRequests = 100;
};

// The three services of the game on three consecutive ports, each on its own listening thread with
// a fixed pool of workers, answering from a storage the caller owns (and keeps alive until Stop()).
//
// In a test:
//     auto storage = SqliteStorage::Open(folder / "server.db");
//     ConfigFile::Load("config.json", *storage);          // or storage->StoreConfig(...)
//     ConfigServer server(*storage, {.basePort = 0, .iconFolder = icons});
//     ASSERT_TRUE(server.Start());
//     std::string host = "http://127.0.0.1:" + std::to_string(server.basePort()) + "/";
//     ... the game's requests ...
//     server.Stop();                                      // or let the destructor stop it
class ConfigServer {
  public:
    ConfigServer(ServerStorage& storage, ConfigServerOptions options);
    ~ConfigServer();
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;

    // Binds the three ports and starts serving; returns once they accept connections. False, with a
    // log line, when a port cannot be bound (with basePort 0, after a few tries on fresh ports).
    bool Start();
    // The game-data port once started (the chosen one with basePort 0), else 0.
    int basePort() const { return basePort_; }
    // Stops listening and waits for the requests under way; the server can be started again.
    void Stop();

  private:
    std::unique_ptr<httplib::Server> MakeService(int index);
    bool BindAll(int base);
    void ReleaseBound(int bound);

    ServerStorage& storage_;
    ConfigServerOptions options_;
    ServiceReplies replies_;
    IconFolder icons_;
    std::array<std::unique_ptr<httplib::Server>, 3> services_;
    std::array<std::thread, 3> threads_;
    int basePort_ = 0;
};

}  // namespace config_server
