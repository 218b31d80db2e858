/*
 * Turns a quest list into one JSON document in two passes over the same object graph. The first
 * counts how many places hold each quest or task; the second writes each in full at the first
 * place met and as a reference afterwards. Both run the same member visitor, which turns plain
 * values into text and leaves a slot for each non-null pointer. The counts must be complete before
 * any text goes out, because they decide which objects carry an "$id".
 */
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/storage/json_reader.h"
#include "engine/storage/json_writer.h"
#include "missions/qwest.h"
#include "missions/qwest_json.h"
#include "missions/qwest_json_kinds.h"
#include "missions/qwest_list.h"
#include "missions/tasks/base_task.h"
#include "missions/universal_reward.h"

namespace vc::QwestJson {
namespace {

// A quest or a task: the objects that may be shared, and so numbered and referred to.
struct Shared {
    // Set from a Qwest* or a BaseTask* exactly, so isQwest alone tells which type to cast back to.
    // The address is also the key of the count and id maps.
    void* object = nullptr;
    bool isQwest = false;
};

// A place in an object's text where a shared object goes: in full at its first place in the
// document, as {"$ref":...} everywhere after it.
struct Slot {
    // Index into the owning text; it stays right because that text only grows at its end.
    size_t offset = 0;
    Shared target;
};

void AppendInt(long long value, std::string& out) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char text[24];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    (void)ec;
    out.append(text, end);
}

// The shortest text that reads back (through a double, as the reader does) as the very same float.
void AppendFloat(float value, std::string& out) {
    if (!std::isfinite(value)) {
        engine::JsonWriter::AppendSingle(value, out);
        return;
    }
    // For 0.1f the digits are "0.1", which parse to a double that narrows to the same float, so
    // they are kept.
    char text[48];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    double back = 0.0;
    if (!engine::JsonReader::ParseDouble(std::string_view(text, static_cast<size_t>(end - text)), back) ||
        static_cast<float>(back) != value) {
        // Rare: the float's shortest digits round the other way through a double; the double's own
        // shortest digits read back exactly.
        end = std::to_chars(text, text + sizeof text, static_cast<double>(value)).ptr;
    }
    const size_t start = out.size();
    out.append(text, end);
    // Looks only at the digits just added, since earlier text may hold a point of its own. 5
    // becomes "5.0", while "0.5" and "1e+20" stay as they are.
    for (size_t i = start; i < out.size(); ++i)
        if (out[i] == '.' || out[i] == 'e') return;
    out += ".0";
}

// Writes one object's members as text, leaving a Slot wherever a shared object goes.
class MemberWriter final : public QwestMemberVisitor {
public:
    MemberWriter(std::string& text, std::vector<Slot>& slots) : text_(text), slots_(slots) {}

    void Number(std::string_view name, int& value) override {
        Name(name);
        AppendInt(value, text_);
    }
    void Number(std::string_view name, float& value) override {
        Name(name);
        AppendFloat(value, text_);
    }
    void Flag(std::string_view name, bool& value) override {
        Name(name);
        text_ += value ? "true" : "false";
    }
    void Text(std::string_view name, std::string& value) override {
        Name(name);
        engine::JsonWriter::AppendString(value, text_);
    }
    void Point(std::string_view name, Vector3& p) override {
        Name(name);
        Components({{'x', p.x}, {'y', p.y}, {'z', p.z}});
    }
    void Rotation(std::string_view name, Quaternion& q) override {
        Name(name);
        Components({{'x', q.x}, {'y', q.y}, {'z', q.z}, {'w', q.w}});
    }
    void Enum(std::string_view name, const QwestEnumSlot& slot) override {
        Name(name);
        engine::JsonWriter::AppendString(slot.nameOf(slot.value), text_);
    }
    void IdList(std::string_view name, std::vector<int>& ids) override {
        Name(name);
        // An empty id list becomes null, unlike the task and quest arrays, which become [].
        if (ids.empty()) {
            text_ += "null";
            return;
        }
        text_ += '[';
        for (size_t i = 0; i < ids.size(); ++i) {
            if (i > 0) text_ += ',';
            AppendInt(ids[i], text_);
        }
        text_ += ']';
    }
    void Reward(std::string_view name, UniversalReward& reward) override {
        Name(name);
        Nested([&] { QwestJsonKinds::VisitReward(*this, reward); });
    }
    void RelationArray(std::string_view name, std::vector<FactionRelationReward>& relations) override {
        Name(name);
        if (relations.empty()) {
            text_ += "null";
            return;
        }
        text_ += '[';
        for (size_t i = 0; i < relations.size(); ++i) {
            if (i > 0) text_ += ',';
            Nested([&] { QwestJsonKinds::VisitRelation(*this, relations[i]); });
        }
        text_ += ']';
    }
    void Null(std::string_view name) override {
        Name(name);
        text_ += "null";
    }
    void TaskLink(std::string_view name, BaseTask*& link) override {
        Name(name);
        Link(link, false);
    }
    void TaskArray(std::string_view name, std::vector<BaseTask*>& tasks) override {
        Name(name);
        Array(tasks, false);
    }
    void QwestLink(std::string_view name, Qwest*& link) override {
        Name(name);
        Link(link, true);
    }
    void QwestArray(std::string_view name, std::vector<Qwest*>& quests) override {
        Name(name);
        Array(quests, true);
    }

    bool wroteMember() const { return !first_; }

private:
    struct Component {
        char name;
        float value;
    };

    // Puts the comma before each member but the first. The name is not escaped, so it must hold no
    // quotes, backslashes or control characters.
    void Name(std::string_view name) {
        if (!first_) text_ += ',';
        first_ = false;
        text_ += '"';
        text_ += name;
        text_ += "\":";
    }
    void Components(std::initializer_list<Component> parts) {
        text_ += '{';
        bool first = true;
        for (const Component& part : parts) {
            if (!first) text_ += ',';
            first = false;
            text_ += '"';
            text_ += part.name;
            text_ += "\":";
            AppendFloat(part.value, text_);
        }
        text_ += '}';
    }
    template <class F>
    void Nested(F&& members) {
        // The inner object needs its own comma state: in {"A":1,"R":{"B":2},"C":3} no comma goes
        // before "B", yet one must go before "C" once the outer state is back.
        const bool outerFirst = first_;
        first_ = true;
        text_ += '{';
        members();
        text_ += '}';
        first_ = outerFirst;
    }
    template <class T>
    void Link(T* target, bool isQwest) {
        if (target == nullptr) {
            text_ += "null";
            return;
        }
        // Nothing is written here, only the position noted. An array of two objects in an empty
        // text leaves "[,]" with slots at offsets 1 and 2.
        slots_.push_back({text_.size(), {target, isQwest}});
    }
    template <class T>
    void Array(const std::vector<T*>& items, bool isQwest) {
        text_ += '[';
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0) text_ += ',';
            Link(items[i], isQwest);
        }
        text_ += ']';
    }

    std::string& text_;
    std::vector<Slot>& slots_;
    bool first_ = true;
};

// One object being written: its member text with the places of its shared objects, and what follows
// the members.
struct Frame {
    std::string text;
    std::vector<Slot> slots;
    std::string tail;
    // The next slot to fill, and below it how much of text has already been copied out; both only
    // move forward.
    size_t nextSlot = 0;
    size_t written = 0;
};

// Good for one Write: counts and ids are kept in members and not cleared. The list must outlive
// it, as only a reference is held.
class DocumentWriter {
public:
    explicit DocumentWriter(const QwestList& list) : list_(list) {}

    std::string Write() {
        CountPlaces();
        std::string out;
        std::vector<Frame> stack;
        stack.push_back(RootFrame());
        // Depth first without recursion: an object's frame stays on the stack while the objects
        // written in full inside it are.
        while (!stack.empty()) {
            // Valid only until the push_back at the end of the loop, which may move the frames.
            Frame& frame = stack.back();
            if (frame.nextSlot == frame.slots.size()) {
                out.append(frame.text, frame.written);
                out += frame.tail;
                stack.pop_back();
                continue;
            }
            // Advanced before the nested object is pushed, so this frame resumes at the following
            // slot.
            const Slot slot = frame.slots[frame.nextSlot++];
            // Copies the text between the last slot and this one. With {"A":,"B":1 and a slot at
            // offset 5, {"A": goes out first, then the object, and ,"B":1 follows once no slots
            // are left.
            out.append(frame.text, frame.written, slot.offset - frame.written);
            frame.written = slot.offset;
            auto known = ids_.find(slot.target.object);
            if (known != ids_.end()) {
                out += "{\"$ref\":\"";
                AppendInt(known->second, out);
                out += "\"}";
                continue;
            }
            const int id = nextId_++;
            // Recorded before the object's members are written, so a chain of links that leads
            // back to it ends in a reference instead of nesting without end.
            ids_.emplace(slot.target.object, id);
            stack.push_back(ObjectFrame(slot.target, id));
        }
        return out;
    }

private:
    Frame RootFrame() {
        Frame frame;
        frame.text = "{\"$content\":[";
        for (size_t i = 0; i < list_.quests.size(); ++i) {
            if (i > 0) frame.text += ',';
            // A null quest keeps its place in the array as null.
            if (list_.quests[i] == nullptr)
                frame.text += "null";
            else
                frame.slots.push_back({frame.text.size(), {list_.quests[i], true}});
        }
        frame.text += ']';
        frame.tail = ",\"$type\":";
        engine::JsonWriter::AppendString(kListType, frame.tail);
        frame.tail += '}';
        nextId_ = 1;  // the list itself is 0
        return frame;
    }

    static void Members(const Shared& object, MemberWriter& writer) {
        if (object.isQwest) {
            QwestJsonKinds::VisitQwest(writer, *static_cast<Qwest*>(object.object));
        } else {
            auto& task = *static_cast<BaseTask*>(object.object);
            QwestJsonKinds::VisitTask(writer, task, QwestJsonKinds::Of(task));
        }
    }

    Frame ObjectFrame(const Shared& object, int id) {
        Frame frame;
        frame.text = "{";
        MemberWriter writer(frame.text, frame.slots);
        Members(object, writer);
        // An object without members starts its tail with no comma.
        bool comma = writer.wroteMember();
        // The count is final by now. An object held twice with id 3 ends in ,"$id":"3" before any
        // "$type".
        if (places_[object.object] > 1) {
            frame.tail += comma ? ",\"$id\":\"" : "\"$id\":\"";
            AppendInt(id, frame.tail);
            frame.tail += '"';
            comma = true;
        }
        if (!object.isQwest) {
            const auto& task = *static_cast<const BaseTask*>(object.object);
            // A kind missing from the table still names itself, so reading it back fails instead of
            // turning it into a plain task.
            if (task.KindName() != QwestJsonKinds::Plain().name) {
                frame.tail += comma ? ",\"$type\":" : "\"$type\":";
                engine::JsonWriter::AppendString(std::string(kTypePrefix) + std::string(task.KindName()),
                                                 frame.tail);
            }
        }
        frame.tail += '}';
        return frame;
    }

    // How many places in the document hold each shared object (an "$id" is written only for those
    // held more than once).
    void CountPlaces() {
        std::vector<Shared> work;
        for (Qwest* quest : list_.quests) {
            // The old count is 0 only at the first meeting, so each object is queued once and
            // cycles end; a quest listed twice still counts 2.
            if (quest != nullptr && places_[quest]++ == 0) work.push_back({quest, true});
        }
        std::string scratch;
        std::vector<Slot> slots;
        while (!work.empty()) {
            const Shared object = work.back();
            work.pop_back();
            scratch.clear();
            slots.clear();
            // The text is thrown away; only the slots matter. Using the writer itself makes the
            // places counted here the same ones Write fills.
            MemberWriter writer(scratch, slots);
            Members(object, writer);
            for (const Slot& slot : slots)
                if (places_[slot.target.object]++ == 0) work.push_back(slot.target);
        }
    }

    const QwestList& list_;
    std::unordered_map<const void*, int> places_;
    std::unordered_map<const void*, int> ids_;
    int nextId_ = 1;
};

}  // namespace

std::string Write(const QwestList& list) {
    return DocumentWriter(list).Write();
}

}  // namespace vc::QwestJson
