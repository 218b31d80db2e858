#pragma once
// Trace: fixed lines on stdout that tests and tools read ("trace player t=3.00 ..."), one line format
// per channel, switched on by name for the run (`vantage --trace player,...`). Game code keeps a
// TraceChannel constant and checks Trace::On (one flag read) before it formats anything; Print
// formats into a buffer on the stack, so a traced frame allocates nothing.
//
//   constexpr engine::TraceChannel kPlayerTrace = engine::TraceChannelNamed("player");
//   if (engine::Trace::On(kPlayerTrace)) engine::Trace::Print(kPlayerTrace, "t=%.2f", t);
#include <array>
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The channels --trace takes. A subsystem adds its channel with one line here; its line format goes
// into the README.
inline constexpr std::string_view kTraceChannelNames[] = {
    "player",   // the player once per whole second of game time
    "weapons",  // each shot of the player
    "npcs",     // the pedestrians, the smart ones among them and the wanted stars once per whole second
    "vehicle",  // the player's last vehicle once per whole second
    "quest",    // each quest placed, started, moved to a task, completed, failed, saved and paid
};

inline constexpr std::size_t kTraceChannelCount = std::size(kTraceChannelNames);

struct TraceChannel {
    std::size_t index = 0;
};

// The channel of that name; a name missing from the list does not compile.
consteval TraceChannel TraceChannelNamed(std::string_view name) {
    for (std::size_t i = 0; i < kTraceChannelCount; ++i) {
        if (kTraceChannelNames[i] == name) return TraceChannel{i};
    }
    throw "not a trace channel: add it to kTraceChannelNames";
}

class Trace {
public:
    // Switches on the comma-separated channels of `list` ("player,quest"). False, with the reason in
    // `error` and nothing switched on, for an unknown or empty name.
    static bool Enable(std::string_view list, std::string& error);
    static void Enable(TraceChannel channel, bool on = true);
    static void DisableAll();
    static bool On(TraceChannel channel) { return on_[channel.index]; }
    static std::span<const std::string_view> ChannelNames() { return kTraceChannelNames; }
    // "\"player\", \"quest\"" for messages.
    static std::string ChannelList();

    // One line "trace <channel> <text>\n", printf-formatted, to the trace output (stdout unless set),
    // flushed so it interleaves with the run's other lines. Longer lines are cut at kMaxLine.
    static void Print(TraceChannel channel, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The same line into `out` (always terminated); returns its length without the terminator.
    static std::size_t Format(std::span<char> out, TraceChannel channel, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    // Where Print writes (null: stdout).
    static void SetOutput(std::FILE* out);

    // Whether game time went past a whole second between two reads of the clock (1.98 -> 2.01),
    // for channels that print once a second.
    static bool PassedWholeSecond(double before, double now);

    static constexpr std::size_t kMaxLine = 512;

private:
    static inline std::array<bool, kTraceChannelCount> on_{};
};

}  // namespace engine
