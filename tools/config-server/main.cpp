/*
 * Starts the configuration server from its command line and runs it until SIGINT or SIGTERM.
 * Control goes from parsing to blocking the signals, opening one of two storages, loading an
 * optional configuration file and starting the server, then waits in sigwait. The exit status is 2
 * for a wrong command line, 1 when a startup step fails and 0 after a stop or a lone help option.
 */
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tools/config-server/ConfigFile.h"
#include "tools/config-server/ConfigServer.h"
#include "tools/config-server/PostgresStorage.h"
#include "tools/config-server/SqliteStorage.h"

namespace {

using namespace config_server;

struct CommandLine {
    ConfigServerOptions server;
    std::string database = "config-server.db";
    std::optional<std::string> postgres;
    std::optional<std::string> config;
};

void PrintUsage(std::ostream& out) {
    out << "usage: config-server [--port N] [--bind ADDR] [--icons DIR] [--config FILE]\n"
           "                     [--db FILE | --postgres CONNINFO] [--workers N]\n"
           "  --port N            game data on N, configuration on N+1, statistics on N+2 (default 7538;\n"
           "                      0 picks three free ports and prints them)\n"
           "  --bind ADDR         address to listen on (default 127.0.0.1)\n"
           "  --icons DIR         folder of NAME.png served as /images/icon/NAME.png\n"
           "  --config FILE       app configurations to store (a higher version replaces the stored one)\n"
           "  --db FILE           SQLite database file (default config-server.db)\n"
           "  --postgres CONNINFO PostgreSQL connection string, for several servers on one database\n"
           "  --workers N         requests handled at once per service (default 4)\n";
}

// Accepts a decimal number only if it fills the text to its end: "80x" is refused. The empty text
// needs its own test because strtol stops at its terminator and returns 0. Numbers too large for
// long are clamped to its limit, which lies outside the ranges used here.
std::optional<int> ParseInt(const std::string& text, int low, int high) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < low || value > high) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// The command line, or nothing (with the usage printed) when it is wrong.
std::optional<CommandLine> Parse(int argc, char** argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Each option takes a value, so a last word without one is an error. If an option is
        // repeated, the last value wins.
        if (i + 1 >= argc) {
            PrintUsage(std::cerr);
            return std::nullopt;
        }
        const std::string value = argv[++i];
        std::optional<int> number;
        // The limit of 65533 leaves room for the two ports above it, up to 65535. A number out of
        // range makes the condition false and falls through to the final else, which prints the
        // usage.
        if (option == "--port" && (number = ParseInt(value, 0, 65533))) {
            line.server.basePort = *number;
        } else if (option == "--workers" && (number = ParseInt(value, 1, 256))) {
            line.server.workers = *number;
        } else if (option == "--bind") {
            line.server.bind = value;
        } else if (option == "--icons") {
            line.server.iconFolder = value;
        } else if (option == "--config") {
            line.config = value;
        } else if (option == "--db") {
            line.database = value;
        } else if (option == "--postgres") {
            line.postgres = value;
        } else {
            PrintUsage(std::cerr);
            return std::nullopt;
        }
    }
    return line;
}

// Blocks the stop signals in every thread, so that the main thread alone waits for them.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        PrintUsage(std::cout);
        return 0;
    }
    const std::optional<CommandLine> line = Parse(argc, argv);
    if (!line) {
        return 2;
    }
    // Must come before anything that may start a thread, because new threads inherit the signal
    // mask. A stop signal that arrives during startup stays pending until sigwait takes it.
    const sigset_t signals = BlockStopSignals();
    std::unique_ptr<ServerStorage> storage;
    // --postgres wins over --db, whatever their order on the command line.
    if (line->postgres) {
        storage = PostgresStorage::Open(*line->postgres);
    } else {
        storage = SqliteStorage::Open(line->database);
    }
    // The file is loaded before the server starts, so the first requests already find its
    // configurations.
    if (!storage || (line->config && !ConfigFile::Load(*line->config, *storage))) {
        return 1;
    }
    // Declared after storage and so destroyed before it, which keeps the storage alive for as long
    // as the server exists.
    ConfigServer server(*storage, line->server);
    if (!server.Start()) {
        return 1;
    }
    // The port is asked from the server, not from the options, since option 0 leaves the choice
    // open. std::endl flushes, so a program reading the output through a pipe sees the ports at
    // once.
    std::cout << "config-server: listening on " << line->server.bind << " ports " << server.basePort() << " "
              << server.basePort() + 1 << " " << server.basePort() + 2 << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
    return 0;
}
