/*
 * Loopback servers for testing an HTTP client: one serves fixed routes, among them slow, endless,
 * large and malformed replies, one holds a port that refuses connections, and one cuts its only
 * reply short. Each uses a port picked by the system, so nothing depends on a fixed number being
 * free. The two that answer do so on their own thread, and their destructors wake that thread
 * before joining it. In TestServer the stopping_ flag also releases handlers that are waiting in
 * the middle of a reply.
 */
#include "tests/engine/platform/TestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>
#include <chrono>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

// One byte more than 64 KiB, 65537, so a limit of exactly 64 KiB is exceeded by the least possible
// amount.
constexpr std::size_t kLargeBytes = 64 * 1024 + 1;

// Waits up to the limit, returning early once the server stops.
void SleepUnlessStopping(const std::atomic<bool>& stopping, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!stopping && std::chrono::steady_clock::now() < end) {
        // Short steps bound how late a stop is noticed: about 5 ms instead of the whole limit.
        std::this_thread::sleep_for(5ms);
    }
}

// A TCP socket bound to an ephemeral port of 127.0.0.1; sets port.
int BindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed address asks for port 0, which lets the system choose; getsockname then writes
    // the chosen port back into address, so it must come after the bind.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("cannot reserve a port");
    }
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

TestServer::TestServer() : server_(std::make_unique<httplib::Server>()) {
    httplib::Server& server = *server_;
    server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello", "text/plain");
    });
    server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("Content-Type") + "\n" + req.body, "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such page", "text/plain");
    });
    server.Get("/redirect",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
    server.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
            // The provider is called again after each byte, so this reply has no end of its own;
            // only stopping the server finishes it.
            SleepUnlessStopping(stopping_, 50ms);
            if (stopping_) {
                sink.done();
                return true;
            }
            return sink.write("x", 1);
        });
    });
    server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [this](std::size_t offset, httplib::DataSink& sink) {
            // The offset counts the body bytes already sent: 0 on the first call, 11 on the
            // second, which then stays silent for up to 10 seconds before ending the reply.
            if (offset == 0) {
                return sink.write("first bytes", 11);
            }
            SleepUnlessStopping(stopping_, 10s);
            sink.done();
            return true;
        });
    });
    server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
        // A reply does come after 10 seconds, so a client's timeout has to be shorter than that to
        // be seen at work.
        SleepUnlessStopping(stopping_, 10s);
        res.set_content("too late", "text/plain");
    });
    server.Get("/large", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(kLargeBytes, 'L'), "text/plain");
    });
    server.Get("/large-chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= kLargeBytes) {
                sink.done();
                return true;
            }
            // The last piece is cut to what is left: sixteen pieces of 4096 make 65536 bytes, and
            // the seventeenth carries the one remaining.
            const std::string piece(std::min<std::size_t>(4096, kLargeBytes - offset), 'C');
            return sink.write(piece.data(), piece.size());
        });
    });
    server.Get("/json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"state":"success","type":1,"CongfigVersion":3})", "application/json");
    });
    server.Get("/json-invalid", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"state":"success",)", "application/json");
    });
    server.Get("/json-deep", [](const httplib::Request&, httplib::Response& res) {
        // Forty arrays inside an object, 41 levels in all: well-formed JSON that only a limit on
        // depth would refuse.
        res.set_content("{\"a\":" + std::string(40, '[') + std::string(40, ']') + "}", "application/json");
    });
    // Binding here and not on the thread makes the port known to Url at once, and lets a failure
    // throw before there is a thread to join.
    port_ = server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("the test server cannot bind");
    }
    thread_ = std::thread([&server] { server.listen_after_bind(); });
    // A stop before the server runs is ignored, so the destructor of a quick test would wait forever.
    while (!server.is_running()) {
        std::this_thread::sleep_for(1ms);
    }
}

TestServer::~TestServer() {
    // Has to come before the join: a handler asleep in /hang or /stall would otherwise hold it up
    // for the rest of its 10 seconds.
    stopping_ = true;
    server_->stop();
    thread_.join();
}

std::string TestServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

RefusingPort::RefusingPort() {
    socket_ = BindLoopback(port_);
}

RefusingPort::~RefusingPort() {
    ::close(socket_);
}

CutShortServer::CutShortServer() {
    socket_ = BindLoopback(port_);
    if (::listen(socket_, 1) != 0) {
        throw std::runtime_error("the cut-short server cannot listen");
    }
    // Started last, because AnswerOnce reads socket_ as soon as it runs.
    thread_ = std::thread([this] { AnswerOnce(); });
}

// Shutting the listening socket down wakes an accept that is still waiting.
CutShortServer::~CutShortServer() {
    ::shutdown(socket_, SHUT_RDWR);
    // The join comes before the close, so the thread cannot be left using a descriptor number that
    // the system has given to something else.
    thread_.join();
    ::close(socket_);
}

std::string CutShortServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void CutShortServer::AnswerOnce() {
    const int connection = ::accept(socket_, nullptr, nullptr);
    // Also the way out when the destructor shuts the socket down before any client has connected.
    if (connection < 0) {
        return;
    }
    // The whole request is read first: closing with unread bytes would reset the connection instead of
    // ending it.
    std::string request;
    char buffer[1024];
    // A blank line ends the headers, and nothing past it is waited for, so this suits requests
    // without a body. The end mark may arrive split over two reads, hence the search in all the
    // text so far.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            break;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }
    // The header promises 100 bytes and the body has 10, so the client is still waiting for 90
    // when the connection ends. MSG_NOSIGNAL keeps a client that has already gone from ending the
    // test process with SIGPIPE.
    const std::string reply =
        "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100\r\n\r\nten bytes.";
    ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    ::shutdown(connection, SHUT_WR);
    ::close(connection);
}
