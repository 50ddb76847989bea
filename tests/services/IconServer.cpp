/*
 * Answers HTTP icon requests on a thread of its own from two tables that the caller fills from
 * outside, so one mutex guards both tables, while the request counter and the stop flag are
 * atomics. The constructor returns once the server is running, and the destructor ends stalled
 * replies before it joins the thread.
 */
#include "tests/services/IconServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

}  // namespace

IconServer::IconServer() : server_(std::make_unique<httplib::Server>()) {
    server_->Get(R"(/images/icon/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        ++requests_;
        const std::string name = req.matches[1];
        std::lock_guard<std::mutex> lock(mutex_);
        // Stalled names are looked up before the files, so a name in both tables stalls.
        if (stalled_.count(name) != 0) {
            res.set_chunked_content_provider("image/png",
                                             [this](std::size_t offset, httplib::DataSink& sink) {
                                                 // The first call sends four bytes; the next one
                                                 // comes with offset 4 and waits below. The handler
                                                 // has returned by then and released the mutex, so a
                                                 // stalled reply does not block Serve().
                                                 if (offset == 0) {
                                                     return sink.write("\x89PNG", 4);
                                                 }
                                                 while (!stopping_) {
                                                     std::this_thread::sleep_for(5ms);
                                                 }
                                                 sink.done();
                                                 return true;
                                             });
            return;
        }
        const auto found = files_.find(name);
        if (found == files_.end()) {
            res.status = 404;
            return;
        }
        res.set_content(found->second, "image/png");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("the icon server cannot bind");
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) {
        std::this_thread::sleep_for(1ms);
    }
}

IconServer::~IconServer() {
    // Has to come before the join: a stalled reply leaves its wait loop only on this flag.
    stopping_ = true;
    server_->stop();
    thread_.join();
}

std::string IconServer::Base() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

std::string IconServer::IconFolder() const {
    return Base() + "images/icon/";
}

void IconServer::Serve(const std::string& name, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_[name] = std::move(body);
}

void IconServer::Stall(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    stalled_.insert(name);
}
