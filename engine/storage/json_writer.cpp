#include "engine/storage/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendU16(std::uint32_t unit, std::string& out) {
    char text[6] = {'\\', 'u', kHex[(unit >> 12) & 15], kHex[(unit >> 8) & 15], kHex[(unit >> 4) & 15], kHex[unit & 15]};
    out.append(text, 6);
}

// Lies above 0x10FFFF, so it cannot be mistaken for a decoded character.
constexpr std::uint32_t kInvalid = 0xFFFFFFFF;

// Decodes one UTF-8 character at `i`; kInvalid for a byte that starts no valid sequence.
std::uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    // Needs i < s.size(). On return i has moved past the whole character, or by exactly one byte
    // for kInvalid, so a caller's loop makes progress either way.
    auto byte = [&](size_t k) { return static_cast<std::uint8_t>(s[k]); };
    std::uint8_t b0 = byte(i);
    int extra = 0;
    // C0 and C1 could only begin overlong forms, and F5 upwards would exceed 0x10FFFF, so they
    // keep extra at 0 and count as invalid.
    if (b0 >= 0xC2 && b0 < 0xE0) extra = 1;
    else if (b0 >= 0xE0 && b0 < 0xF0) extra = 2;
    else if (b0 >= 0xF0 && b0 <= 0xF4) extra = 3;
    if (extra > 0 && i + static_cast<size_t>(extra) < s.size()) {
        // The mask becomes 0x1F, 0x0F or 0x07 for one, two or three following bytes. C3 A9 gives
        // 3, then (3 << 6) | 0x29 = 0xE9.
        std::uint32_t code = b0 & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            std::uint8_t b = byte(i + static_cast<size_t>(k));
            if ((b & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (b & 0x3F);
        }
        // Overlong forms such as E0 80 80 are refused, because escaping them would read back as
        // different, shorter bytes.
        bool shortest = (extra == 1 && code >= 0x80) || (extra == 2 && code >= 0x800) ||
                        (extra == 3 && code >= 0x10000 && code <= 0x10FFFF);
        // Encoded surrogate halves are no characters: escaped, a pair of them would read back as the
        // one character the pair stands for.
        bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        if (valid && shortest && !surrogate) {
            i += static_cast<size_t>(extra) + 1;
            return code;
        }
    }
    ++i;
    return kInvalid;
}

// Lays out significant digits with the decimal exponent of the first one, the way the general number
// format does: plain notation for exponents from -4 to below `precision`, else d.dddE+XX.
void AppendGeneral(bool negative, std::string_view digits, int exponent, int precision, std::string& out) {
    if (negative) out += '-';
    int count = static_cast<int>(digits.size());
    // `digits` must not be empty. Examples with precision 15: "5" at exponent -3 gives 0.005, "12"
    // at 4 gives 12000, and "12345" at 2 gives 123.45.
    if (exponent > -5 && exponent < precision) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out.append(digits);
        } else if (count <= exponent + 1) {
            out.append(digits);
            out.append(static_cast<size_t>(exponent + 1 - count), '0');
        } else {
            out.append(digits.substr(0, static_cast<size_t>(exponent + 1)));
            out += '.';
            out.append(digits.substr(static_cast<size_t>(exponent + 1)));
        }
        return;
    }
    // "15" at exponent 20 becomes 1.5E+20. The exponent has at least two digits, as in E-05.
    out += digits[0];
    if (count > 1) {
        out += '.';
        out.append(digits.substr(1));
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    int magnitude = std::abs(exponent);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
}

// Splits scientific text such as "-1.2345e+17" into sign, digits without trailing zeros, exponent.
void AppendFromScientific(std::string_view sci, int precision, std::string& out) {
    bool negative = !sci.empty() && sci[0] == '-';
    if (negative) sci.remove_prefix(1);
    size_t e = sci.find_first_of("eE");
    std::string_view mantissa = sci.substr(0, e);
    // The copy into a std::string supplies the terminating zero that atoi needs and a string_view
    // does not promise. atoi takes the leading '+' or '-' itself.
    int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    char digits[32];
    size_t n = 0;
    for (char c : mantissa)
        if (c != '.' && n < sizeof digits) digits[n++] = c;
    while (n > 1 && digits[n - 1] == '0') --n;
    if (n == 1 && digits[0] == '0') exponent = 0;
    AppendGeneral(negative, std::string_view(digits, n), exponent, precision, out);
}

// Non-finite numbers have no JSON form; they are written as the strings the reader converts back.
bool AppendNonFinite(double value, std::string& out) {
    // True means the value is already written; callers must then stop, as the digit layout works
    // only for finite numbers.
    if (std::isnan(value)) out += "\"NaN\"";
    else if (std::isinf(value)) out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    else return false;
    return true;
}

// Makes 5 come out as 5.0, so JsonReader returns a Double and not an Integer; an exponent has the
// same effect there. `start` keeps earlier text in `out` from being searched.
void EnsureDecimalPoint(std::string& out, size_t start) {
    for (size_t i = start; i < out.size(); ++i)
        if (out[i] == '.' || out[i] == 'e' || out[i] == 'E') return;
    out += ".0";
}

void AppendScalar(const JsonValue& v, std::string& out) {
    switch (v.kind()) {
        case JsonValue::Kind::Null: out += "null"; break;
        case JsonValue::Kind::Bool: out += v.asBool() ? "true" : "false"; break;
        case JsonValue::Kind::Integer: {
            // The longest 64-bit integer takes 20 characters with its sign, so the conversion
            // cannot run out of room.
            char text[24];
            auto [end, ec] = std::to_chars(text, text + sizeof text, v.asInteger());
            (void)ec;
            out.append(text, end);
            break;
        }
        case JsonValue::Kind::Double:
            if (v.isSingle()) JsonWriter::AppendSingle(static_cast<float>(v.asDouble()), out);
            else JsonWriter::AppendDouble(v.asDouble(), out);
            break;
        case JsonValue::Kind::String: JsonWriter::AppendString(v.asString(), out); break;
        // Arrays and objects write nothing here, since Write handles them itself.
        default: break;
    }
}

}  // namespace

void JsonWriter::AppendString(std::string_view s, std::string& out) {
    out += '"';
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (static_cast<std::uint8_t>(c) >= 0x80) {
            // Moves `i` itself, hence the `continue` below that skips the single-byte step.
            std::uint32_t code = DecodeUtf8(s, i);
            if (code == kInvalid) {
                // Not text: the byte is kept as it is, so it reads back unchanged.
                out += c;
            } else if (code >= 0x10000) {
                // Characters beyond 16 bits are written as a surrogate pair: 0x1F600 less 0x10000
                // is 0xF600, which splits into d83d and de00.
                code -= 0x10000;
                AppendU16(0xD800 + (code >> 10), out);
                AppendU16(0xDC00 + (code & 0x3FF), out);
            } else {
                AppendU16(code, out);
            }
            continue;
        }
        ++i;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\a': out += "\\a"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\0': out += "\\0"; break;
            // Control characters without a case above also go out raw; JsonReader accepts them
            // inside strings.
            default: out += c; break;
        }
    }
    out += '"';
}

void JsonWriter::AppendMemberName(std::string_view name, std::string& out) {
    out += '"';
    for (char c : name) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<std::uint8_t>(c) < 0x20) {
            AppendU16(static_cast<std::uint8_t>(c), out);
        } else {
            out += c;
        }
    }
    out += '"';
}

void JsonWriter::AppendDouble(double value, std::string& out) {
    if (AppendNonFinite(value, out)) return;
    char text[40];
    // Without a precision argument to_chars gives the shortest digits that read back as the same
    // double, at most 17 of them, so 40 bytes are ample.
    auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    (void)ec;
    size_t start = out.size();
    // The 15 only decides the notation and rounds nothing: 1e14 is written in plain digits, 1e15
    // as 1E+15.
    AppendFromScientific(std::string_view(text, static_cast<size_t>(end - text)), 15, out);
    EnsureDecimalPoint(out, start);
}

void JsonWriter::AppendSingle(float value, std::string& out) {
    if (AppendNonFinite(value, out)) return;
    char text[40];
    // Six decimals make seven significant digits, rounded: the float nearest 0.1 prints as
    // 1.000000e-01 and ends up as 0.1, without the extra digits its double value would show.
    int n = std::snprintf(text, sizeof text, "%.6e", static_cast<double>(value));
    size_t start = out.size();
    AppendFromScientific(std::string_view(text, static_cast<size_t>(n)), 7, out);
    EnsureDecimalPoint(out, start);
}

void JsonWriter::Write(const JsonValue& root, std::string& out) {
    // `next` is the index of the child to write next, and equals the child count when only the
    // closing bracket remains.
    struct Frame {
        const JsonValue* container;
        size_t next;
    };
    std::vector<Frame> stack;
    const JsonValue* value = &root;
    while (true) {
        if (value->isArray() || value->isObject()) {
            out += value->isArray() ? '[' : '{';
            stack.push_back(Frame{value, 0});
        } else {
            AppendScalar(*value, out);
        }
        value = nullptr;
        while (!stack.empty()) {
            Frame& top = stack.back();
            const JsonValue& c = *top.container;
            size_t count = c.isArray() ? c.items().size() : c.members().size();
            // After closing a container the loop goes on with its parent, which may be finished
            // too: in [1,[2]] both brackets close in one run.
            if (top.next == count) {
                out += c.isArray() ? ']' : '}';
                stack.pop_back();
                continue;
            }
            if (top.next > 0) out += ',';
            if (c.isArray()) {
                value = &c.items()[top.next];
            } else {
                AppendMemberName(c.members()[top.next].key, out);
                out += ':';
                value = &c.members()[top.next].value;
            }
            // Advanced before leaving the loop, because the child may push a frame of its own, and
            // `top` could then refer to moved storage.
            ++top.next;
            break;
        }
        // No next child was found, which happens only once the stack is empty and the root is
        // complete.
        if (value == nullptr) return;
    }
}

std::string JsonWriter::Write(const JsonValue& value) {
    std::string out;
    Write(value, out);
    return out;
}

}  // namespace engine
