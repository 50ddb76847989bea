#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

// A real HTTP server on 127.0.0.1 at an ephemeral port that serves icons under "images/icon/", as the
// image and configuration servers do, and counts the requests it gets. Unknown names answer 404; a
// stalled name sends a few bytes and then nothing until the server stops.
class IconServer {
  public:
    IconServer();
    ~IconServer();
    IconServer(const IconServer&) = delete;
    IconServer& operator=(const IconServer&) = delete;

    // The server's base address, "http://127.0.0.1:PORT/".
    std::string Base() const;
    // Base() + "images/icon/".
    std::string IconFolder() const;

    void Serve(const std::string& name, std::string body);
    void Stall(const std::string& name);
    // Requests received so far, for every path.
    int requests() const { return requests_; }

  private:
    std::unique_ptr<httplib::Server> server_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::set<std::string> stalled_;
    std::atomic<int> requests_{0};
    std::atomic<bool> stopping_{false};
    int port_ = 0;
    std::thread thread_;
};
