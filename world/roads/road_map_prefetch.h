#pragma once
// RoadMapPrefetch: road maps read on worker threads ahead of the frame that needs them, so no frame
// of the running game waits on a file or its parsing. Start and Take belong to the main thread (they
// look at the data folder); a worker only reads its files into its own result, which reaches the
// main thread through a future.
#include <string>

#include "world/roads/road_map_file.h"

namespace vc {

class RoadMapPrefetch {
public:
    // Starts reading the named map on a worker. Nothing for an empty name or when a read of the same
    // files is already under way or waiting to be taken.
    static void Start(const std::string& name);
    // The named map: the result of the read started for the same files, waited for when it has not
    // finished; read here and now when none was started or the files have changed since (a copy
    // that appeared or went away in the data folder).
    static RoadMapFile Take(const std::string& name);
    // Lets a started read of the name go (waiting for its worker when it has not finished).
    static void Drop(const std::string& name);
    // Whether a read of the name is under way or waiting to be taken.
    static bool Started(const std::string& name);
};

}  // namespace vc
