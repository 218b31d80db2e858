#pragma once
// The game's log: info, warning and error lines, written to standard error, plus sinks that tests and
// tools attach to read what was logged. Game code decides itself whether a diagnostic line is written
// (the game-wide switch is GameManager::ShowDebugs); the log writes whatever it is given.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are not printed to standard error (sinks still see them).
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);

    using Sink = std::function<void(const LogLine&)>;
    // Returns a token for RemoveSink. Sinks run on the thread that logs, under the log's lock.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
};

// Records every line logged while it lives; tests use it to check messages.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // How many lines contain the text (at any level).
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    int token_ = -1;
};

}  // namespace engine
