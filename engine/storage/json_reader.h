#pragma once
// Reads JSON text into a JsonValue without recursion, so deeply nested documents are safe. Besides
// standard JSON it accepts the "\a" and "\0" escapes and raw control characters (line breaks) inside
// strings, which the game's stored texts and dialog files contain.
#include <string>
#include <string_view>

#include "engine/storage/json_value.h"

namespace engine {

class JsonReader {
public:
    // On failure returns false, leaves `out` null and describes the fault (with its byte offset).
    static bool Parse(std::string_view text, JsonValue& out, std::string& error);
};

}  // namespace engine
