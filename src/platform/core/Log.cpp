/*
 * Stamps each message with the game time and passes it to the attached sinks in the order they
 * were added. The console and file sinks share one adapter around an spdlog logger and differ in
 * where that logger writes. The recorder is searched by whole text.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace laga {

void Log::addSink(std::shared_ptr<LogSink> sink) {
    if (sink) sinks_.push_back(std::move(sink));
}

void Log::removeSink(const LogSink* sink) {
    std::erase_if(sinks_, [&](const auto& s) { return s.get() == sink; });
}

void Log::write(LogLevel level, std::string_view text) {
    // Without a time source the stamp is 0; the text is copied, so a sink may keep the line.
    LogLine line{level, time_ ? *time_ : 0.0, std::string(text)};
    // A sink must not add or remove sinks from its write, since that would invalidate this loop's
    // iterators.
    for (auto& sink : sinks_) sink->write(line);
}

namespace {

class SpdlogSink : public LogSink {
public:
    explicit SpdlogSink(std::shared_ptr<spdlog::logger> logger) : logger_(std::move(logger)) {
        logger_->set_pattern("[%H:%M:%S.%e] %^%l%$ %v");
    }
    void write(const LogLine& line) override {
        const auto level = line.level == LogLevel::Error     ? spdlog::level::err
                           : line.level == LogLevel::Warning ? spdlog::level::warn
                                                             : spdlog::level::info;
        logger_->log(level, "[{:.3f}] {}", line.gameTime, line.text);
        // Flushed per line, so the last messages are out even if the program then crashes.
        logger_->flush();
    }

private:
    std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace

std::shared_ptr<LogSink> makeConsoleSink() {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    return std::make_shared<SpdlogSink>(std::make_shared<spdlog::logger>("laga", sink));
}

std::shared_ptr<LogSink> makeFileSink(const std::string& path) {
    try {
        // False means don't truncate: earlier contents stay.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
        return std::make_shared<SpdlogSink>(std::make_shared<spdlog::logger>("laga-file", sink));
    } catch (const spdlog::spdlog_ex& e) {
        std::fprintf(stderr, "cannot open log file %s: %s\n", path.c_str(), e.what());
        // addSink ignores null, so the result can be passed to it unchecked.
        return nullptr;
    }
}

bool LogRecorder::contains(std::string_view text) const {
    return count(text) > 0;
}

int LogRecorder::count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace laga
