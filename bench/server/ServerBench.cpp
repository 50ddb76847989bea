// The reference server's throughput on one core: the server runs one worker thread per service, the
// client is this process's benchmark thread talking to it over loopback, and the whole process is
// pinned to the CPU it started on (sched_setaffinity before any server thread starts, which the
// server's threads inherit), so the figures are what one core serves. Each storage is measured:
// a SQLite file in a temporary folder, and PostgreSQL when TWINPAWS_PG_CONNINFO gives a connection
// string (else those cases report that they are skipped).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "engine/platform/TempFolder.h"
#include "tools/config-server/ConfigServer.h"
#include "tools/config-server/PostgresStorage.h"
#include "tools/config-server/SqliteStorage.h"

namespace {

using namespace config_server;

constexpr int kAppId = 33;

void PinToOneCore() {
    static const bool pinned = [] {
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        CPU_SET(sched_getcpu(), &cpus);
        return sched_setaffinity(0, sizeof cpus, &cpus) == 0;
    }();
    benchmark::DoNotOptimize(pinned);
}

// A storage of the kind the benchmark names, with the demo app's configuration, served on free ports
// by one worker per service.
class BenchServer {
  public:
    explicit BenchServer(bool postgres) {
        PinToOneCore();
        if (postgres) {
            const char* conninfo = std::getenv("TWINPAWS_PG_CONNINFO");
            if (!conninfo || !*conninfo) {
                problem_ =
                    "skipped: set TWINPAWS_PG_CONNINFO to a PostgreSQL connection string "
                    "(scripts/pg-cluster.sh start DIR prints one)";
                return;
            }
            storage_ = PostgresStorage::Open(conninfo);
        } else {
            storage_ = SqliteStorage::Open(folder_.path() / "bench.db");
        }
        AppConfig config;
        config.version = 1;
        config.gems = 20;
        config.tuiRate = 10;
        config.tuiIcon = "hopgarden";
        if (!storage_ || storage_->StoreConfig(kAppId, "android", config) == ConfigStore::Failed) {
            problem_ = "the storage could not be opened";
            return;
        }
        ConfigServerOptions options;
        options.basePort = 0;
        options.workers = 1;
        server_ = std::make_unique<ConfigServer>(*storage_, options);
        if (!server_->Start()) {
            problem_ = "the server could not start";
        }
    }

    const std::string& problem() const { return problem_; }
    int port(int service) const { return server_->basePort() + service; }

  private:
    engine::TempFolder folder_;
    std::unique_ptr<ServerStorage> storage_;
    std::unique_ptr<ConfigServer> server_;
    std::string problem_;
};

// A client that keeps its connection open (the server closes it after its keep-alive limit, and the
// client reconnects), so the loop does not use up the machine's ephemeral ports.
httplib::Client KeptAliveClient(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    return client;
}

// Posts `form` and checks the reply succeeded.
bool PostOk(httplib::Client& client, const std::string& form) {
    const httplib::Result result = client.Post("/", form, "application/x-www-form-urlencoded");
    return result && result->status == 200 && result->body.find("\"success\"") != std::string::npos;
}

void Registrations(benchmark::State& state, bool postgres) {
    BenchServer server(postgres);
    if (!server.problem().empty()) {
        state.SkipWithError(server.problem().c_str());
        return;
    }
    httplib::Client client = KeptAliveClient(server.port(0));
    // Phone ids of this run only, so runs on one PostgreSQL database register fresh devices too.
    const std::string run = std::to_string(::getpid()) + "-" + std::to_string(std::random_device()()) + "-";
    long device = 0;
    for (auto _ : state) {
        const std::string form = "synctype=updatedata&appId=33&phoneType=android&phoneId=bench-" + run +
                                 std::to_string(device++) + "&Ratio=480x800&PName=bench&Emails=";
        if (!PostOk(client, form)) {
            state.SkipWithError("a registration failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void ConfigurationRequests(benchmark::State& state, bool postgres) {
    BenchServer server(postgres);
    if (!server.problem().empty()) {
        state.SkipWithError(server.problem().c_str());
        return;
    }
    httplib::Client client = KeptAliveClient(server.port(1));
    for (auto _ : state) {
        if (!PostOk(client, "synctype=branddata&appId=33&phoneType=android&ver=0")) {
            state.SkipWithError("a configuration request failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(Registrations, sqlite, false)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(Registrations, postgres, true)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(ConfigurationRequests, sqlite, false)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(ConfigurationRequests, postgres, true)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
