/*
 * Keeps one on/off flag per trace channel and turns printf-style calls into single text lines.
 * Print and Format both hand their arguments to FormatLine, which writes the prefix, the caller's
 * text and the newline into a buffer they supply. Neither looks at the flags, so a caller tests On
 * first. The flags and the output stream are plain statics without a lock, shared by the whole
 * process.
 */
#include "engine/core/trace.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

namespace engine {

namespace {

std::FILE* g_output = nullptr;

// Both printf calls return the length they wanted rather than what fitted, so each result is
// clamped before it is used as an offset. With 20 bytes, "trace player " takes 13; ten more
// characters make 23, clamped to 19, then moved back to 18 so the newline lands at 18 and the
// terminator at 19. The result is 19.
std::size_t FormatLine(std::span<char> out, TraceChannel channel, const char* format, std::va_list args) {
    if (out.size() < 2) {
        if (!out.empty()) out[0] = '\0';
        return 0;
    }
    const std::string_view name = kTraceChannelNames[channel.index];
    int n = std::snprintf(out.data(), out.size(), "trace %.*s ", static_cast<int>(name.size()), name.data());
    std::size_t used = n > 0 ? std::min(static_cast<std::size_t>(n), out.size() - 1) : 0;
    n = std::vsnprintf(out.data() + used, out.size() - used, format, args);
    if (n > 0) used = std::min(used + static_cast<std::size_t>(n), out.size() - 1);
    // The newline goes in even when the text was cut.
    if (used + 1 >= out.size()) used = out.size() - 2;
    out[used++] = '\n';
    out[used] = '\0';
    return used;
}

}  // namespace

// Names must match exactly: a space after a comma or a trailing comma ("player,") fails the call.
// Matches collect in `wanted` and reach on_ only once the whole list has parsed; channels already
// on stay on.
bool Trace::Enable(std::string_view list, std::string& error) {
    std::array<bool, kTraceChannelCount> wanted{};
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        const std::string_view name =
            list.substr(start, comma == std::string_view::npos ? comma : comma - start);
        std::size_t found = kTraceChannelCount;
        for (std::size_t i = 0; i < kTraceChannelCount; ++i) {
            if (kTraceChannelNames[i] == name) found = i;
        }
        if (found == kTraceChannelCount) {
            error = name.empty() ? "an empty trace channel name in \"" + std::string(list) + "\""
                                 : "no trace channel named \"" + std::string(name) + "\"";
            error += "; the channels are " + ChannelList();
            return false;
        }
        wanted[found] = true;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    for (std::size_t i = 0; i < kTraceChannelCount; ++i) on_[i] = on_[i] || wanted[i];
    return true;
}

void Trace::Enable(TraceChannel channel, bool on) {
    on_[channel.index] = on;
}

void Trace::DisableAll() {
    on_.fill(false);
}

std::string Trace::ChannelList() {
    std::string list;
    for (const std::string_view name : kTraceChannelNames) {
        if (!list.empty()) list += ", ";
        list += '"';
        list += name;
        list += '"';
    }
    return list;
}

void Trace::Print(TraceChannel channel, const char* format, ...) {
    std::array<char, kMaxLine> line;
    std::va_list args;
    va_start(args, format);
    const std::size_t n = FormatLine(line, channel, format, args);
    va_end(args);
    std::FILE* out = g_output != nullptr ? g_output : stdout;
    std::fwrite(line.data(), 1, n, out);
    std::fflush(out);
}

std::size_t Trace::Format(std::span<char> out, TraceChannel channel, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const std::size_t n = FormatLine(out, channel, format, args);
    va_end(args);
    return n;
}

void Trace::SetOutput(std::FILE* out) {
    g_output = out;
}

// A jump over several seconds (1.9 to 4.2) still gives one true, and a clock that went back gives
// false.
bool Trace::PassedWholeSecond(double before, double now) {
    return std::isfinite(before) && std::isfinite(now) && std::floor(now) > std::floor(before);
}

}  // namespace engine
