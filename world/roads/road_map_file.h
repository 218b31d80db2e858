#pragma once
// RoadMapFile: one road map read from its file: the data folder's copy when there is one, else the
// bundled copy in content/data. A data-folder copy that cannot be read or is not a road map gives
// way to the bundled one. Reading touches only the files and the result, so it may run on a worker
// thread; the main thread that takes the result logs its messages.
#include <string>
#include <vector>

#include "world/roads/road_map_data.h"

namespace vc {

struct RoadMapFile {
    // The paths to try for a map file name, in order: the data folder's copy, then the bundled one,
    // each only when it exists (a name with a '/' is a path of its own). Looks at the data folder, so
    // main thread only.
    static std::vector<std::string> Candidates(const std::string& name);
    // Reads the first candidate that holds a road map.
    static RoadMapFile Read(std::vector<std::string> candidates);

    std::vector<std::string> candidates;
    bool loaded = false;
    // The file the map came from.
    std::string path;
    RoadMapData data;
    // One line per copy that was refused, and why.
    std::vector<std::string> errors;

    // No candidate exists: the map is missing rather than damaged.
    bool missing() const { return candidates.empty(); }
    // Logs the refused copies and the links left out.
    void LogMessages() const;
};

}  // namespace vc
