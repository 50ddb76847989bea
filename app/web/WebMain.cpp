#include <emscripten/emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/OutputPathRule.h"
#include "app/ServerOption.h"
#include "app/web/WebRun.h"
#include "engine/base/Random.h"
#include "pages/RunState.h"

// The page's side of the run's end: window.twinpaws says it is done, with the text of its trace file
// (when it wrote one) and what it logged, which the page gathers as it is written.
// clang-format off
EM_JS(void, TwinPawsReportEnd, (int status, const char* traceFile), {
    const path = UTF8ToString(traceFile);
    let trace = null;
    if (path) {
        try {
            trace = FS.readFile(path, {encoding: "utf8"});
        } catch (error) {
            trace = null;
        }
    }
    window.twinpaws = window.twinpaws || {};
    window.twinpaws.status = status;
    window.twinpaws.trace = trace;
    window.twinpaws.log = Module.twinPawsLog ? Module.twinPawsLog.join("\n") : "";
    window.twinpaws.done = true;
    if (status !== 0) {
        // A run that could not start says why on the page, in the log's last line.
        const notice = document.createElement("div");
        notice.id = "notice";
        notice.textContent = window.twinpaws.log.split("\n").filter((line) => line.length > 0).pop() || "";
        document.body.appendChild(notice);
    }
});
// A seed from the browser's random source, below 2^53 so that it passes through a double exactly.
EM_JS(double, TwinPawsRandomSeed, (), {
    const words = new Uint32Array(2);
    crypto.getRandomValues(words);
    return (words[0] & 0x1FFFFF) * 4294967296 + words[1];
});
// clang-format on

namespace {

// What the page cannot do: a run without drawing, pictures and recordings written to files, a data
// folder other than the browser's storage.
const char* BrowserRefusal(const AppOptions& options) {
    if (options.headless) {
        return "--headless: the page always draws";
    }
    if (options.screenshotFile || options.tourDir) {
        return "--screenshot and --tour need the desktop's window";
    }
    if (options.recordFile || options.replayFile || options.inputFile) {
        return "--record, --replay and --input need the desktop's files";
    }
    if (options.analyseFile || options.showcase) {
        return "--analyse and --showcase run on the desktop";
    }
    if (options.dataDir) {
        return "--data-dir: the page keeps its data in the browser's storage";
    }
    return nullptr;
}

struct PageRun {
    std::unique_ptr<WebRun> run;
    std::string traceFile;
};

void Frame(void* data) {
    auto* page = static_cast<PageRun*>(data);
    if (page->run->Step()) {
        return;
    }
    emscripten_cancel_main_loop();
    page->run.reset();  // writes the run's last lines and closes its trace
    TwinPawsReportEnd(0, page->traceFile.c_str());
    delete page;
}

int End(int status) {
    TwinPawsReportEnd(status, "");
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    auto options = CommandLine::Parse(argc, argv, std::cerr);
    if (!options) {
        return End(2);
    }
    if (options->help) {
        CommandLine::PrintUsage(std::cout);
        return End(0);
    }
    if (const char* refusal = BrowserRefusal(*options)) {
        std::cerr << "twinpaws: not in the browser: " << refusal << "\n";
        return End(2);
    }
    if (!OutputPathRule::Check(*options, std::cerr)) {
        return End(2);
    }
    RunState::Reset();
    if (options->server) {
        ServerOption::Use(*options->server);
    }
    const std::uint64_t seed = options->seed.value_or(static_cast<std::uint64_t>(TwinPawsRandomSeed()));
    engine::Random::SeedStreams(seed);
    auto* page = new PageRun{WebRun::Start(*options, seed), options->traceFile.value_or(std::string())};
    if (!page->run) {
        delete page;
        return End(1);
    }
    // The page's animation frames step the run; main returns and the page keeps running.
    emscripten_set_main_loop_arg(Frame, page, 0, false);
    return 0;
}
