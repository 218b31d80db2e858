#include "world/roads/road_map_prefetch.h"

#include <algorithm>
#include <exception>
#include <future>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace vc {
namespace {

struct Read {
    std::string name;
    std::vector<std::string> candidates;
    std::future<RoadMapFile> result;
};

struct Reads {
    std::mutex mutex;
    std::vector<Read> list;
};

// Kept until the process ends: its futures wait for their workers when it goes.
Reads& State() {
    static Reads reads;
    return reads;
}

}  // namespace

void RoadMapPrefetch::Start(const std::string& name) {
    std::vector<std::string> candidates = RoadMapFile::Candidates(name);
    if (candidates.empty()) return;
    std::future<RoadMapFile> stale;  // let go of (and waited for) after the lock is released
    Reads& reads = State();
    std::lock_guard lock(reads.mutex);
    auto it =
        std::find_if(reads.list.begin(), reads.list.end(), [&](const Read& r) { return r.name == name; });
    if (it != reads.list.end()) {
        if (it->candidates == candidates) return;
        stale = std::move(it->result);
        reads.list.erase(it);
    }
    try {
        std::future<RoadMapFile> result = std::async(std::launch::async, RoadMapFile::Read, candidates);
        reads.list.push_back({name, std::move(candidates), std::move(result)});
    } catch (const std::exception& e) {
        // No thread to be had: Take reads on the main thread instead.
        engine::Log::Warning("Road map " + name + " is not read ahead: " + e.what());
    }
}

namespace {
// The started read of the name, out of the list (an empty one when there is none).
Read Remove(const std::string& name) {
    Read started;
    Reads& reads = State();
    std::lock_guard lock(reads.mutex);
    auto it =
        std::find_if(reads.list.begin(), reads.list.end(), [&](const Read& r) { return r.name == name; });
    if (it != reads.list.end()) {
        started = std::move(*it);
        reads.list.erase(it);
    }
    return started;
}
}  // namespace

RoadMapFile RoadMapPrefetch::Take(const std::string& name) {
    std::vector<std::string> candidates = RoadMapFile::Candidates(name);
    Read started = Remove(name);
    if (started.result.valid() && started.candidates == candidates) {
        try {
            return started.result.get();
        } catch (const std::exception& e) {
            engine::Log::Error("Road map " + name + " could not be read ahead (" + e.what() +
                               "); reading it now");
        }
    }
    return RoadMapFile::Read(std::move(candidates));
}

void RoadMapPrefetch::Drop(const std::string& name) {
    Remove(name);
}

bool RoadMapPrefetch::Started(const std::string& name) {
    Reads& reads = State();
    std::lock_guard lock(reads.mutex);
    return std::any_of(reads.list.begin(), reads.list.end(), [&](const Read& r) { return r.name == name; });
}

}  // namespace vc
