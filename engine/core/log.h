#pragma once
// The game's log: info, warning and error lines, written to standard error, plus sinks that tests and
// tools attach to read what was logged. Game code decides itself whether a diagnostic line is written
// (the game-wide switch is GameManager::ShowDebugs); the log writes whatever it is given.
//
// A line that keeps coming frame after frame is written once a second: the same text from the same
// call site (the file and line the default arguments fill in) in a later frame, within a second of
// the Runtime's real time (Time::realtimeSinceStartup, which headless runs advance by the fixed frame
// time), is left out, and the next one written carries the count: "<text> (repeated 59 times)". A
// line that stops gets its count written a second after it last came. Repeats within the frame that
// wrote a line are written too (separate events of one moment). A line left out reaches no sink and
// allocates nothing. Without a Runtime every line is written.
#include <functional>
#include <initializer_list>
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
    static void Info(std::string_view text, const char* file = __builtin_FILE(),
                     int line = __builtin_LINE()) {
        Write(LogLevel::Info, text, file, line);
    }
    static void Warning(std::string_view text, const char* file = __builtin_FILE(),
                        int line = __builtin_LINE()) {
        Write(LogLevel::Warning, text, file, line);
    }
    static void Error(std::string_view text, const char* file = __builtin_FILE(),
                      int line = __builtin_LINE()) {
        Write(LogLevel::Error, text, file, line);
    }
    // The parts joined into a buffer kept per thread: an error that comes every frame builds its line
    // without allocating once the buffer has grown.
    static void Error(std::initializer_list<std::string_view> parts, const char* file = __builtin_FILE(),
                      int line = __builtin_LINE());
    static void Write(LogLevel level, std::string_view text, const char* file = __builtin_FILE(),
                      int line = __builtin_LINE());

    // Lines below this level are not printed to standard error (sinks still see them).
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);

    using Sink = std::function<void(const LogLine&)>;
    // Returns a token for RemoveSink. Sinks run on the thread that logs, under the log's lock.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);

    // The clock repeats are measured on, in seconds: the Runtime sets it when it starts and at every
    // frame (each call begins a frame). StopClock (the Runtime's end) writes the counts still waiting
    // and forgets the lines seen.
    static void SetClock(double seconds);
    static void StopClock();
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
