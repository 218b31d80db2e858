#pragma once
// Writes a JsonValue as compact JSON text (no white space) without recursion, in the game's stored
// value format: strings escape quote, backslash, \a \b \f \n \r \t \0 and every character above 127
// as a lower-case \u escape (bytes that encode no character, encoded surrogate halves among them, stay
// as they are); floating numbers use the general format with "." and always show a
// decimal point or exponent ("1.0"), single-precision ones rounded to 7 significant digits.
#include <string>
#include <string_view>

#include "engine/storage/json_value.h"

namespace engine {

class JsonWriter {
public:
    static std::string Write(const JsonValue& value);
    static void Write(const JsonValue& value, std::string& out);

    // The pieces, for writers that build text directly.
    static void AppendString(std::string_view utf8, std::string& out);
    // Member names are written as they are, except the characters that would break the text.
    static void AppendMemberName(std::string_view name, std::string& out);
    static void AppendDouble(double value, std::string& out);
    static void AppendSingle(float value, std::string& out);
};

}  // namespace engine
