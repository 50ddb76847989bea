#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

// The configuration server's three services on three consecutive free ports of 127.0.0.1, on threads
// of their own for the fixture's life: each records the form fields of every request in their order
// and answers what the test scripted for it.
class ScriptedServer {
  public:
    enum Service { GameData = 0, OnlineConfig = 1, Statistics = 2 };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    struct Request {
        Service service;
        Fields fields;
    };

    // How a service answers.
    struct Reply {
        std::string body = R"({"state":"success"})";
        int status = 200;
        // Sends the first bytes, then nothing until the test releases the stall or the server stops.
        bool stall = false;
    };

    ScriptedServer();
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    // The first of the three ports.
    int basePort() const { return basePort_; }
    // "http://127.0.0.1:BASE/".
    std::string Url() const;

    void Script(Service service, Reply reply);
    void Answer(Service service, std::string body) { Script(service, Reply{std::move(body)}); }
    void ReleaseStall();
    std::vector<Request> Requests() const;
    // The requests a service received.
    std::vector<Fields> RequestsTo(Service service) const;

  private:
    void Serve(Service service);

    int basePort_ = 0;
    std::array<std::unique_ptr<httplib::Server>, 3> servers_;
    std::vector<std::thread> threads_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stallReleased_ = false;
    std::atomic<bool> stopping_{false};
    std::array<Reply, 3> replies_;
    std::vector<Request> requests_;
};
