#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

// The game's log: spdlog underneath, safe from any thread. Texts are written as given (UTF-8 untouched).
class Log {
  public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Headless runs and tests may silence the console; captures still record.
    static void SetConsoleEnabled(bool enabled);
};

// While alive, records every line logged from any thread (for tests).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // True when some line contains the text (any level).
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    // Lines containing the text (any level).
    std::size_t CountOf(std::string_view text) const;
    void Clear();

  private:
    friend class Log;
    void Record(LogLevel level, std::string_view text);

    mutable std::mutex _mutex;
    std::vector<LogLine> _lines;
};

}  // namespace engine
