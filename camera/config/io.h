#pragma once
// IO: whole-file text helpers for developer exports and config files.
#include <optional>
#include <string>
#include <string_view>

namespace vc {

class IO {
public:
    // The whole text of an existing file; nothing when the file does not exist or cannot be read.
    static std::optional<std::string> ReadTextFile(const std::string& path);
    // Creates or overwrites the file (creating its folder); false, logged, on failure.
    static bool WriteTextFile(const std::string& path, std::string_view text);
};

}  // namespace vc
