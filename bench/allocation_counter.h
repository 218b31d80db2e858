#pragma once
// Allocation counting: the benchmark program counts every call of operator new, so a benchmark can
// show that its loop allocates nothing per iteration (a figure read by hand like the timings).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();

// Made just before a benchmark's loop; when it goes out of scope it sets the counter "allocs" to the
// allocations per iteration made in between.
class AllocationsPerIteration {
public:
    explicit AllocationsPerIteration(benchmark::State& state) : state_(state), before_(AllocationCount()) {}
    AllocationsPerIteration(const AllocationsPerIteration&) = delete;
    AllocationsPerIteration& operator=(const AllocationsPerIteration&) = delete;
    ~AllocationsPerIteration() {
        const auto iterations = std::max<benchmark::IterationCount>(1, state_.iterations());
        state_.counters["allocs"] =
            static_cast<double>(AllocationCount() - before_) / static_cast<double>(iterations);
    }

private:
    benchmark::State& state_;
    std::uint64_t before_;
};

}  // namespace bench
