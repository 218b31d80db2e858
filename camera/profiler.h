#pragma once
// Profiler: a table of named stopwatches for ad-hoc timing during development.
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace vc {

class Profiler {
public:
    // Resets and starts the key's stopwatch, creating it on first use.
    static void Start(const std::string& key);
    // An unknown key logs an error and changes nothing.
    static void Stop(const std::string& key);
    // One "key <ms> [ms] | <us> [us]" line per key, in key order.
    static std::vector<std::string> GetResults();
    static void Clear();

private:
    struct Stopwatch {
        std::chrono::steady_clock::time_point started{};
        std::chrono::steady_clock::duration elapsed{};
        bool running = false;
    };
    static std::map<std::string, Stopwatch>& Table();
};

}  // namespace vc
