#pragma once
// InGameLogManager: the game screen's log of short coloured lines (money, health, quests, radio...).
// Each line is a pooled clone of a text template, formatted from its kind's pattern and colour,
// queued, shown one at a time at least StartedShowTime apart, and given back to the pool after
// MessageLifeTime or when newer lines push it out (fewer than MaxMessageCount stay on screen). All
// waits run on game time, so a paused game holds its log; a hidden start position freezes it.
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/prelude.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/message_type.h"
#include "framework/scene_instance.h"

namespace vc {

class InGameLogManager : public GameBehaviour {
public:
    // The scene's log, set when it wakes.
    static inline SceneInstance<InGameLogManager> instance;
    // Throws NotInitializedError "InGameLogManager is not initialized" when there is none.
    static InGameLogManager* Instance();

    Ref<Text> TextSample;
    Ref<GameObject> InGameLogPanel;
    Ref<RectTransform> StartTextPosition;
    int MaxMessageCount = 4;
    float StartedShowTime = 0.5f;
    float MessageLifeTime = 3.0f;
    float lastMessageShowedTime = 0.0f;

    InGameLogManager();
    InGameLogManager(const InGameLogManager& other);

    void RegisterNewMessage(MessageType messageType, std::string_view specificString);
    // True when a queued line would be shown now.
    bool LogFree() const;

    // The pattern ({0} stands for the caller's text) and colour of a kind.
    static std::string_view PatternOf(MessageType messageType);
    static Color ColorOf(MessageType messageType);
    // The line's text: the kind's pattern with {0} replaced by specificString.
    static std::string Format(MessageType messageType, std::string_view specificString);

    // Queued and shown lines, oldest first (for the HUD and tests).
    const std::deque<Ref<Text>>& queued() const { return messageStack; }
    const std::vector<Ref<Text>>& shown() const { return showedMessage; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine RemoveAfterLifetime(Ref<Text> line);
    void RemoveMessageImmediate(Text* line);
    bool IsShown(const Text* line) const;
    // Drops lines whose objects other code destroyed.
    void ForgetDestroyed();

    std::unordered_map<std::int64_t, Coroutine> routineList;
    std::deque<Ref<Text>> messageStack;
    std::vector<Ref<Text>> showedMessage;
    std::unordered_map<MessageType, std::string> messagePresets;
    std::unordered_map<MessageType, Color> colorPresets;
    bool frozenReported_ = false;
};

}  // namespace vc
