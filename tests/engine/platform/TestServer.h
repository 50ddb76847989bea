#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

// A real HTTP server on 127.0.0.1 at an ephemeral port, on its own thread for the fixture's life.
// Routes: /text, /form (echoes the request body), /missing (404), /redirect (302 to /text), /drip (a
// byte every 50 ms), /stall (a few bytes, then silence), /hang (no reply at all), /large and
// /large-chunked (65537 bytes with and without a length header), /json, /json-invalid, /json-deep.
class TestServer {
  public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    std::string Url(const std::string& path) const;

  private:
    std::unique_ptr<httplib::Server> server_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
    std::thread thread_;
};

// A port on 127.0.0.1 that is bound but not listening, so connecting to it is refused; held while the
// object lives.
class RefusingPort {
  public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int port() const { return port_; }

  private:
    int socket_ = -1;
    int port_ = 0;
};

// A server on 127.0.0.1 that takes one request, answers it with a length header larger than the body it
// sends and closes the connection: a reply cut short.
class CutShortServer {
  public:
    CutShortServer();
    ~CutShortServer();
    CutShortServer(const CutShortServer&) = delete;
    CutShortServer& operator=(const CutShortServer&) = delete;

    std::string Url() const;

  private:
    void AnswerOnce();

    int socket_ = -1;
    int port_ = 0;
    std::thread thread_;
};
