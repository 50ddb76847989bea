#include "tools/config-server/ConfigServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>

#include "tools/config-server/ServerLog.h"

namespace config_server {

namespace {

constexpr int kServiceCount = 3;
constexpr int kFreePortTries = 10;
constexpr int kHighestPort = 65535;
constexpr int kKeepAliveSeconds = 5;

// Runs the service's listening loop on a thread of its own and returns once the loop runs, so that
// stop() reaches it, or once it has already ended (a failed accept ends it).
std::thread Launch(httplib::Server& service) {
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([&service, ended] {
        service.listen_after_bind();
        *ended = true;
    });
    while (!service.is_running() && !*ended) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return thread;
}

void Reply(httplib::Response& res, const nlohmann::json& reply) {
    res.set_content(reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

}  // namespace

ConfigServer::ConfigServer(ServerStorage& storage, ConfigServerOptions options)
    : storage_(storage), options_(std::move(options)), replies_(storage_), icons_(options_.iconFolder) {}

ConfigServer::~ConfigServer() {
    Stop();
}

std::unique_ptr<httplib::Server> ConfigServer::MakeService(int index) {
    auto service = std::make_unique<httplib::Server>();
    const auto workers = static_cast<std::size_t>(std::max(1, options_.workers));
    service->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    // The library's default also sets SO_REUSEPORT, which would let a second server share a port that
    // is taken; only SO_REUSEADDR is kept, so a restart can bind while old connections linger.
    service->set_socket_options([](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // A reply's header and body are separate writes: without this the body would wait on the client's
    // delayed acknowledgement of the header.
    service->set_tcp_nodelay(true);
    service->set_payload_max_length(options_.maxBodyBytes);
    service->set_read_timeout(options_.readTimeoutSeconds);
    service->set_write_timeout(options_.writeTimeoutSeconds);
    service->set_keep_alive_max_count(static_cast<std::size_t>(std::max(1, options_.keepAliveRequests)));
    service->set_keep_alive_timeout(kKeepAliveSeconds);
    service->set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
            LogLine("request to " + req.path + " failed");
            res.status = 500;
            Reply(res, ServiceReplies::Error(ServiceReplies::kStorageFailed, "internal error"));
        });
    service->Post("/", [this, index](const httplib::Request& req, httplib::Response& res) {
        FormFields form(req.params);
        if (index == 0) {
            Reply(res, replies_.GameData(form));
        } else if (index == 1) {
            Reply(res, replies_.Configuration(form));
        } else {
            Reply(res, replies_.Statistics(form));
        }
    });
    if (index == 0) {
        service->Get(R"(/images/icon/([^/]*)\.png)",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         const std::optional<std::string> png = icons_.Read(req.matches[1].str());
                         if (!png) {
                             res.status = 404;
                             return;
                         }
                         res.set_content(*png, "image/png");
                     });
    }
    return service;
}

bool ConfigServer::BindAll(int base) {
    int bound = 0;
    for (; bound < kServiceCount; ++bound) {
        services_[bound] = MakeService(bound);
        if (bound == 0 && base == 0) {
            base = services_[0]->bind_to_any_port(options_.bind);
            if (base < 0) {
                break;
            }
            if (base + kServiceCount - 1 > kHighestPort) {
                ++bound;
                break;
            }
        } else if (!services_[bound]->bind_to_port(options_.bind, base + bound)) {
            break;
        }
    }
    if (bound < kServiceCount) {
        ReleaseBound(bound);
        return false;
    }
    basePort_ = base;
    return true;
}

// A bound socket is only closed by a running server's stop(), so each bound service is started
// and stopped at once.
void ConfigServer::ReleaseBound(int bound) {
    for (int index = 0; index < bound; ++index) {
        std::thread thread = Launch(*services_[index]);
        services_[index]->stop();
        thread.join();
    }
    for (auto& service : services_) {
        service.reset();
    }
}

bool ConfigServer::Start() {
    if (services_[0]) {
        return true;
    }
    const int tries = options_.basePort == 0 ? kFreePortTries : 1;
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (BindAll(options_.basePort)) {
            for (int index = 0; index < kServiceCount; ++index) {
                threads_[index] = Launch(*services_[index]);
            }
            return true;
        }
    }
    LogLine("cannot listen on " + options_.bind + " at ports " +
            (options_.basePort == 0 ? std::string("(any free)")
                                    : std::to_string(options_.basePort) + ".." +
                                          std::to_string(options_.basePort + kServiceCount - 1)));
    return false;
}

void ConfigServer::Stop() {
    for (int index = 0; index < kServiceCount; ++index) {
        if (services_[index]) {
            services_[index]->stop();
        }
        if (threads_[index].joinable()) {
            threads_[index].join();
        }
        services_[index].reset();
    }
    basePort_ = 0;
}

}  // namespace config_server
