#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One line of the engine log.
struct LogLine {
    LogLevel level;
    std::string text;
};

// Receives every line written to the log.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

// The process-wide engine log. Lines go to the installed sink (standard error by default). The game
// writes one line for every odd state it skips, so a line's text is part of the behaviour and is
// kept verbatim; the level only decides the prefix on standard error.
class Log {
  public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink; nullptr restores standard error. Returns the previous sink.
    static LogSink* SetSink(LogSink* sink);
};

// Collects log lines while it lives (tests): installs itself on construction and puts the previous
// sink back on destruction.
class CaptureLog final : public LogSink {
  public:
    CaptureLog();
    ~CaptureLog() override;
    CaptureLog(const CaptureLog&) = delete;
    CaptureLog& operator=(const CaptureLog&) = delete;

    void Write(const LogLine& line) override;

    const std::vector<LogLine>& Lines() const { return lines_; }
    // The texts alone, in order.
    std::vector<std::string> Texts() const;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

  private:
    std::vector<LogLine> lines_;
    LogSink* previous_;
};

}  // namespace engine
