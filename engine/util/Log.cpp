/*
 * Sends each log line first to the live captures and then, unless the console is switched off, to
 * an spdlog logger on stderr. A LogCapture adds itself to a shared list when constructed and
 * removes itself when destroyed. One mutex guards that list, and each capture has its own mutex
 * for its lines. The locks are taken in that order, list first.
 */
#include "engine/util/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <memory>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    // Not owned: each pointer is valid from its capture's constructor to its destructor.
    std::vector<LogCapture*> captures;
    std::atomic<bool> console{true};
    std::shared_ptr<spdlog::logger> logger;

    LogState() {
        logger =
            std::make_shared<spdlog::logger>("vi", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        logger->set_level(spdlog::level::info);
    }
};

LogState& State() {
    // Never destroyed: threads may still log while statics are torn down at exit.
    static LogState* state = new LogState();
    return *state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Info:
        // A value outside the enum is logged as info.
        default:
            return spdlog::level::info;
    }
}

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
    LogState& s = State();
    {
        // Held while recording, so a capture cannot be destroyed in the middle of a Record call.
        // Record must not log, or it would wait for this same mutex.
        std::lock_guard lock(s.mutex);
        for (LogCapture* c : s.captures)
            c->Record(level, text);
    }
    // The text is passed as an argument, not as the format, so braces in it are printed as they
    // are.
    if (s.console.load(std::memory_order_relaxed)) s.logger->log(ToSpd(level), "{}", text);
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console.store(enabled, std::memory_order_relaxed);
}

LogCapture::LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

// Waits for a Write that is still recording; after this no thread can reach the capture.
LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

void LogCapture::Record(LogLevel level, std::string_view text) {
    std::lock_guard lock(_mutex);
    // Copies the text, since the caller's view may not outlive the call.
    _lines.push_back(LogLine{level, std::string(text)});
}

// Returns a copy, which later lines or Clear do not affect.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_mutex);
    // Both conditions must hold for the same line.
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(
        std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) { return l.level == level; }));
}

std::size_t LogCapture::CountOf(std::string_view text) const {
    std::lock_guard lock(_mutex);
    // Counts lines, not occurrences: a line with the text twice counts once.
    return static_cast<std::size_t>(std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

}  // namespace engine
