#pragma once
// Reads JSON text into a JsonValue without recursion, so deeply nested documents are safe. Besides
// standard JSON it accepts the "\a" and "\0" escapes and raw control characters (line breaks) inside
// strings, which the game's stored texts and dialog files contain. A number beyond a double's range
// reads as the nearest double there is (+/- infinity, or +/- 0 for one too small); a number may not
// start with a 0 that other digits follow.
#include <string>
#include <string_view>

#include "engine/storage/json_value.h"

namespace engine {

class JsonReader {
public:
    // On failure returns false, leaves `out` null and describes the fault (with its byte offset).
    static bool Parse(std::string_view text, JsonValue& out, std::string& error);
    // Reads the whole text as std::from_chars reads a double, the range handled as above.
    static bool ParseDouble(std::string_view text, double& out);
};

}  // namespace engine
