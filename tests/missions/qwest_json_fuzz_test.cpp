// The quest document under seeded random input: random quest sets (every member, shared tasks, loops
// of links) read back structurally equal; damaged and mutated texts either fail whole, leaving the
// target list untouched, or read into a set that writes, reads and compares equal again.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/storage/json_reader.h"
#include "engine/storage/json_value.h"
#include "engine/storage/json_writer.h"
#include "missions/qwest.h"
#include "missions/qwest_json.h"
#include "missions/qwest_list.h"
#include "missions/tasks/base_task.h"
#include "missions/tasks/drive_to_point_task.h"
#include "missions/tasks/leave_a_car_at_point_task.h"
#include "missions/tasks/reach_point_task.h"
#include "missions/tasks/steal_a_vehicle_task.h"
#include "missions/tasks/teleport_player_to_position_task.h"

namespace vc {
namespace {

using engine::JsonValue;

// Sends random quest sets through QwestJson and checks what comes back as a graph of linked
// objects. SetMaker builds a set from a seed, DamageBytes and DamageValues spoil its text or its
// parsed tree, and SameSets compares two sets link by link. A single random engine serves both the
// making and the damage of a case, so its seed repeats it. Floats are compared by their bits, so
// 0.0 and -0.0 count as different and no rounding is forgiven.
bool SameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SamePoint(Vector3 a, Vector3 b) {
    return SameFloat(a.x, b.x) && SameFloat(a.y, b.y) && SameFloat(a.z, b.z);
}
bool SameRotation(Quaternion a, Quaternion b) {
    return SameFloat(a.x, b.x) && SameFloat(a.y, b.y) && SameFloat(a.z, b.z) && SameFloat(a.w, b.w);
}

// Structural equality of two quest sets: every member equal, and the links of one map one to one onto
// the links of the other (a shared object must be shared on both sides).
class SameSets {
public:
    // The first mismatch found, for the failure message. Empty means no mismatch so far, and a
    // filled one also ends the loop in Compare.
    std::string difference;

    // Pairs the top-level quests by position, then takes pairs off a work list until it is empty
    // or something differs. Objects that no top-level quest leads to are not compared. An instance
    // serves one comparison, because its maps, work list and message are not cleared.
    bool Compare(const QwestList& a, const QwestList& b) {
        if (a.size() != b.size()) return Differ("list sizes");
        for (size_t i = 0; i < a.size(); ++i) Pair(a.quests[i], b.quests[i], true);
        while (!work_.empty() && difference.empty()) {
            auto [x, y, isQwest] = work_.back();
            work_.pop_back();
            if (isQwest)
                CompareQwests(*static_cast<const Qwest*>(x), *static_cast<const Qwest*>(y));
            else
                CompareTasks(*static_cast<const BaseTask*>(x), *static_cast<const BaseTask*>(y));
        }
        return difference.empty();
    }

private:
    // A pair of objects whose members are still to be compared. The pointers carry no type, so
    // isQwest must say which type Compare has to cast them back to.
    struct Item {
        const void* a;
        const void* b;
        bool isQwest;
    };

    // Keeps the earliest reason and ignores later ones; the false result lets Compare return it
    // directly.
    bool Differ(const std::string& what) {
        if (difference.empty()) difference = what;
        return false;
    }

    // Matches two links without following them. If a uses task t twice while b has copies u1 and
    // u2, the first call records t with u1, and the second finds u1 where u2 is expected and
    // reports a difference. The backward map catches the same case with the sides exchanged.
    void Pair(const void* a, const void* b, bool isQwest) {
        if ((a == nullptr) != (b == nullptr)) return (void)Differ("a link present on one side only");
        if (a == nullptr) return;
        // emplace leaves an existing entry as it is, so there and back hold the partners from the
        // first meeting, whichever call made them.
        auto [there, added] = forward_.emplace(a, b);
        auto [back, addedBack] = backward_.emplace(b, a);
        if (there->second != b || back->second != a) return (void)Differ("links that share differently");
        // A pair is queued at its first meeting only, which is what ends the walk when links form
        // a loop.
        if (added) work_.push_back({a, b, isQwest});
    }

    // Items are matched by index, so the same links in another order count as a difference.
    template <class T>
    void PairAll(const std::vector<T*>& a, const std::vector<T*>& b, bool isQwest) {
        if (a.size() != b.size()) return (void)Differ("link array sizes");
        for (size_t i = 0; i < a.size(); ++i) Pair(a[i], b[i], isQwest);
    }

    // Compares the quest's own values first, so that a mismatch is reported with its name, and
    // then pairs its links. Links are queued rather than followed by recursion, so long chains do
    // not deepen the call stack.
    void CompareQwests(const Qwest& a, const Qwest& b) {
        const UniversalReward &ra = a.Rewards, &rb = b.Rewards;
        bool same = a.Name == b.Name && a.QwestTitle == b.QwestTitle &&
                    ra.ExperienceReward == rb.ExperienceReward && ra.MoneyReward == rb.MoneyReward &&
                    ra.RewardInGems == rb.RewardInGems && ra.ItemRewardID == rb.ItemRewardID &&
                    ra.RelationRewards.size() == rb.RelationRewards.size() &&
                    a.ShowQwestCompletePanel == b.ShowQwestCompletePanel &&
                    SameFloat(a.TimerValue, b.TimerValue) && a.RepeatableQuest == b.RepeatableQuest &&
                    a.MMMarkId == b.MMMarkId && SamePoint(a.StartPosition, b.StartPosition) &&
                    SameFloat(a.AdditionalStartPointRadius, b.AdditionalStartPointRadius) &&
                    a.StartDialog == b.StartDialog && a.EndDialog == b.EndDialog &&
                    a.LevelItemsId == b.LevelItemsId && a.LevelIndex == b.LevelIndex;
        // The sizes were already compared as part of same, so the index stays within both arrays;
        // the loop stops at the first unequal reward.
        for (size_t i = 0; same && i < ra.RelationRewards.size(); ++i)
            same = ra.RelationRewards[i].Faction == rb.RelationRewards[i].Faction &&
                   SameFloat(ra.RelationRewards[i].ChangeRelationValue,
                             rb.RelationRewards[i].ChangeRelationValue);
        if (!same) return (void)Differ("quest \"" + a.Name + "\" members");
        PairAll(a.TasksList, b.TasksList, false);
        Pair(a.ParentQwest, b.ParentQwest, true);
        PairAll(a.QwestTree, b.QwestTree, true);
    }

    // Both tasks must be of the same kind, which CompareTasks checks first through KindName. The
    // casts of b are to references, so a task of another kind would throw std::bad_cast instead of
    // giving a null pointer.
    static bool SameKindMembers(const BaseTask& a, const BaseTask& b) {
        if (auto* x = dynamic_cast<const ReachPointTask*>(&a)) {
            auto& y = dynamic_cast<const ReachPointTask&>(b);
            return SamePoint(x->PointPosition, y.PointPosition) &&
                   SameFloat(x->AdditionalPointRadius, y.AdditionalPointRadius);
        }
        if (auto* x = dynamic_cast<const DriveToPointTask*>(&a)) {
            auto& y = dynamic_cast<const DriveToPointTask&>(b);
            return SamePoint(x->PointPosition, y.PointPosition) &&
                   x->SpecificVehicleName == y.SpecificVehicleName &&
                   SameFloat(x->PointRadius, y.PointRadius) && x->VehicleType == y.VehicleType;
        }
        if (auto* x = dynamic_cast<const LeaveACarAtPointTask*>(&a)) {
            auto& y = dynamic_cast<const LeaveACarAtPointTask&>(b);
            return SamePoint(x->PointPosition, y.PointPosition) &&
                   x->SpecificVehicleName == y.SpecificVehicleName && x->VehicleType == y.VehicleType &&
                   SameFloat(x->Range, y.Range) && SameFloat(x->PointRadius, y.PointRadius) &&
                   x->AtPointDialog == y.AtPointDialog;
        }
        if (auto* x = dynamic_cast<const StealAVehicleTask*>(&a)) {
            auto& y = dynamic_cast<const StealAVehicleTask&>(b);
            return x->SpecificVehicleName == y.SpecificVehicleName && x->VehicleType == y.VehicleType &&
                   x->countVisualMarks == y.countVisualMarks && x->markVisualType == y.markVisualType;
        }
        if (auto* x = dynamic_cast<const TeleportPlayerToPositionTask*>(&a)) {
            auto& y = dynamic_cast<const TeleportPlayerToPositionTask&>(b);
            return SamePoint(x->targetPosition, y.targetPosition) &&
                   SameRotation(x->targetRotarion, y.targetRotarion);
        }
        // Reached when no branch above matched, as for a plain BaseTask. A new kind with members
        // of its own needs a branch, or a loss of those members would pass unnoticed.
        return true;
    }

    // The kinds are compared before anything else because SameKindMembers relies on it. NextTask
    // and PrevTask are paired separately, as they need not mirror each other.
    void CompareTasks(const BaseTask& a, const BaseTask& b) {
        if (a.KindName() != b.KindName()) return (void)Differ("task kinds");
        const bool same = a.TaskText == b.TaskText && SameFloat(a.AdditionalTimer, b.AdditionalTimer) &&
                          a.DialogData == b.DialogData && a.EndDialogData == b.EndDialogData &&
                          a.LevelItemsId == b.LevelItemsId && SameKindMembers(a, b);
        if (!same) return (void)Differ("task \"" + a.TaskText + "\" members");
        Pair(a.NextTask, b.NextTask, false);
        Pair(a.PrevTask, b.PrevTask, false);
    }

    // Partners from a to b and from b to a. The forward map alone would accept two objects of a
    // that share one partner in b.
    std::unordered_map<const void*, const void*> forward_, backward_;
    // Pairs already matched as links but not yet compared by value, taken from the back.
    std::vector<Item> work_;
};

// Random quest sets with every member set, links inside and across quests, and follow-up loops.
class SetMaker {
public:
    // Equal seeds give equal sets with the same standard library; the distributions may draw
    // differently in another one.
    explicit SetMaker(std::uint32_t seed) : random_(seed) {}

    // Creates all quests and tasks first and links them afterwards, so a link can point forwards,
    // backwards, into another quest or at its own object. With one to five quests of one to five
    // tasks each, neither pool is ever empty, as Pick requires.
    QwestList Make() {
        QwestList list;
        const int quests = Int(1, 5);
        std::vector<Qwest*> made;
        std::vector<BaseTask*> tasks;
        for (int q = 0; q < quests; ++q) {
            Qwest* quest = list.AddQwest();
            FillQwest(*quest);
            const int count = Int(1, 5);
            for (int t = 0; t < count; ++t) quest->TasksList.push_back(MakeTask(list));
            tasks.insert(tasks.end(), quest->TasksList.begin(), quest->TasksList.end());
            made.push_back(quest);
        }
        for (BaseTask* task : tasks) {
            // The two directions are drawn independently, so the next task's PrevTask usually does
            // not point back here.
            task->NextTask = Chance(0.7) ? Pick(tasks) : nullptr;
            task->PrevTask = Chance(0.5) ? Pick(tasks) : nullptr;
        }
        for (Qwest* quest : made) {
            quest->ParentQwest = Chance(0.5) ? Pick(made) : nullptr;
            // Adds up to two follow-ups; the same quest may be drawn twice, and so may the quest
            // itself.
            for (int n = Int(0, 2); n > 0; --n) quest->QwestTree.push_back(Pick(made));
            // Now and then a task of another quest is shared into this one's list.
            if (Chance(0.2)) quest->TasksList.push_back(Pick(tasks));
        }
        // Some quests are reached only as follow-ups or parents.
        for (Qwest* quest : made)
            if (Chance(0.8) || list.quests.empty()) list.quests.push_back(quest);
        // At least one quest is at the top level, since the first is added whatever its draw while
        // quests is still empty.
        return list;
    }

    // Lets the damage continue the sequence that made the set, so that one seed fixes both.
    std::mt19937& random() { return random_; }

private:
    // Both ends are included, so callers that need an index pass the size minus one.
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    template <class T>
    T* Pick(const std::vector<T*>& items) {
        // Needs a non-empty vector: with no items the range would run from 0 to -1, which the
        // distribution does not allow.
        return items[static_cast<size_t>(Int(0, static_cast<int>(items.size()) - 1))];
    }

    // Any finite float, from plain values to denormals and the extremes.
    float Float() {
        // Gives quarters from -125 to 125, which a float holds exactly; 3 / 4.0f is 0.75, for
        // example.
        if (Chance(0.3)) return static_cast<float>(Int(-500, 500)) / 4.0f;
        float value = 0.0f;
        // Any 32-bit pattern is tried, and infinities and NaNs are drawn again, because JSON has
        // no number for them. About one pattern in 128 or fewer is refused, so the loop ends
        // quickly.
        do {
            const std::uint32_t bits = random_();
            std::memcpy(&value, &bits, sizeof value);
        } while (!std::isfinite(value));
        return value;
    }
    // Half the draws are small numbers around zero; the others cover the whole 32-bit range,
    // negative values included.
    int Whole() { return Chance(0.5) ? Int(-3, 10) : static_cast<int>(random_()); }
    // A braced list is evaluated from left to right, so x, y and z take their draws in a fixed
    // order.
    Vector3 Point() { return {Float(), Float(), Float()}; }
    std::string Text() {
        // Characters that JSON must escape, UTF-8 sequences of two to four bytes, and texts that
        // look like JSON or a reference key but must come back as plain text.
        static const char* const pieces[] = {"Go",
                                             " ",
                                             "\"",
                                             "\\",
                                             "\n",
                                             "\t",
                                             "\x01",
                                             "\xd1\x83",
                                             "\xe2\x82\xac",
                                             "\xf0\x9f\x9a\x97",
                                             "{\"DialogName\":\"12\"}",
                                             "$ref"};
        std::string text;
        for (int n = Int(0, 4); n > 0; --n) text += pieces[Int(0, static_cast<int>(std::size(pieces)) - 1)];
        // A zero byte at the end would be lost wherever the text passed through a plain C string.
        if (Chance(0.1)) text += '\0';
        return text;
    }
    // Empty in half the cases, otherwise one to three numbers, which may repeat.
    std::vector<int> Ids() {
        std::vector<int> ids;
        if (Chance(0.5))
            for (int n = Int(1, 3); n > 0; --n) ids.push_back(Whole());
        return ids;
    }
    template <class E, size_t N>
    E Member(const EnumNames<E, N>& table) {
        // Draws from the table's own entries, so the value always has a name that can be written.
        return table.Values()[static_cast<size_t>(Int(0, static_cast<int>(N) - 1))];
    }

    // Fills in values alone; Make sets the links later, when the objects they may point to exist.
    void FillQwest(Qwest& q) {
        q.Name = Text();
        q.QwestTitle = Text();
        q.Rewards.ExperienceReward = Whole();
        q.Rewards.MoneyReward = Whole();
        q.Rewards.RewardInGems = Chance(0.5);
        q.Rewards.ItemRewardID = Whole();
        for (int n = Int(0, 2); n > 0; --n)
            q.Rewards.RelationRewards.push_back({Member(kFactionMembers), Float()});
        q.ShowQwestCompletePanel = Chance(0.5);
        q.TimerValue = Float();
        q.RepeatableQuest = Chance(0.5);
        q.MMMarkId = Whole();
        q.StartPosition = Point();
        q.AdditionalStartPointRadius = Float();
        q.StartDialog = Text();
        q.EndDialog = Text();
        q.LevelItemsId = Ids();
        q.LevelIndex = Whole();
    }

    // Creates one of six kinds in the list and sets what is particular to it; MakeTask adds the
    // shared members. A further kind needs a case here and a wider range in the draw.
    BaseTask* MakeKind(QwestList& list) {
        switch (Int(0, 5)) {
            case 0:
                return list.AddTask<BaseTask>();
            case 1: {
                auto* t = list.AddTask<ReachPointTask>();
                t->PointPosition = Point();
                t->AdditionalPointRadius = Float();
                return t;
            }
            case 2: {
                auto* t = list.AddTask<DriveToPointTask>();
                t->PointPosition = Point();
                t->SpecificVehicleName = Member(kVehicleListMembers);
                t->PointRadius = Float();
                t->VehicleType = Member(kVehicleTypeMembers);
                return t;
            }
            case 3: {
                auto* t = list.AddTask<LeaveACarAtPointTask>();
                t->PointPosition = Point();
                t->SpecificVehicleName = Member(kVehicleListMembers);
                t->VehicleType = Member(kVehicleTypeMembers);
                t->Range = Float();
                t->PointRadius = Float();
                t->AtPointDialog = Text();
                return t;
            }
            case 4: {
                auto* t = list.AddTask<StealAVehicleTask>();
                t->SpecificVehicleName = Member(kVehicleListMembers);
                t->VehicleType = Member(kVehicleTypeMembers);
                t->countVisualMarks = Whole();
                t->markVisualType = Text();
                return t;
            }
            default: {
                auto* t = list.AddTask<TeleportPlayerToPositionTask>();
                t->targetPosition = Point();
                // Four unrelated finite numbers rather than a unit rotation, so a reader that
                // normalised them would fail the comparison.
                t->targetRotarion = {Float(), Float(), Float(), Float()};
                return t;
            }
        }
    }

    BaseTask* MakeTask(QwestList& list) {
        BaseTask* task = MakeKind(list);
        task->TaskText = Text();
        task->AdditionalTimer = Float();
        task->DialogData = Text();
        task->EndDialogData = Text();
        task->LevelItemsId = Ids();
        return task;
    }

    std::mt19937 random_;
};

// The first test runs this many sets and the second twice as many, 150 for each way of damaging a
// text.
constexpr std::uint32_t kSeeds = 150;

TEST(QwestJsonFuzz, RandomSetsReadBackStructurallyEqual) {
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        // Adds the seed to any failure message, which is enough to repeat the case.
        SCOPED_TRACE(seed);
        const QwestList made = SetMaker(seed).Make();
        const std::string text = QwestJson::Write(made);
        QwestList read;
        std::string error;
        ASSERT_TRUE(QwestJson::Read(text, read, error)) << error;
        SameSets same;
        EXPECT_TRUE(same.Compare(made, read)) << same.difference;
        // Writing the read set must give the same bytes, which also catches changes in member
        // order or number format that SameSets cannot see.
        EXPECT_EQ(QwestJson::Write(read), text);
    }
}

// Damage to the text itself: bytes changed, cut out or repeated.
void DamageBytes(std::string& text, std::mt19937& random) {
    // Picks an index within the current text, which must not be empty: size() - 1 would wrap round
    // to a huge number. It is worked out anew at each call, as the size changes.
    auto at = [&] { return std::uniform_int_distribution<size_t>(0, text.size() - 1)(random); };
    static const char kBytes[] = "{}[],:\"\\0123456789-.eE$ntfx";
    switch (random() % 3) {
        case 0:
            // The size less one leaves out the terminating zero of the array.
            text[at()] = kBytes[random() % (sizeof kBytes - 1)];
            break;
        case 1: {
            const size_t from = at();
            // Removes up to 39 bytes but never the whole text, so at() still has something to pick
            // next time. In a text of 10 bytes with from at 7, at most 2 are cut.
            text.erase(from, std::min<size_t>(random() % 40, text.size() - from - 1));
            break;
        }
        default: {
            const size_t from = at();
            // Repeats up to 39 bytes just before themselves; substr stops at the end of the text
            // and returns a copy, so the insertion does not disturb its source.
            text.insert(from, text.substr(from, random() % 40));
            break;
        }
    }
}

// Damage to the document's values: a value swapped for another kind, a member dropped, an item
// repeated, a reference or a "$type" changed.
void DamageValues(JsonValue& root, std::mt19937& random) {
    std::vector<JsonValue*> values;
    // Walks the tree with an explicit stack and gathers a pointer to every value, the root
    // included, so that each is equally likely to be damaged.
    std::vector<JsonValue*> work{&root};
    while (!work.empty()) {
        JsonValue* v = work.back();
        work.pop_back();
        values.push_back(v);
        for (engine::JsonMember& m : v->members()) work.push_back(&m.value);
        for (JsonValue& item : v->items()) work.push_back(&item);
    }
    // One value is changed per call. A change can destroy or move other values, so the gathered
    // pointers are not used afterwards and the next call gathers them afresh.
    JsonValue& target = *values[random() % values.size()];
    static const char* const kTypes[] = {"Game.GlobalComponent.Qwest.ReachPointTask",
                                         "Game.GlobalComponent.Qwest.TeleportPlayerToPositionTask",
                                         "Game.GlobalComponent.Qwest.Qwest",
                                         "Game.GlobalComponent.Qwest.Nope"};
    static const char* const kNames[] = {"Car", "Any", "Police", "Jeep", "Boat", "Nothing"};
    switch (random() % 8) {
        case 0:
            target = JsonValue();
            break;
        case 1:
            // Shifts a draw of 0 to 4294967295 down to -2147483648 to 2147483647, the whole signed
            // 32-bit range.
            target = JsonValue::Integer(static_cast<std::int64_t>(random()) - 2147483648LL);
            break;
        case 2:
            // Reaches about 4.3e39, while the largest float is about 3.4e38, so most draws do not
            // fit a float member.
            target = JsonValue::Double(static_cast<double>(random()) * 1e30);
            break;
        case 3:
            target = JsonValue::String(kNames[random() % std::size(kNames)]);
            break;
        // A value without members is left as it is; the check also keeps the modulo from dividing
        // by zero.
        case 4:
            if (!target.members().empty())
                target.members().erase(target.members().begin() + random() % target.members().size());
            break;
        case 5:
            if (!target.items().empty())
                target.items().push_back(target.items()[random() % target.items().size()]);
            break;
        case 6: {
            // Refers to an id from 0 to 11, which may belong to an object of the wrong type or to
            // none at all.
            JsonValue ref = JsonValue::Object();
            ref.Add("$ref", JsonValue::String(std::to_string(random() % 12)));
            target = std::move(ref);
            break;
        }
        default:
            // An object that names its type gets one of the four names, perhaps the same again; an
            // object without a type gains one, and any other value stays unchanged.
            if (JsonValue* type = target.Find("$type"))
                *type = JsonValue::String(kTypes[random() % std::size(kTypes)]);
            else if (target.isObject())
                target.Add("$type", JsonValue::String(kTypes[random() % std::size(kTypes)]));
            break;
    }
}

TEST(QwestJsonFuzz, DamagedTextsFailWholeOrReadWriteReadEqual) {
    // Counts the damaged texts that could still be read. The check at the end wants more than 150
    // / 4 = 37 of the 300.
    int readCount = 0;
    for (std::uint32_t seed = 1; seed <= kSeeds * 2; ++seed) {
        SCOPED_TRACE(seed);
        SetMaker maker(seed);
        std::string text = QwestJson::Write(maker.Make());
        std::mt19937& random = maker.random();
        // Even seeds damage bytes, which often breaks the JSON syntax. Odd seeds damage the parsed
        // tree and write it out again, so the text stays well formed and the faults reach the
        // reading of quests.
        if (seed % 2 == 0) {
            for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n) DamageBytes(text, random);
        } else {
            JsonValue root;
            std::string parseError;
            ASSERT_TRUE(engine::JsonReader::Parse(text, root, parseError));
            for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n) DamageValues(root, random);
            text = engine::JsonWriter::Write(root);
        }
        // The target starts with a set of its own, made from a seed outside the tested range, so
        // that a failed read has something to disturb.
        QwestList out = SetMaker(seed + 100000).Make();
        // Holds pointers, not copies: after a failed read the list must have the same quests in
        // the same order, though their members are not compared.
        const std::vector<Qwest*> before = out.quests;
        std::string error;
        if (!QwestJson::Read(text, out, error)) {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(out.quests, before);
            continue;
        }
        ++readCount;
        // The damage may have changed the meaning, so the result is not compared with the set
        // first made; it must survive another write and read unchanged.
        const std::string again = QwestJson::Write(out);
        QwestList second;
        ASSERT_TRUE(QwestJson::Read(again, second, error)) << error;
        SameSets same;
        EXPECT_TRUE(same.Compare(out, second)) << same.difference;
        EXPECT_EQ(QwestJson::Write(second), again);
    }
    // The damage must leave some texts readable, or the second half would test nothing.
    EXPECT_GT(readCount, static_cast<int>(kSeeds) / 4);
}

}  // namespace
}  // namespace vc
