#pragma once
// Whole-file text access by path, and text resources loaded by name from the game's data folder of
// bundled files (the resource root). Writes go through a temporary file and a rename, so a crash
// leaves the old file or the new one, never half of one.
#include <string>
#include <string_view>

namespace engine {

class TextFile {
public:
    // False (and a logged error) when the file cannot be read.
    static bool ReadAll(const std::string& path, std::string& out);
    static bool WriteAll(const std::string& path, std::string_view text);
    static bool Exists(const std::string& path);

    // Resources are looked up as <root>/<name>, with ".json" or ".txt" tried when the name has no
    // extension. False when none exists.
    static void SetResourceRoot(std::string root);
    static std::string ResourceRoot();
    static bool LoadResource(std::string_view name, std::string& out);
};

}  // namespace engine
