#pragma once
// The debug log: one line per message, handed to every attached sink.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace laga {

enum class LogLevel { Info, Warning, Error };

/// One line of the debug log.
struct LogLine {
    LogLevel level = LogLevel::Info;
    double gameTime = 0;  ///< game-clock seconds when the line was written
    std::string text;
};

/// Receives every line written to a `Log`. Called on the game thread.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogLine& line) = 0;
};

/// The debug log with pluggable sinks. Not thread-safe: write from the game thread only.
class Log {
public:
    void addSink(std::shared_ptr<LogSink> sink);
    void removeSink(const LogSink* sink);
    /// The clock whose time stamps each line; may be null (time 0).
    void setTimeSource(const double* gameTime) { time_ = gameTime; }

    void write(LogLevel level, std::string_view text);
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }

private:
    std::vector<std::shared_ptr<LogSink>> sinks_;
    const double* time_ = nullptr;
};

/// Writes lines to standard error through spdlog.
std::shared_ptr<LogSink> makeConsoleSink();
/// Appends lines to a file through spdlog; returns null (and says why on stderr) if it can't open.
std::shared_ptr<LogSink> makeFileSink(const std::string& path);

/// Keeps every line in memory; tests read `lines`.
class LogRecorder : public LogSink {
public:
    void write(const LogLine& line) override { lines.push_back(line); }
    /// True if some line's text equals `text` exactly.
    [[nodiscard]] bool contains(std::string_view text) const;
    /// Number of lines whose text equals `text` exactly.
    [[nodiscard]] int count(std::string_view text) const;
    std::vector<LogLine> lines;
};

}  // namespace laga
