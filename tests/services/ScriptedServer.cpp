/*
 * Runs three HTTP servers on neighbouring loopback ports, so a test can script what each answers
 * and later read what it was sent. The constructor finds the ports, gives each server a POST
 * handler and a thread, and returns once all three listen. Handlers run off the test's thread, so
 * one mutex guards the replies, the recorded requests and the stall flag. A stalled reply waits on
 * the condition variable until the test or the destructor lets it go.
 */
#include "tests/services/ScriptedServer.h"

#include <httplib.h>
#include <chrono>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

constexpr int kPortAttempts = 50;

// Gives 0 to 15 for a hex digit of either case and -1 for anything else, which makes Decoded keep
// the percent sign as plain text.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// A form name or value as sent: "+" for a space, "%XX" for a byte.
std::string Decoded(const std::string& text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, a slash; an incomplete escape, as at the end of
            // "100%", stays as sent.
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// The fields of a form body in their order.
ScriptedServer::Fields FormFields(const std::string& body) {
    ScriptedServer::Fields fields;
    std::size_t start = 0;
    while (start < body.size()) {
        // Splitting comes before decoding, so an escaped "&" or "=" stays inside its value.
        // "a=1&b" gives ("a", "1") and ("b", "").
        const std::size_t end = std::min(body.find('&', start), body.size());
        const std::string pair = body.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        fields.emplace_back(Decoded(pair.substr(0, equals)),
                            equals == std::string::npos ? "" : Decoded(pair.substr(equals + 1)));
        start = end + 1;
    }
    return fields;
}

}  // namespace

ScriptedServer::ScriptedServer() {
    for (int attempt = 0; attempt < kPortAttempts && basePort_ == 0; ++attempt) {
        // Each attempt takes new servers, because a failed one may have left some already bound.
        for (auto& server : servers_) {
            server = std::make_unique<httplib::Server>();
        }
        const int first = servers_[0]->bind_to_any_port("127.0.0.1");
        if (first > 0 && first + 2 <= 65535 && servers_[1]->bind_to_port("127.0.0.1", first + 1) &&
            servers_[2]->bind_to_port("127.0.0.1", first + 2)) {
            basePort_ = first;
        }
    }
    if (basePort_ == 0) {
        throw std::runtime_error("no three consecutive free ports");
    }
    for (int service = 0; service < 3; ++service) {
        Serve(static_cast<Service>(service));
    }
    for (auto& server : servers_) {
        // In httplib, stop has no effect on a server that is not running yet, so without this wait
        // an early destructor could hang in join.
        while (!server->is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }
}

ScriptedServer::~ScriptedServer() {
    {
        // Setting the flag under the mutex keeps a stalled reply from missing the notification
        // between its check and its sleep. It has to wake before the join, since a server's thread
        // ends only after its handlers.
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    for (auto& server : servers_) {
        server->stop();
    }
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

std::string ScriptedServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(basePort_) + "/";
}

void ScriptedServer::Script(Service service, Reply reply) {
    const std::lock_guard<std::mutex> lock(mutex_);
    replies_[service] = std::move(reply);
    // Without this, an earlier release would let the next stalled reply straight through.
    stallReleased_ = false;
}

void ScriptedServer::ReleaseStall() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stallReleased_ = true;
    }
    released_.notify_all();
}

std::vector<ScriptedServer::Request> ScriptedServer::Requests() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<ScriptedServer::Fields> ScriptedServer::RequestsTo(Service service) const {
    std::vector<Fields> fields;
    for (const Request& request : Requests()) {
        if (request.service == service) {
            fields.push_back(request.fields);
        }
    }
    return fields;
}

void ScriptedServer::Serve(Service service) {
    httplib::Server& server = *servers_[service];
    // One request a connection: a kept-alive one would hold the server's stop for its idle timeout.
    server.set_keep_alive_max_count(1);
    server.Post("/", [this, service](const httplib::Request& req, httplib::Response& res) {
        Reply answer;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back({service, FormFields(req.body)});
            // Copied under the lock, so a later Script call changes only the requests that follow.
            answer = replies_[service];
        }
        res.status = answer.status;
        if (!answer.stall) {
            res.set_content(answer.body, "application/json");
            return;
        }
        res.set_chunked_content_provider(
            "application/json", [this, answer](std::size_t offset, httplib::DataSink& sink) {
                // The provider is called again with the count of bytes sent: the default body's 19
                // bytes go out as 1, then 18 after the release.
                if (offset == 0) {
                    return sink.write(answer.body.data(), std::min<std::size_t>(1, answer.body.size()));
                }
                std::unique_lock<std::mutex> lock(mutex_);
                released_.wait(lock, [this] { return stallReleased_ || stopping_; });
                if (!stopping_) {
                    sink.write(answer.body.data() + offset, answer.body.size() - offset);
                }
                sink.done();
                return true;
            });
    });
    threads_.emplace_back([&server] { server.listen_after_bind(); });
}
