/*
 * Builds a JsonValue tree from JSON text, with a stack of pointers to unfinished containers in
 * place of recursion. Run alternates between filling a slot with a value and reading what follows
 * it: a comma, a closing bracket or the end of the text. NextSlot makes the place for the coming
 * value, Scalar picks the way to read it, and they share one cursor into the text. Faults travel
 * back as false or nullptr, with a message that gives the cursor as the offset. ParseDouble also
 * works on its own, and settles out-of-range values through Overflows.
 */
#include "engine/storage/json_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {
namespace {

// For text that from_chars found out of range: whether its value is beyond the largest double (else
// it is below the smallest). Only the power of ten of the first significant digit matters.
bool Overflows(std::string_view number) {
    // Reads number[0] unchecked, so the text must not be empty. A leading '+' needs no case,
    // because from_chars does not accept one.
    size_t i = number[0] == '-' ? 1 : 0;
    long long power = -1;  // of the first significant digit
    bool significant = false;
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
        significant = significant || number[i] != '0';
        if (significant) ++power;
    }
    if (i < number.size() && number[i] == '.') {
        // With only zeros before the point, counting restarts at 0 and drops by one per decimal
        // place: "0.05" gives -1 for the 0 and -2 for the 5, as in 5e-2. In "12.5" the power is
        // already 1 and the decimals change nothing.
        if (!significant) power = 0;
        for (++i; i < number.size() && number[i] >= '0' && number[i] <= '9' && !significant; ++i) {
            --power;
            significant = number[i] != '0';
        }
        while (i < number.size() && number[i] >= '0' && number[i] <= '9') ++i;
    }
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
        long long exponent = 0;
        // The cap applies after every digit, so exponent * 10 stays near 2^44 even for an exponent
        // thousands of digits long.
        constexpr long long kHuge = 1LL << 40;  // far beyond any double, and far from overflowing
        for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i)
            exponent = std::min(kHuge, exponent * 10 + (number[i] - '0'));
        power += negative ? -exponent : exponent;
    }
    // The sign is enough, since the value is known to be out of range: "1e400" ends at 400, while
    // "0.001e-400" ends at -3 - 400 = -403.
    return power > 0;
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    bool Run(JsonValue& root, std::string& error) {
        // These pointers stay valid although vectors move their elements when they grow: only the
        // innermost open container gets new children, and by then its earlier children are
        // complete and off the stack.
        std::vector<JsonValue*> open;  // containers being filled, innermost last
        JsonValue* slot = &root;
        while (true) {
            // A value goes into `slot`.
            SkipSpace();
            if (AtEnd()) return Fail("unexpected end of text", error);
            char c = text_[pos_];
            bool closed = true;
            if (c == '{' || c == '[') {
                ++pos_;
                *slot = c == '{' ? JsonValue::Object() : JsonValue::Array();
                SkipSpace();
                char end = c == '{' ? '}' : ']';
                // The empty container has to be recognised before NextSlot runs, which would
                // append a null element to "[]" or demand a member name in "{}".
                if (!AtEnd() && text_[pos_] == end) {
                    ++pos_;
                } else {
                    open.push_back(slot);
                    slot = NextSlot(*slot, error);
                    if (slot == nullptr) return false;
                    // The container is still open, so the outer loop goes straight on to its first
                    // child instead of looking for a separator.
                    closed = false;
                }
            } else if (!Scalar(*slot, error)) {
                return false;
            }
            if (!closed) continue;
            // After a complete value: a separator, the end of containers, or the end of the text.
            while (true) {
                SkipSpace();
                // With no container left open, the root itself is complete and only white space
                // may remain.
                if (open.empty()) {
                    if (!AtEnd()) return Fail("unexpected text after the value", error);
                    return true;
                }
                if (AtEnd()) return Fail("unexpected end of text", error);
                JsonValue& top = *open.back();
                char next = text_[pos_];
                if (next == ',') {
                    ++pos_;
                    // A comma commits to another child. "[1,]" therefore fails in Scalar on the
                    // ']', and {"a":1,} fails in NextSlot for want of a name.
                    slot = NextSlot(top, error);
                    if (slot == nullptr) return false;
                    break;
                }
                // The bracket must match the kind of the innermost container, so "[1}" ends in the
                // error below. After a pop the loop repeats, because the closed container is
                // itself a complete value inside its parent.
                if ((next == '}' && top.isObject()) || (next == ']' && top.isArray())) {
                    ++pos_;
                    open.pop_back();
                    continue;
                }
                return Fail(std::string("expected ',' or the end of the ") + (top.isObject() ? "object" : "array"),
                            error);
            }
        }
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }

    void SkipSpace() {
        while (!AtEnd()) {
            char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++pos_;
        }
    }

    bool Fail(std::string what, std::string& error) {
        // The offset is wherever the cursor stands, so code that reports a fault has to leave pos_
        // at the place to be named.
        error = "JSON: " + what + " at offset " + std::to_string(pos_);
        return false;
    }

    // Opens the next element of an array, or reads "key": of an object and opens its value.
    JsonValue* NextSlot(JsonValue& container, std::string& error) {
        // The new element starts as null and is overwritten once its value is read. The returned
        // pointer holds only until the next child is added to the same container.
        if (container.isArray()) return &container.Append(JsonValue());
        SkipSpace();
        std::string key;
        if (AtEnd() || text_[pos_] != '"') {
            Fail("expected a member name", error);
            return nullptr;
        }
        if (!String(key, error)) return nullptr;
        SkipSpace();
        if (AtEnd() || text_[pos_] != ':') {
            Fail("expected ':'", error);
            return nullptr;
        }
        ++pos_;
        // A repeated name is not refused: both members are stored, and Find returns the earlier
        // one.
        return &container.Add(std::move(key), JsonValue());
    }

    bool Scalar(JsonValue& out, std::string& error) {
        // Needs at least one character left, which Run has checked. `out` is assigned only after
        // the value has been read successfully.
        char c = text_[pos_];
        if (c == '"') {
            std::string s;
            if (!String(s, error)) return false;
            out = JsonValue::String(std::move(s));
            return true;
        }
        if (c == '-' || (c >= '0' && c <= '9')) return Number(out, error);
        if (Word("true")) {
            out = JsonValue::Bool(true);
            return true;
        }
        if (Word("false")) {
            out = JsonValue::Bool(false);
            return true;
        }
        if (Word("null")) {
            out = JsonValue();
            return true;
        }
        return Fail(std::string("unexpected character '") + c + "'", error);
    }

    bool Word(std::string_view word) {
        // substr shortens itself near the end of the text, so a cut-off "nul" simply fails to
        // match. The cursor moves only on a match, which leaves it on the first letter for the
        // error message.
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    // Checks the JSON grammar by hand before converting, because from_chars alone would also take
    // forms such as "01" or ".5".
    bool Number(JsonValue& out, std::string& error) {
        size_t start = pos_;
        bool integral = true;
        if (text_[pos_] == '-') ++pos_;
        const bool leadingZero = !AtEnd() && text_[pos_] == '0';
        size_t digits = Digits();
        // A single 0 passes, as in "0", "-0" or "0.5", but "01" counts two digits after a leading
        // zero and is refused.
        if (digits == 0 || (leadingZero && digits > 1)) return Fail("malformed number", error);
        if (!AtEnd() && text_[pos_] == '.') {
            integral = false;
            ++pos_;
            if (Digits() == 0) return Fail("malformed number", error);
        }
        if (!AtEnd() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            integral = false;
            ++pos_;
            if (!AtEnd() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (Digits() == 0) return Fail("malformed number", error);
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        if (integral) {
            std::int64_t value = 0;
            // 9223372036854775807 still fits and becomes an Integer; 9223372036854775808 makes
            // from_chars report a range error, and the same characters are then read as a double.
            // A fraction or exponent skips this step, so "1.0" is a Double.
            auto [ptr, ec] = std::from_chars(first, last, value);
            if (ec == std::errc() && ptr == last) {
                out = JsonValue::Integer(value);
                return true;
            }
            // Too large for 64 bits: kept as a floating number.
        }
        double value = 0.0;
        if (!JsonReader::ParseDouble(std::string_view(first, static_cast<size_t>(last - first)), value))
            return Fail("malformed number", error);
        out = JsonValue::Double(value);
        return true;
    }

    // Returns how many digits were passed; zero tells Number that a required digit is missing.
    size_t Digits() {
        size_t start = pos_;
        while (!AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        return pos_ - start;
    }

    // The first byte carries the length mark and the top bits, and the following bytes six bits
    // apiece: 0x20AC becomes E2 82 AC. Surrogate halves are not filtered out, so a lone 0xD800
    // takes the three-byte form ED A0 80.
    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool Hex4(std::uint32_t& code) {
        // The length is tested up front, so the loop needs no end checks. After a bad digit the
        // cursor is already past it, and a caller that wants to try something else must restore
        // pos_.
        if (pos_ + 4 > text_.size()) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            char h = text_[pos_++];
            code <<= 4;
            if (h >= '0' && h <= '9') code |= static_cast<std::uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f') code |= static_cast<std::uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') code |= static_cast<std::uint32_t>(h - 'A' + 10);
            else return false;
        }
        return true;
    }

    // Expects the cursor on the opening quote and leaves it after the closing one. Text is
    // appended to `out`, so callers pass an empty string.
    bool String(std::string& out, std::string& error) {
        ++pos_;  // opening quote
        while (true) {
            // Everything up to the next quote or backslash is copied as one block without
            // inspection, which is how raw control characters and bytes that are not valid UTF-8
            // get through unchanged.
            size_t run = pos_;
            while (!AtEnd() && text_[pos_] != '"' && text_[pos_] != '\\') ++pos_;
            out.append(text_.data() + run, pos_ - run);
            if (AtEnd()) return Fail("unterminated string", error);
            // Steps over the character that ended the run: a quote finishes the string, otherwise
            // it was a backslash and an escape follows.
            if (text_[pos_++] == '"') return true;
            if (AtEnd()) return Fail("unterminated string", error);
            char e = text_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'a': out += '\a'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case '0': out += '\0'; break;
                case 'u': {
                    std::uint32_t code = 0;
                    if (!Hex4(code)) return Fail("malformed \\u escape", error);
                    // A surrogate pair becomes one character; a lone half is kept as it is.
                    if (code >= 0xD800 && code <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
                        size_t back = pos_;
                        pos_ += 2;
                        std::uint32_t low = 0;
                        if (Hex4(low) && low >= 0xDC00 && low <= 0xDFFF) {
                            // For D83D followed by DE00 this is 0x10000 + (0x3D << 10) + 0x200 =
                            // 0x1F600.
                            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                        } else {
                            pos_ = back;
                        }
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default:
                    // Puts the cursor back on the unknown letter, so that the reported offset
                    // points at it.
                    --pos_;
                    return Fail(std::string("unknown escape '\\") + e + "'", error);
            }
        }
    }

    std::string_view text_;
    // Does not go beyond text_.size(); substr would throw for a larger start.
    size_t pos_ = 0;
};

}  // namespace

bool JsonReader::ParseDouble(std::string_view text, double& out) {
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), last, out);
    // Text left over after the number, as in "1.5x", is a failure, but `out` may by then hold the
    // 1.5. Callers must not use it after false.
    if (ptr != last || text.empty()) return false;
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves `out` unset for such input, so the value is supplied here: "-1e400"
        // gives minus infinity and "-1e-400" gives -0.0.
        const double magnitude = Overflows(text) ? std::numeric_limits<double>::infinity() : 0.0;
        out = text[0] == '-' ? -magnitude : magnitude;
        return true;
    }
    return ec == std::errc();
}

bool JsonReader::Parse(std::string_view text, JsonValue& out, std::string& error) {
    // The tree grows in a local value and reaches `out` only when complete, so `text` may even
    // view a string held inside `out`. On success `error` is left as it was.
    JsonValue root;
    Parser parser(text);
    if (!parser.Run(root, error)) {
        out = JsonValue();
        return false;
    }
    out = std::move(root);
    return true;
}

}  // namespace engine
