/*
 * Passes log lines to one process-wide sink pointer. The calls named after a level go through
 * Log::Write, which copies the text into a LogLine for the current sink. CaptureLog swaps itself
 * in and later restores the sink it replaced, so nested captures must end in reverse order.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

class StandardErrorSink final : public LogSink {
  public:
    void Write(const LogLine& line) override {
        const char* prefix = line.level == LogLevel::Info      ? ""
                             : line.level == LogLevel::Warning ? "warning: "
                                                               : "error: ";
        std::fprintf(stderr, "%s%s\n", prefix, line.text.c_str());
    }
};

StandardErrorSink standardErrorSink;
// Never null, so Log::Write calls it unchecked. The pointer does not own its sink, which must stay
// alive while installed.
LogSink* currentSink = &standardErrorSink;

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    currentSink->Write(LogLine{level, std::string(text)});
}

LogSink* Log::SetSink(LogSink* sink) {
    LogSink* previous = currentSink;
    currentSink = sink != nullptr ? sink : &standardErrorSink;
    return previous;
}

// lines_ is declared before previous_, so it is already built when this object becomes the sink.
CaptureLog::CaptureLog() : previous_(Log::SetSink(this)) {}

CaptureLog::~CaptureLog() {
    Log::SetSink(previous_);
}

void CaptureLog::Write(const LogLine& line) {
    lines_.push_back(line);
}

std::vector<std::string> CaptureLog::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (const LogLine& line : lines_) {
        texts.push_back(line.text);
    }
    return texts;
}

bool CaptureLog::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Matches a line's whole text, not a part of it, and ignores the level.
int CaptureLog::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.text == text; }));
}

}  // namespace engine
