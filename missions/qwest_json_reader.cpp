/*
 * Turns quest document text into a QwestList, or into one error text. Read parses the text, finds
 * the quest array and hands it to a DocumentReader, which makes the listed quests first and then
 * fills objects from a work list that grows as links lead to new ones. Filling walks the member
 * lists of QwestJsonKinds, and made_ maps each JSON object to its one quest or task, so shared and
 * circular links meet the same object. The first fault sets failed_, which stops further member
 * reads, and ErrorPlaces works out where it lies. The caller's list is replaced only after full
 * success.
 */
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/storage/json_reader.h"
#include "engine/storage/json_value.h"
#include "engine/storage/json_writer.h"
#include "missions/qwest.h"
#include "missions/qwest_json.h"
#include "missions/qwest_json_kinds.h"
#include "missions/qwest_list.h"
#include "missions/tasks/base_task.h"
#include "missions/universal_reward.h"

namespace vc::QwestJson {
namespace {

using engine::JsonValue;

constexpr std::string_view kQwestType = "Game.GlobalComponent.Qwest.Qwest";
// Doubles from here on round to infinity as floats; below it they round to at most FLT_MAX.
constexpr double kFloatLimit = 0x1.ffffffp127;

// Used for the message about a "$ref" that leads nowhere; an id that is neither a string nor an
// integer shows as "?".
std::string IdText(const JsonValue& value) {
    if (value.isString()) return value.asString();
    if (value.isInteger()) return std::to_string(value.asInteger());
    return "?";
}

bool ToFloat(const JsonValue& value, float& out) {
    if (!value.isNumber()) return false;
    const double d = value.asDouble();
    // Written as a negated "less than" so that NaN, which fails every comparison, is refused along
    // with values that are too large.
    if (!(std::fabs(d) < kFloatLimit)) return false;
    // Values just above FLT_MAX still count as FLT_MAX: 3.4028235e38 as a double is slightly
    // larger than FLT_MAX but below kFloatLimit, so it is clamped, while 3.5e38 was refused above.
    // The clamp avoids converting a double that lies outside the float range.
    out = std::fabs(d) > FLT_MAX ? std::copysign(FLT_MAX, d > 0 ? 1.0f : -1.0f) : static_cast<float>(d);
    return true;
}

bool ToInt(const JsonValue& value, int& out) {
    if (value.isInteger()) {
        const std::int64_t wide = value.asInteger();
        // The range is checked in 64 bits before narrowing, so 2147483648 is refused instead of
        // wrapping to a negative number.
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(wide);
        return true;
    }
    if (!value.isNumber()) return false;
    const double d = value.asDouble();
    // Accepts a number not held as an integer when its value is whole: 3.0 gives 3, 2.5 is
    // refused. NaN differs from its own floor and infinity exceeds the int range, so neither
    // reaches the cast, which is undefined for values that do not fit.
    if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(d);
    return true;
}

// One quest or task met in the document, made on first sight and filled later from a work list, so
// a chain of any length costs no depth.
struct Pending {
    const JsonValue* json = nullptr;
    // Holds a Qwest* or a BaseTask* as isQwest tells, and must be cast back to exactly that type.
    // A task is stored as BaseTask*, not as its derived class, so the cast in Fill gets the right
    // address.
    void* object = nullptr;
    bool isQwest = false;
    // The table row whose members function fills the task; nullptr for a quest.
    const QwestTaskKind* kind = nullptr;
};

// Where a value sits in the document: its container and its member name or item index.
struct Place {
    const JsonValue* parent = nullptr;
    // A view into the key held by the document, so it lasts only as long as the parsed root. Empty
    // for an array item.
    std::string_view member;
    int item = -1;
};

// Gives one part of an error path: ("TasksList", 0) becomes "TasksList[0]", and a negative item
// leaves the bare name.
std::string Step(std::string_view member, int item) {
    std::string step(member);
    if (item >= 0) {
        step += '[';
        step += std::to_string(item);
        step += ']';
    }
    return step;
}

// Names the quest and member of a faulty value for the error text; built only once something fails.
class ErrorPlaces {
public:
    explicit ErrorPlaces(const JsonValue& root) {
        // An explicit stack instead of recursion, so deep nesting in the document costs no call
        // depth. The map keys are addresses of values inside the tree, which therefore must not
        // change while this object is used. The root gets no entry, and that is what ends the
        // upward walk in Describe.
        std::vector<const JsonValue*> work{&root};
        while (!work.empty()) {
            const JsonValue* v = work.back();
            work.pop_back();
            if (v->isObject()) {
                for (const engine::JsonMember& m : v->members()) {
                    places_.emplace(&m.value, Place{v, m.key, -1});
                    work.push_back(&m.value);
                }
            } else if (v->isArray()) {
                for (size_t i = 0; i < v->items().size(); ++i) {
                    places_.emplace(&v->items()[i], Place{v, {}, static_cast<int>(i)});
                    work.push_back(&v->items()[i]);
                }
            }
        }
    }

    // "quest "Name", member "TasksList[0].NextTask.<member>"": the path runs from the nearest quest
    // that holds `value` (nullptr: the list itself).
    std::string Describe(const JsonValue* value, const std::string& member) const {
        // Steps are gathered from the fault outwards and joined in reverse. For a bad
        // "PointRadius" in the NextTask of a quest's first task, they are "PointRadius",
        // "NextTask", "TasksList[0]"; the quest object then stops the walk and the path reads
        // "TasksList[0].NextTask.PointRadius".
        std::vector<std::string> steps;
        if (!member.empty()) steps.push_back(member);
        const JsonValue* at = value;
        std::string owner = "the quest list";
        while (at != nullptr) {
            if (at->isObject() && IsQwestPlace(at)) {
                const JsonValue* name = at->Find("Name");
                // Covers a quest whose "Name" is absent or not a string, which can be the very
                // fault being reported.
                owner = "an unnamed quest";
                if (name != nullptr && name->isString()) {
                    // Escaped, so a name with quotes or line breaks still reads as one.
                    owner = "quest ";
                    engine::JsonWriter::AppendString(name->asString(), owner);
                }
                break;
            }
            auto found = places_.find(at);
            if (found == places_.end()) break;
            const Place& place = found->second;
            if (place.item >= 0) {
                // An item: its array's own member name goes in front of the index.
                auto array = places_.find(place.parent);
                steps.push_back(Step(array == places_.end() ? "" : array->second.member, place.item));
                // Goes up two levels at once, past the array to the object that holds it, because
                // the step just added already carries the array's name.
                at = array == places_.end() ? nullptr : array->second.parent;
            } else {
                steps.push_back(std::string(place.member));
                at = place.parent;
            }
        }
        std::string path;
        for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
            // A dot goes only between names; a step that starts with an index is attached
            // directly.
            if (!path.empty() && !step->empty() && (*step)[0] != '[') path += '.';
            path += *step;
        }
        return owner + ", member \"" + path + "\"";
    }

private:
    // A quest's own place: an item of the list or of a "QwestTree", or a "ParentQwest".
    bool IsQwestPlace(const JsonValue* object) const {
        // Judges by position alone, since the faulty object may lack a usable "$type". The root
        // has no recorded place and is never a quest.
        auto found = places_.find(object);
        if (found == places_.end()) return false;
        if (found->second.item < 0) return found->second.member == "ParentQwest";
        auto array = places_.find(found->second.parent);
        if (array == places_.end()) return true;  // an item of a bare root list
        return array->second.member == "QwestTree" || array->second.member == "$content";
    }

    std::unordered_map<const JsonValue*, Place> places_;
};

// Reads one document: construct it, call ReadList once, then take list() on true or error() on
// false. As a visitor it looks members up by name in object_, so the order of members in the text
// does not matter, unknown members are ignored, and an absent member keeps the value the object
// was made with.
class DocumentReader final : public QwestMemberVisitor {
public:
    explicit DocumentReader(const JsonValue& root) : root_(root), index_(root) {}

    bool ReadList(const std::vector<JsonValue>& entries) {
        // Only a size hint; both containers may grow beyond it.
        made_.reserve(entries.size() * 8);
        pending_.reserve(entries.size() * 8);
        for (size_t i = 0; i < entries.size() && !failed_; ++i) {
            // All listed quests are made before any is filled. An entry that refers to an earlier
            // quest by "$ref" yields the same pointer again.
            Qwest* quest = QwestFor(entries[i], "$content", static_cast<int>(i));
            if (quest != nullptr) list_.quests.push_back(quest);
        }
        // Goes by index and rereads size() each turn, because Fill appends newly met objects to
        // pending_. A chain of 10000 tasks linked by NextTask thus takes 10000 turns of this loop
        // and no recursion.
        for (size_t next = 0; next < pending_.size() && !failed_; ++next) Fill(static_cast<int>(next));
        if (failed_) return false;
        // Must come after all filling, when TasksList is complete. Fill has refused quests without
        // tasks, so front() has an element. The owned quests are walked rather than the listed
        // ones, since a quest may be met only through ParentQwest or QwestTree.
        for (Qwest* quest : list_.OwnedQwests()) quest->currentTask = quest->TasksList.front();
        return true;
    }

    QwestList& list() { return list_; }
    const std::string& error() const { return error_; }

    void Number(std::string_view name, int& value) override {
        // An absent member is fine, but null is an error here, unlike for texts, lists and links.
        // The message tells the cases apart: 2.5 gives "expected a whole number in range", a
        // quoted "5" gives "expected a number".
        if (const JsonValue* m = Member(name); m != nullptr && !ToInt(*m, value))
            Fail(name, m->isNumber() ? "expected a whole number in range" : "expected a number");
    }
    void Number(std::string_view name, float& value) override {
        if (const JsonValue* m = Member(name); m != nullptr && !ToFloat(*m, value))
            Fail(name, m->isNumber() ? "a number beyond a float's range" : "expected a number");
    }
    void Flag(std::string_view name, bool& value) override {
        const JsonValue* m = Member(name);
        if (m == nullptr) return;
        // Only true and false are taken; 0, 1 and null are refused.
        if (m->isBool())
            value = m->asBool();
        else
            Fail(name, "expected true or false");
    }
    void Text(std::string_view name, std::string& value) override {
        const JsonValue* m = Member(name);
        if (m == nullptr) return;
        if (m->isString())
            value = m->asString();
        else if (m->isNull())
            value.clear();
        else
            Fail(name, "expected a string");
    }
    void Point(std::string_view name, Vector3& p) override {
        const JsonValue* m = Member(name);
        // Components may have written x before it finds y faulty; that half-read point is dropped
        // with the whole list.
        if (m != nullptr && !Components(*m, {&p.x, &p.y, &p.z}, "xyz"))
            Fail(name, "expected a point {\"x\",\"y\",\"z\"}");
    }
    void Rotation(std::string_view name, Quaternion& q) override {
        const JsonValue* m = Member(name);
        if (m != nullptr && !Components(*m, {&q.x, &q.y, &q.z, &q.w}, "xyzw"))
            Fail(name, "expected a rotation {\"x\",\"y\",\"z\",\"w\"}");
    }
    void Enum(std::string_view name, const QwestEnumSlot& slot) override {
        const JsonValue* m = Member(name);
        if (m == nullptr) return;
        if (!m->isString())
            Fail(name, "expected a " + std::string(slot.typeName) + " name");
        else if (!slot.assign(slot.value, m->asString()))
            Fail(name, "unknown " + std::string(slot.typeName) + " name \"" + m->asString() + "\"");
    }
    void IdList(std::string_view name, std::vector<int>& ids) override {
        const JsonValue* m = Member(name);
        if (m == nullptr) return;
        // Cleared before the null test, so null means an empty list and not "keep what was there".
        ids.clear();
        if (m->isNull()) return;
        if (!m->isArray()) return Fail(name, "expected an array of numbers or null");
        ids.resize(m->items().size());
        for (size_t i = 0; i < ids.size(); ++i)
            if (!ToInt(m->items()[i], ids[i]))
                return Fail(name, "expected a whole number", static_cast<int>(i));
    }
    void Reward(std::string_view name, UniversalReward& reward) override {
        const JsonValue* m = Member(name);
        // Null leaves the reward at its defaults, just as an absent member does.
        if (m == nullptr || m->isNull()) return;
        if (!m->isObject()) return Fail(name, "expected a reward object");
        // The scope makes a fault in MoneyReward read as "Rewards.MoneyReward".
        Nested(*m, std::string(name) + ".", [&] { QwestJsonKinds::VisitReward(*this, reward); });
    }
    void RelationArray(std::string_view name, std::vector<FactionRelationReward>& relations) override {
        const JsonValue* m = Member(name);
        if (m == nullptr) return;
        relations.clear();
        if (m->isNull()) return;
        if (!m->isArray()) return Fail(name, "expected an array of relation rewards or null");
        // Sized once before the loop, so the reference to relations[i] handed to the visitor stays
        // valid.
        relations.resize(m->items().size());
        for (size_t i = 0; i < relations.size() && !failed_; ++i) {
            const JsonValue& item = m->items()[i];
            if (!item.isObject()) return Fail(name, "expected a relation reward", static_cast<int>(i));
            // Scopes add up: inside the reward, item 1 gives "Rewards.RelationRewards[1].", and
            // the faulty member's name follows it.
            Nested(item, Step(name, static_cast<int>(i)) + ".",
                   [&] { QwestJsonKinds::VisitRelation(*this, relations[i]); });
        }
    }
    // Whatever the text holds under this name is ignored, not only null.
    void Null(std::string_view) override {}
    void TaskLink(std::string_view name, BaseTask*& link) override {
        const JsonValue* m = Member(name);
        if (m == nullptr) return;
        // The linked task may be made but not yet filled, so nothing may be read through the link
        // at this point.
        link = m->isNull() ? nullptr : TaskFor(*m, name, -1);
    }
    void TaskArray(std::string_view name, std::vector<BaseTask*>& tasks) override {
        const JsonValue* m = Member(name);
        if (m == nullptr) return;
        tasks.clear();
        if (m->isNull()) return;
        if (!m->isArray()) return Fail(name, "expected an array of tasks");
        tasks.reserve(m->items().size());
        for (size_t i = 0; i < m->items().size() && !failed_; ++i) {
            const JsonValue& item = m->items()[i];
            // Null items are refused so that a finished TasksList holds only real tasks; ReadList
            // takes the first one as currentTask.
            if (item.isNull()) return Fail(name, "expected a task, found null", static_cast<int>(i));
            tasks.push_back(TaskFor(item, name, static_cast<int>(i)));
        }
    }
    void QwestLink(std::string_view name, Qwest*& link) override {
        const JsonValue* m = Member(name);
        if (m == nullptr) return;
        // Parents and follow-ups may point back at each other. The quest is already in made_ by
        // then, so the loop closes on the same object.
        link = m->isNull() ? nullptr : QwestFor(*m, name, -1);
    }
    void QwestArray(std::string_view name, std::vector<Qwest*>& quests) override {
        const JsonValue* m = Member(name);
        if (m == nullptr) return;
        quests.clear();
        if (m->isNull()) return;
        if (!m->isArray()) return Fail(name, "expected an array of quests");
        quests.reserve(m->items().size());
        for (size_t i = 0; i < m->items().size() && !failed_; ++i) {
            const JsonValue& item = m->items()[i];
            if (item.isNull()) return Fail(name, "expected a quest, found null", static_cast<int>(i));
            quests.push_back(QwestFor(item, name, static_cast<int>(i)));
        }
    }

private:
    struct Made {
        void* object = nullptr;
        // Tells which type `object` may be cast to, and catches a "$ref" that leads to the wrong
        // sort of object.
        bool isQwest = false;
    };

    // Returning nullptr after a failure makes each later visitor call behave as if its member were
    // absent. The walks in QwestJsonKinds therefore need no error checks of their own.
    const JsonValue* Member(std::string_view name) const { return failed_ ? nullptr : object_->Find(name); }

    static bool Components(const JsonValue& value, std::initializer_list<float*> parts,
                           std::string_view names) {
        if (!value.isObject()) return false;
        size_t i = 0;
        for (float* part : parts) {
            // Each part is paired with the letter at the same position, so `parts` and `names`
            // must agree in order and length: with "xyzw" the fourth float takes "w". Each letter
            // has to be present, as a partial point is an error.
            const JsonValue* member = value.Find(names.substr(i++, 1));
            if (member == nullptr || !ToFloat(*member, *part)) return false;
        }
        return true;
    }

    template <class F>
    void Nested(const JsonValue& object, std::string scope, F&& members) {
        // The outer object and scope are put back afterwards because the walk goes on: after
        // "Rewards", the quest's next members must be looked up in the quest again. filling_ is
        // left alone, so errors are still placed from the quest or task being filled.
        const JsonValue* outer = object_;
        std::string outerScope = std::move(scope_);
        scope_ = outerScope + scope;
        object_ = &object;
        members();
        object_ = outer;
        scope_ = std::move(outerScope);
    }

    // The object a value stands for: itself, or the one its "$ref" names.
    const JsonValue* Target(const JsonValue& value, std::string_view name, int item, std::string_view what) {
        const JsonValue* target = index_.Resolve(value);
        if (target == nullptr) {
            // Reading Find("$ref") directly relies on Resolve giving nullptr only for a value that
            // has that member.
            Fail(name, "\"$ref\" \"" + IdText(*value.Find("$ref")) + "\" names no object", item);
            return nullptr;
        }
        if (!target->isObject()) {
            Fail(name, "expected " + std::string(what), item);
            return nullptr;
        }
        return target;
    }

    // Returns the one task for a JSON object, making it on first sight. The lookup key is the
    // resolved object's address, so the full object and any "$ref" to it give the same pointer.
    // nullptr comes back only after a failure has been recorded.
    BaseTask* TaskFor(const JsonValue& value, std::string_view name, int item) {
        const JsonValue* json = Target(value, name, item, "a task object");
        if (json == nullptr) return nullptr;
        if (auto found = made_.find(json); found != made_.end()) {
            // The pointer returned after this failure is really a quest. It goes unused, because
            // the walk stops reading and the list is discarded.
            if (found->second.isQwest) Fail(name, "a quest where a task goes", item);
            return static_cast<BaseTask*>(found->second.object);
        }
        // A task without "$type" is a plain one.
        const QwestTaskKind* kind = &QwestJsonKinds::Plain();
        if (const JsonValue* type = json->Find("$type"); type != nullptr) {
            const std::string_view text = type->isString() ? std::string_view(type->asString()) : "";
            // With the prefix removed, "Game.GlobalComponent.Qwest.ReachPointTask" is looked up as
            // "ReachPointTask". A "$type" that is not a string became empty text, lacks the prefix
            // and is refused.
            kind = text.starts_with(kTypePrefix) ? QwestJsonKinds::Find(text.substr(kTypePrefix.size()))
                                                 : nullptr;
            if (kind == nullptr) {
                // The quest's own type has the same prefix but no row in the table, so it ends up
                // here and gets a clearer message, placed at the link instead of at the object's
                // "$type".
                if (text == kQwestType)
                    Fail(name, "a quest where a task goes", item);
                else
                    FailAt(json, "$type", "unknown \"$type\" " + JsonText(*type));
                return nullptr;
            }
        }
        BaseTask* task = kind->make(list_);
        Remember(json, task, false, kind);
        return task;
    }

    Qwest* QwestFor(const JsonValue& value, std::string_view name, int item) {
        const JsonValue* json = Target(value, name, item, "a quest object");
        if (json == nullptr) return nullptr;
        if (auto found = made_.find(json); found != made_.end()) {
            if (!found->second.isQwest) Fail(name, "a task where a quest goes", item);
            return static_cast<Qwest*>(found->second.object);
        }
        // "$type" is optional for a quest, but one that is present must name the quest type.
        if (const JsonValue* type = json->Find("$type"); type != nullptr) {
            const std::string_view text = type->isString() ? std::string_view(type->asString()) : "";
            if (text != kQwestType) {
                // Only picks the message: a known task kind is reported as misplaced, anything
                // else as unknown.
                const bool task = text.starts_with(kTypePrefix) &&
                                  QwestJsonKinds::Find(text.substr(kTypePrefix.size())) != nullptr;
                if (task)
                    Fail(name, "a task where a quest goes", item);
                else
                    FailAt(json, "$type", "unknown \"$type\" " + JsonText(*type));
                return nullptr;
            }
        }
        Qwest* quest = list_.AddQwest();
        // Recorded before its members are read, so links leading back to this quest find it
        // instead of making another.
        Remember(json, quest, true, nullptr);
        return quest;
    }

    void Remember(const JsonValue* json, void* object, bool isQwest, const QwestTaskKind* kind) {
        // Both entries are needed: made_ stops a second object for the same JSON, and pending_
        // makes sure this one is filled later.
        made_.emplace(json, Made{object, isQwest});
        pending_.push_back({json, object, isQwest, kind});
    }

    void Fill(int index) {
        const Pending entry = pending_[static_cast<size_t>(index)];  // a copy: filling adds to the list
        filling_ = entry.json;
        object_ = entry.json;
        scope_.clear();
        if (entry.isQwest) {
            auto& quest = *static_cast<Qwest*>(entry.object);
            QwestJsonKinds::VisitQwest(*this, quest);
            // A missing, null or empty "TasksList" ends up here. ReadList needs this check before
            // it calls front().
            if (!failed_ && quest.TasksList.empty()) Fail("TasksList", "a quest needs at least one task");
        } else {
            QwestJsonKinds::VisitTask(*this, *static_cast<BaseTask*>(entry.object), *entry.kind);
        }
    }

    static std::string JsonText(const JsonValue& value) {
        return value.isString() ? "\"" + value.asString() + "\"" : "(not a string)";
    }

    // The member `name` (item `item`) of the object being filled, or of the list itself before that.
    void Fail(std::string_view name, const std::string& what, int item = -1) {
        // The first fault wins. Later ones often only follow from it and would hide the cause.
        if (failed_) return;
        // Before filling starts filling_ is nullptr, so a bad third entry is reported as the quest
        // list, member "$content[2]".
        FailAt(filling_, scope_ + Step(name, item), what);
    }
    // Takes the object explicitly because a wrong "$type" belongs to the linked object, not to the
    // one being filled.
    void FailAt(const JsonValue* object, const std::string& member, const std::string& what) {
        if (failed_) return;
        failed_ = true;
        error_ = ErrorPlaces(root_).Describe(object, member) + ": " + what;
    }

    // made_, pending_ and object_ all hold pointers into this tree, so it must outlive the reader
    // and stay unchanged.
    const JsonValue& root_;
    // Built from the root before any reading starts, so looking up a "$ref" does not depend on how
    // far the filling has come.
    const engine::JsonIdIndex index_;
    QwestList list_;
    std::unordered_map<const JsonValue*, Made> made_;
    std::vector<Pending> pending_;
    const JsonValue* filling_ = nullptr;  // the quest or task being filled
    const JsonValue* object_ = nullptr;   // the object whose members are read (a reward inside it, say)
    // Path prefix of the nested object being read; empty while the members of a quest or task
    // itself are read.
    std::string scope_;
    bool failed_ = false;
    std::string error_;
};

// The quest array of the root: {"$content":[...],"$type":kListType} (a bare array is taken too).
const std::vector<JsonValue>* QwestEntries(const JsonValue& root, std::string& error) {
    if (root.isArray()) return &root.items();
    const JsonValue* content = root.isObject() ? root.Find("$content") : nullptr;
    const JsonValue* type = root.isObject() ? root.Find("$type") : nullptr;
    // Checked before "$type", so a document wrong in both gets the message about "$content".
    if (content == nullptr || !content->isArray()) {
        error = "the quest data is not a quest list (no \"$content\" array)";
        return nullptr;
    }
    // A root without "$type" is accepted; one that has it must match kListType exactly.
    if (type != nullptr && !(type->isString() && type->asString() == kListType)) {
        error = "the quest data is not a quest list (\"$type\" is not " + std::string(kListType) + ")";
        return nullptr;
    }
    return &content->items();
}

}  // namespace

bool Read(std::string_view text, QwestList& out, std::string& error) {
    // Declared before the reader, so it is destroyed after it. The finished list keeps nothing
    // from it, as texts are copied into the objects' own strings.
    JsonValue root;
    std::string parseError;
    if (!engine::JsonReader::Parse(text, root, parseError)) {
        error = "the quest data is not JSON: " + parseError;
        return false;
    }
    const std::vector<JsonValue>* entries = QwestEntries(root, error);
    if (entries == nullptr) return false;
    DocumentReader reader(root);
    if (!reader.ReadList(*entries)) {
        error = reader.error();
        return false;
    }
    // Reached only when everything was read, which keeps `out` whole on any failure. Links are
    // plain pointers to objects of the reader's list, so this relies on the move handing those
    // objects over in place.
    out = std::move(reader.list());
    return true;
}

}  // namespace vc::QwestJson
