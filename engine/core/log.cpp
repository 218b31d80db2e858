#include "engine/core/log.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

// A line that keeps coming is written at most this often.
constexpr double kRepeatWindow = 1.0;
// The headless clock sums float frame times: a second of frames may read a hair short of 1.
constexpr double kClockSlack = 1e-6;

// A line written recently, by text and call site.
struct Seen {
    const char* file;
    int line;
    LogLevel level;
    std::string text;
    double written;  // when it was last written
    double last;     // when it last came
    std::uint64_t writtenFrame;
    int left;  // times left out since it was written
};

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextToken = 1;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
    std::unordered_multimap<std::size_t, Seen> seen;
};

LogState& State() {
    static LogState state;
    return state;
}

// Read without the lock on every line and every frame.
std::atomic<double> g_clock{std::numeric_limits<double>::quiet_NaN()};
std::atomic<double> g_nextSweep{std::numeric_limits<double>::infinity()};
// Moves on at every SetClock: lines of one frame are told from a later frame's.
std::atomic<std::uint64_t> g_frame{0};

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

void Emit(LogState& s, LogLevel level, std::string_view text, int left) {
    const char* const times = left == 1 ? "time" : "times";
    if (s.consoleEnabled && level >= s.consoleLevel) {
        if (left > 0) {
            std::fprintf(stderr, "%s%.*s (repeated %d %s)\n", Prefix(level), static_cast<int>(text.size()),
                         text.data(), left, times);
        } else {
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        }
    }
    if (s.sinks.empty()) return;
    LogLine line{level, std::string(text)};
    if (left > 0) line.text += " (repeated " + std::to_string(left) + " " + times + ")";
    for (auto& [token, sink] : s.sinks) sink(line);
}

std::size_t KeyOf(std::string_view text, int line) {
    return std::hash<std::string_view>{}(text) ^ (static_cast<std::size_t>(line) * 0x9E3779B97F4A7C15ull);
}

bool SameFile(const char* a, const char* b) { return a == b || std::strcmp(a, b) == 0; }

Seen* Find(LogState& s, std::size_t key, const char* file, int line, std::string_view text) {
    auto [first, last] = s.seen.equal_range(key);
    for (auto it = first; it != last; ++it) {
        Seen& e = it->second;
        if (e.line == line && e.text == text && SameFile(e.file, file)) return &e;
    }
    return nullptr;
}

// Writes the counts of lines that stopped coming and forgets what no longer matters.
void Sweep(LogState& s, double now) {
    for (auto it = s.seen.begin(); it != s.seen.end();) {
        const Seen& e = it->second;
        const bool quiet = now - e.last >= kRepeatWindow - kClockSlack;
        const bool due = now - e.written >= kRepeatWindow - kClockSlack;
        if (quiet && e.left > 0) Emit(s, e.level, e.text, e.left);
        if (quiet || (due && e.left == 0)) {
            it = s.seen.erase(it);
        } else {
            ++it;
        }
    }
    g_nextSweep.store(s.seen.empty() ? std::numeric_limits<double>::infinity() : now + kRepeatWindow,
                      std::memory_order_relaxed);
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text, const char* file, int line) {
    LogState& s = State();
    const double now = g_clock.load(std::memory_order_relaxed);
    const std::uint64_t frame = g_frame.load(std::memory_order_relaxed);
    std::lock_guard lock(s.mutex);
    int left = 0;
    if (!std::isnan(now)) {
        const std::size_t key = KeyOf(text, line);
        if (Seen* e = Find(s, key, file, line, text)) {
            e->last = now;
            // Again in the frame it was written in: another event of the same moment, written too.
            if (e->writtenFrame != frame && now - e->written < kRepeatWindow - kClockSlack) {
                ++e->left;
                return;
            }
            left = std::exchange(e->left, 0);
            e->written = now;
            e->writtenFrame = frame;
        } else {
            if (s.seen.empty()) g_nextSweep.store(now + kRepeatWindow, std::memory_order_relaxed);
            s.seen.emplace(key, Seen{file, line, level, std::string(text), now, now, frame, 0});
        }
    }
    Emit(s, level, text, left);
}

void Log::Error(std::initializer_list<std::string_view> parts, const char* file, int line) {
    thread_local std::string joined;
    joined.clear();
    for (const std::string_view part : parts) joined.append(part);
    Write(LogLevel::Error, joined, file, line);
}

void Log::SetClock(double seconds) {
    g_clock.store(seconds, std::memory_order_relaxed);
    // Only the thread that runs the frames moves it: no locked add on every frame.
    g_frame.store(g_frame.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    if (!(seconds >= g_nextSweep.load(std::memory_order_relaxed))) return;
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    Sweep(s, seconds);
}

void Log::StopClock() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    g_clock.store(std::numeric_limits<double>::quiet_NaN(), std::memory_order_relaxed);
    for (const auto& [key, e] : s.seen) {
        if (e.left > 0) Emit(s, e.level, e.text, e.left);
    }
    s.seen.clear();
    g_nextSweep.store(std::numeric_limits<double>::infinity(), std::memory_order_relaxed);
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const int token = s.nextToken++;
    s.sinks.emplace(token, std::move(sink));
    return token;
}

void Log::RemoveSink(int token) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(token);
}

LogCapture::LogCapture() {
    token_ = Log::AddSink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(token_); }

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const LogLine& line : lines_) {
        if (line.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
