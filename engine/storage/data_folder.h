#pragma once
// The user's data folder: where the preference store, settings, logs and screenshots live.
// $XDG_DATA_HOME/vantage-city, else ~/.local/share/vantage-city; tests and --data-dir move it.
#include <string>

namespace engine {

class DataFolder {
public:
    // The folder in use, created on demand (a failure to create it is logged once; the path is still
    // returned).
    static std::string Path();
    // Moves the folder (an empty path goes back to the default). Does not create it.
    static void SetPath(std::string path);
    // The folder the game would use without an override.
    static std::string DefaultPath();
    // Changes with every SetPath, so users of the folder notice a move.
    static int Generation();
};

}  // namespace engine
