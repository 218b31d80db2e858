/*
 * Turns script text into a time-ordered event list, line by line, and stops at the first line that
 * breaks a rule. Parse trims the line, passes it to the JSON reader and wraps the object in a
 * LineReader, from which ReadStart or ReadEvent draws typed values. A helper reports a fault by
 * returning false with the reason in the reader's `error`, and Parse puts the line number in
 * front. The key check has to come before the typed reads, which rely on keys that are known and
 * unique.
 */
#include "engine/input/input_script.h"

#include <cmath>
#include <initializer_list>

#include "engine/input/input_devices.h"
#include "engine/input/input_event_sink.h"
#include "engine/storage/json_reader.h"

namespace engine {

namespace {

using Kind = InputScriptEvent::Kind;

// An event line carries exactly one of these. A new action needs an entry here and in kKnownKeys,
// a branch in ReadEvent, and a place in its message for a line without an action.
constexpr std::string_view kActions[] = {"axis", "hold", "release", "tap", "key", "aim"};
constexpr std::string_view kKnownKeys[] = {"at",  "axis", "value", "hold",  "release",
                                           "tap", "key",  "aim",   "start", "yaw"};
// Device axes outside the binding table.
constexpr std::string_view kMouseAxes[] = {"Mouse X", "Mouse Y"};

// '\r' counts as blank because Parse splits on '\n' alone: text with CRLF line ends then reads the
// same.
std::string_view Trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    // Nothing but blanks: without this return, substr would be asked to start at npos and throw.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Fills the whole length with quotes and then overwrites the middle: Jump, 4 characters, becomes 6
// with a quote at each end. Quotes inside `s` are not escaped; the result is for messages.
std::string Quoted(std::string_view s) {
    std::string quoted(s.size() + 2, '"');
    s.copy(quoted.data() + 1, s.size());
    return quoted;
}

template <class Names>
std::string NameList(const Names& names) {
    std::string list;
    for (const auto& n : names) {
        if (!list.empty()) list += ", ";
        list += Quoted(n.name);
    }
    return list;
}

// An exact, case-sensitive match against the binding table, then against the mouse axes that the
// table lacks.
bool IsAxisName(std::string_view name) {
    for (const DeviceAxisBinding& b : InputDevices::AxisBindings()) {
        if (b.name == name) return true;
    }
    for (const std::string_view m : kMouseAxes) {
        if (m == name) return true;
    }
    return false;
}

bool IsButtonName(std::string_view name) {
    for (const DeviceButtonBinding& b : InputDevices::ButtonBindings()) {
        if (b.name == name) return true;
    }
    return false;
}

// One line's object, checked member by member; `error` holds the first fault.
class LineReader {
public:
    // Keeps a reference, so the object has to outlive the reader; in Parse both live for one pass
    // of the loop.
    explicit LineReader(const JsonValue& object) : object_(object) {}

    std::string error;

    // Each key is compared with those before it, so {"at": 1, "at": 2} fails at the second member.
    // Past this check, Find has only one candidate for a key.
    bool CheckKeys() {
        const auto& members = object_.members();
        for (std::size_t i = 0; i < members.size(); ++i) {
            const std::string& key = members[i].key;
            bool known = false;
            for (const std::string_view k : kKnownKeys) known = known || k == key;
            if (!known) return Fail("unknown key " + Quoted(key));
            for (std::size_t j = 0; j < i; ++j) {
                if (members[j].key == key) return Fail(Quoted(key) + " given twice");
            }
        }
        return true;
    }

    bool Has(std::string_view key) const { return object_.Find(key) != nullptr; }

    // Only the given keys may stand beside `owner`.
    bool OnlyWith(std::string_view owner, std::initializer_list<std::string_view> allowed) {
        for (const JsonMember& m : object_.members()) {
            bool ok = m.key == owner;
            for (const std::string_view a : allowed) ok = ok || m.key == a;
            if (!ok) return Fail(Quoted(m.key) + " does not go with " + Quoted(owner));
        }
        return true;
    }

    // Fails on a missing key, so optional numbers are tested with Has first. Non-finite values are
    // refused here because NaN makes every range comparison false and would slip through the
    // callers' limits.
    bool Number(std::string_view key, double& out) {
        const JsonValue* v = object_.Find(key);
        if (v == nullptr) return Fail(Quoted(key) + " missing");
        if (!v->isNumber()) return Fail(Quoted(key) + " must be a number");
        out = v->asDouble();
        if (!std::isfinite(out)) return Fail(Quoted(key) + " must be finite");
        return true;
    }

    // The key must be present, as Find's result is used without a null test; ReadEvent passes the
    // action it has just found. Pair has the same precondition.
    bool String(std::string_view key, std::string& out) {
        const JsonValue* v = object_.Find(key);
        if (!v->isString()) return Fail(Quoted(key) + " must be a name in quotes");
        out = v->asString();
        return true;
    }

    // [a, b], both finite.
    bool Pair(std::string_view key, double& a, double& b) {
        const JsonValue* v = object_.Find(key);
        if (!v->isArray() || v->items().size() != 2 || !v->items()[0].isNumber() ||
            !v->items()[1].isNumber()) {
            return Fail(Quoted(key) + " must be a pair of numbers [a, b]");
        }
        a = v->items()[0].asDouble();
        b = v->items()[1].asDouble();
        if (!std::isfinite(a) || !std::isfinite(b)) return Fail(Quoted(key) + " must hold finite numbers");
        return true;
    }

    // Returns false so that a check can record its reason and leave in one statement.
    bool Fail(std::string reason) {
        error = std::move(reason);
        return false;
    }

private:
    const JsonValue& object_;
};

bool ReadStart(LineReader& r, InputScriptStart& start) {
    if (!r.OnlyWith("start", {"yaw"})) return false;
    double x = 0.0, z = 0.0, yaw = 0.0;
    if (!r.Pair("start", x, z)) return false;
    // A missing yaw stays 0, but one that is given must be a finite number.
    if (r.Has("yaw") && !r.Number("yaw", yaw)) return false;
    start = {static_cast<float>(x), static_cast<float>(z), static_cast<float>(yaw)};
    return true;
}

// Checks the action, then the keys beside it, then the time, then the action's own value, so the
// first fault in that order is the one reported. On false `e` may be half filled; Parse drops it.
bool ReadEvent(LineReader& r, double previousAt, InputScriptEvent& e) {
    std::string_view action;
    for (const std::string_view a : kActions) {
        if (!r.Has(a)) continue;
        if (!action.empty()) return r.Fail(Quoted(action) + " and " + Quoted(a) + " on one line");
        action = a;
    }
    if (action.empty()) return r.Fail("no \"axis\", \"hold\", \"release\", \"tap\", \"key\" or \"aim\"");
    // For actions other than "axis" the list just names "at" twice, so "value" is refused beside
    // them: {"at": 1, "hold": "Jump", "value": 1} fails.
    if (!r.OnlyWith(action, {"at", action == "axis" ? "value" : "at"})) return false;
    if (!r.Number("at", e.at)) return false;
    if (e.at < 0.0) return r.Fail("\"at\" must not be negative");
    // Equal times pass and play in text order. Playback walks the list with one cursor and stops
    // at the first event not yet due, so it depends on this ordering.
    if (e.at < previousAt) return r.Fail("\"at\" is earlier than the line before");
    if (action == "tap") {
        e.kind = Kind::Tap;
        double x = 0.0, y = 0.0;
        if (!r.Pair("tap", x, y)) return false;
        if (x < 0.0 || x > 1.0 || y < 0.0 || y > 1.0) return r.Fail("\"tap\" must lie within 0..1");
        e.point = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    std::string name;
    if (!r.String(action, name)) return false;
    if (action == "aim") {
        // The game registers its handlers after the script is read: the name is looked up at play.
        e.kind = Kind::Aim;
        if (name.empty()) return r.Fail("\"aim\" must name a handler or \"none\"");
        e.name = std::move(name);
        return true;
    }
    if (action == "key") {
        e.kind = Kind::Key;
        e.key = InputEventSink::KeyNamed(name);
        if (e.key == KeyCode::None) return r.Fail("no key named " + Quoted(name));
        return true;
    }
    if (action == "axis") {
        e.kind = Kind::Axis;
        if (!IsAxisName(name)) {
            return r.Fail("unknown axis " + Quoted(name) + "; the axes are " +
                          NameList(InputDevices::AxisBindings()) + ", \"Mouse X\", \"Mouse Y\"");
        }
        double value = 0.0;
        if (!r.Number("value", value)) return false;
        // Checked as a double, before narrowing; both ends are allowed.
        if (value < -1.0 || value > 1.0) return r.Fail("\"value\" must lie within -1..1");
        e.value = static_cast<float>(value);
    } else {
        e.kind = action == "hold" ? Kind::Hold : Kind::Release;
        if (!IsButtonName(name)) {
            return r.Fail("unknown button " + Quoted(name) + "; the buttons are " +
                          NameList(InputDevices::ButtonBindings()));
        }
    }
    // Moved only now because the messages above still quote the name. Axis, Hold and Release end
    // here.
    e.name = std::move(name);
    return true;
}

}  // namespace

// All or nothing: `out` is emptied at the start and again on a fault. Text with only blank lines
// and comments succeeds with no events, and success leaves `error` as it was.
bool InputScript::Parse(std::string_view text, InputScript& out, std::string& error) {
    out = {};
    bool anyLine = false;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        // Without a final '\n' the rest of the text is the line. For "a\nb", the first pass takes
        // "a" and moves `pos` to 2; the second finds no '\n', takes "b" and sets `pos` to 3, the
        // size, which ends the loop.
        const std::string_view raw = text.substr(pos, end == std::string_view::npos ? end : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        // Counted before blank lines and comments are skipped, so the number matches the line in
        // the text.
        ++lineNumber;
        const std::string_view line = Trimmed(raw);
        if (line.empty() || line.starts_with("//")) continue;

        auto fail = [&](const std::string& reason) {
            error = "line " + std::to_string(lineNumber) + ": " + reason;
            out = {};
            return false;
        };
        JsonValue object;
        std::string jsonError;
        if (!JsonReader::Parse(line, object, jsonError)) return fail("not JSON (" + jsonError + ")");
        if (!object.isObject()) return fail("not a JSON object");
        LineReader reader(object);
        if (!reader.CheckKeys()) return fail(reader.error);
        if (reader.Has("start")) {
            // `anyLine` is set only by lines that were read, so comments may precede the start
            // line, while a second start line is refused.
            if (anyLine) return fail("\"start\" may only stand on the first line");
            InputScriptStart start;
            if (!ReadStart(reader, start)) return fail(reader.error);
            out.start = start;
        } else {
            InputScriptEvent e;
            e.line = lineNumber;
            const double previousAt = out.events.empty() ? 0.0 : out.events.back().at;
            if (!ReadEvent(reader, previousAt, e)) return fail(reader.error);
            out.events.push_back(std::move(e));
        }
        anyLine = true;
    }
    return true;
}

}  // namespace engine
