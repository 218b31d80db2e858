/*
 * Keeps named stopwatches in one table shared by the static methods: Start begins a measurement,
 * Stop ends it, GetResults formats them.
 */
#include "camera/profiler.h"

#include "engine/core/log.h"

namespace vc {

std::map<std::string, Profiler::Stopwatch>& Profiler::Table() {
    static std::map<std::string, Stopwatch> table;
    return table;
}

void Profiler::Start(const std::string& key) {
    Stopwatch& w = Table()[key];
    w.elapsed = {};
    w.running = true;
    w.started = std::chrono::steady_clock::now();
}

void Profiler::Stop(const std::string& key) {
    auto it = Table().find(key);
    if (it == Table().end()) {
        engine::Log::Error("Profiler: Stop of unknown key \"" + key + "\"");
        return;
    }
    Stopwatch& w = it->second;
    // A second Stop keeps the first reading; otherwise the time since Start would be added again.
    if (!w.running) return;
    w.elapsed += std::chrono::steady_clock::now() - w.started;
    w.running = false;
}

std::vector<std::string> Profiler::GetResults() {
    using namespace std::chrono;
    std::vector<std::string> out;
    // Read once, so running watches are all measured to the same instant.
    const auto now = steady_clock::now();
    for (const auto& [key, w] : Table()) {
        // A running watch reports its time so far and goes on running.
        const auto e = w.running ? w.elapsed + (now - w.started) : w.elapsed;
        out.push_back(key + " " + std::to_string(duration_cast<milliseconds>(e).count()) + " [ms] | " +
                      std::to_string(duration_cast<microseconds>(e).count()) + " [us]");
    }
    return out;
}

void Profiler::Clear() { Table().clear(); }

}  // namespace vc
