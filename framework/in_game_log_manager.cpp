/*
 * Turns game messages into pooled text lines and moves each one through a queue, the screen and
 * back to the pool. RegisterNewMessage words and colours a line and leaves it inactive in
 * messageStack; Update moves at most one line per frame into showedMessage and starts its removal
 * routine. A line leaves by that routine or by being pushed out, and both ways end in
 * RemoveMessageImmediate. The routine handles sit in routineList under the text's instance id, so
 * showedMessage and routineList must be changed together.
 */
#include "framework/in_game_log_manager.h"

#include <array>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/pool/pool_manager.h"

namespace vc {
namespace {

struct Preset {
    MessageType type;
    std::string_view pattern;
    Color color;
};

// FindPreset uses the message type's number as the index, so the entry at position i must be the
// one whose type has value i. A new type needs its entry at the matching position and a larger
// array size.
constexpr std::array<Preset, 16> kPresets{{
    {MessageType::Money, "{0}$", {0.8f, 1.0f, 0.8f, 1.0f}},
    {MessageType::HealthPack, "+{0}HP", {1.0f, 0.8f, 0.8f, 1.0f}},
    {MessageType::Item, "{0}", {0.7f, 0.4f, 0.7f, 1.0f}},
    {MessageType::Bullets, "{0} ammo", {0.8f, 0.8f, 0.8f, 1.0f}},
    {MessageType::QuestItem, "{0}", {0.8f, 0.8f, 1.0f, 1.0f}},
    {MessageType::QuestStart, "'{0}' starting.", {1.0f, 1.0f, 0.8f, 1.0f}},
    {MessageType::QuestFinished, "'{0}' complete!", {1.0f, 1.0f, 0.8f, 1.0f}},
    {MessageType::QuestFailed, "'{0}' failed!", {1.0f, 0.0f, 0.0f, 1.0f}},
    {MessageType::SitInCar, "{0}", {1.0f, 0.8f, 0.1f, 1.0f}},
    {MessageType::AddQuestTime, "+{0} seconds", {1.0f, 0.5f, 0.5f, 1.0f}},
    {MessageType::RadioName, "{0}", {0.0f, 0.5f, 1.0f, 1.0f}},
    {MessageType::Enegry, "+{0} enegry", {1.0f, 0.5f, 1.0f, 1.0f}},
    {MessageType::Experience, "+{0} EXP", {0.0f, 0.8f, 0.0f, 1.0f}},
    {MessageType::Gems, "+{0} Gems", {1.0f, 1.0f, 1.0f, 1.0f}},
    {MessageType::Collect, "+{0}", {1.0f, 1.0f, 1.0f, 1.0f}},
    {MessageType::NegativeMoney, "{0}$", {1.0f, 0.0f, 0.0f, 1.0f}},
}};

const Preset* FindPreset(MessageType type) {
    // A negative type turns into a huge unsigned index, so the single comparison below rejects
    // both ends: -1 and 16 give null, 15 gives the last entry.
    const auto index = static_cast<std::size_t>(static_cast<std::int32_t>(type));
    if (index >= kPresets.size()) return nullptr;
    return &kPresets[index];
}

constexpr std::string_view kUnknownPattern = "{0}";

// Copies the pattern piece by piece, putting specificString in place of every hole. The search
// goes on in the pattern, not in the output, so a "{0}" inside specificString stays as it is and
// cannot cause an endless loop. For "+{0}HP" and "25" the hole is at 1: "+" and "25" are appended,
// from becomes 4, and the tail "HP" gives "+25HP".
std::string Substitute(std::string_view pattern, std::string_view specificString) {
    constexpr std::string_view hole = "{0}";
    std::string out;
    out.reserve(pattern.size() + specificString.size());
    std::size_t from = 0;
    for (std::size_t at = pattern.find(hole); at != std::string_view::npos; at = pattern.find(hole, from)) {
        out.append(pattern.substr(from, at - from));
        out.append(specificString);
        from = at + hole.size();
    }
    out.append(pattern.substr(from));
    return out;
}

}  // namespace

InGameLogManager* InGameLogManager::Instance() {
    return SceneInstance<InGameLogManager>::Require(instance, "InGameLogManager");
}

InGameLogManager::InGameLogManager() {
    // Both maps are filled from the same table, giving this instance its own patterns and colours.
    // RegisterNewMessage reads these maps, while the static PatternOf, ColorOf and Format read the
    // table directly.
    for (const Preset& p : kPresets) {
        messagePresets.emplace(p.type, std::string(p.pattern));
        colorPresets.emplace(p.type, p.color);
    }
}

// A copy keeps the settings; its log starts empty.
InGameLogManager::InGameLogManager(const InGameLogManager& other)
    : GameBehaviour(other),
      TextSample(other.TextSample),
      InGameLogPanel(other.InGameLogPanel),
      StartTextPosition(other.StartTextPosition),
      MaxMessageCount(other.MaxMessageCount),
      StartedShowTime(other.StartedShowTime),
      MessageLifeTime(other.MessageLifeTime),
      messagePresets(other.messagePresets),
      colorPresets(other.colorPresets) {}

std::string_view InGameLogManager::PatternOf(MessageType messageType) {
    const Preset* p = FindPreset(messageType);
    return p != nullptr ? p->pattern : kUnknownPattern;
}

Color InGameLogManager::ColorOf(MessageType messageType) {
    const Preset* p = FindPreset(messageType);
    return p != nullptr ? p->color : Color::white();
}

std::string InGameLogManager::Format(MessageType messageType, std::string_view specificString) {
    return Substitute(PatternOf(messageType), specificString);
}

void InGameLogManager::Awake() {
    instance.Keep(this);
}

void InGameLogManager::OnDestroy() {
    instance.Forget(this);
}

bool InGameLogManager::LogFree() const {
    // The comparison is strict: with a line shown at 10.0 and a gap of 0.5, the next one has to
    // wait until the time is past 10.5.
    return Time::time() > lastMessageShowedTime + StartedShowTime;
}

void InGameLogManager::RegisterNewMessage(MessageType messageType, std::string_view specificString) {
    // An unknown kind is still shown, as the bare text in white; the error only reports it.
    std::string_view pattern = kUnknownPattern;
    Color color = Color::white();
    const auto patternIt = messagePresets.find(messageType);
    const auto colorIt = colorPresets.find(messageType);
    if (patternIt != messagePresets.end() && colorIt != colorPresets.end()) {
        pattern = patternIt->second;
        color = colorIt->second;
    } else {
        Log::Error("InGameLogManager: unknown message kind " +
                   std::to_string(static_cast<std::int32_t>(messageType)) + ", shown as plain text");
    }
    const std::string text = Substitute(pattern, specificString);

    Text* sample = TextSample.get();
    GameObject* panel = InGameLogPanel.get();
    if (sample == nullptr || panel == nullptr) {
        Log::Error("InGameLogManager: no line template or panel, dropped: " + text);
        return;
    }
    GameObject* object = nullptr;
    try {
        object = PoolManager::Instance()->GetFromPool(sample->gameObject());
    } catch (const std::exception& e) {
        Log::Error(std::string("InGameLogManager: no line to show '") + text + "': " + e.what());
        return;
    }
    Text* line = object->GetComponent<Text>();
    if (line == nullptr) {
        Log::Error("InGameLogManager: the line template has no text, dropped: " + text);
        // The object has already left the pool, so it is handed back here instead of being lost
        // with the dropped message.
        PoolManager::Instance()->ReturnToPool(object);
        return;
    }
    // A UI line takes its place from the panel's layout; a plain object is just re-parented.
    const bool isRect = object->GetComponent<RectTransform>() != nullptr;
    object->transform().SetParent(&panel->transform(), !isRect);
    object->transform().SetLocalScale(Vector3::one());
    line->SetText(text);
    line->SetColor(color);
    // The finished line waits inactive; Update only has to place it and switch it on when its turn
    // comes.
    object->SetActive(false);
    messageStack.push_back(Ref<Text>(line));
}

// Update relies on this running first, since it uses the front of both lists without a null check.
// In the queue only the front is trimmed, so a destroyed line further back stays until it gets
// there.
void InGameLogManager::ForgetDestroyed() {
    while (!messageStack.empty() && messageStack.front().get() == nullptr) messageStack.pop_front();
    for (std::size_t i = 0; i < showedMessage.size();) {
        if (showedMessage[i].get() == nullptr) {
            showedMessage.erase(showedMessage.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void InGameLogManager::Update() {
    RectTransform* start = StartTextPosition.get();
    if (start == nullptr) {
        if (!frozenReported_) Log::Error("InGameLogManager: no start position, the log stays hidden");
        // The flag is not reset, so a missing start position is logged once and not on every
        // frame.
        frozenReported_ = true;
        return;
    }
    if (!start->gameObject()->activeInHierarchy()) return;
    ForgetDestroyed();

    if (!messageStack.empty() && LogFree()) {
        Ref<Text> lineRef = messageStack.front();
        messageStack.pop_front();
        Text* line = lineRef.get();
        if (auto* rect = line->GetComponent<RectTransform>()) rect->SetAnchoredPosition(start->anchoredPosition());
        line->gameObject()->SetActive(true);
        // The line has to be in showedMessage before its routine starts, because
        // RemoveAfterLifetime ends at once for a line that is not shown.
        showedMessage.push_back(lineRef);
        const Coroutine removal = StartCoroutine(RemoveAfterLifetime(lineRef));
        const std::int64_t id = line->GetInstanceID();
        if (routineList.contains(id)) {
            Log::Warning("InGameLogManager: Unexpected logic, skipping message: " + line->text());
        } else {
            routineList.emplace(id, removal);
            lastMessageShowedTime = Time::time();
        }
    }

    // With MaxMessageCount at 4, showing the fourth line pushes out the first and leaves three.
    if (!showedMessage.empty() && static_cast<int>(showedMessage.size()) >= MaxMessageCount) {
        Text* oldest = showedMessage.front().get();
        const auto it = routineList.find(oldest->GetInstanceID());
        // The timer is stopped before the line goes back to the pool; left running, it could cut
        // short a later message that reuses the same text object.
        if (it != routineList.end()) StopCoroutine(it->second);
        RemoveMessageImmediate(oldest);
    }
}

bool InGameLogManager::IsShown(const Text* line) const {
    for (const Ref<Text>& shown : showedMessage) {
        if (shown.get() == line) return true;
    }
    return false;
}

// Holds a Ref instead of a plain pointer because the text may be destroyed during the wait; get()
// then gives null and nothing is removed.
Routine InGameLogManager::RemoveAfterLifetime(Ref<Text> line) {
    if (!IsShown(line.get())) co_return;
    co_await WaitForSeconds{MessageLifeTime};
    // Only while it is still on screen: a line pushed out meanwhile may already be a new message.
    if (Text* l = line.get(); l != nullptr && IsShown(l)) RemoveMessageImmediate(l);
}

void InGameLogManager::RemoveMessageImmediate(Text* line) {
    for (auto it = showedMessage.begin(); it != showedMessage.end(); ++it) {
        if (it->get() == line) {
            showedMessage.erase(it);
            break;
        }
    }
    // Pooled texts come back with the same instance id, so the entry must go, or Update would take
    // the next message on this text for a duplicate.
    routineList.erase(line->GetInstanceID());
    try {
        PoolManager::Instance()->ReturnToPool(line->gameObject());
    } catch (const std::exception& e) {
        Log::Error(std::string("InGameLogManager: ") + e.what() + "; the line is destroyed instead");
        // A line the pool refuses is already out of both lists, so destroying it leaves no stale
        // entry behind.
        Object::Destroy(line->gameObject());
    }
}

}  // namespace vc
