/*
 * Builds the quest HUD's widgets in code and keeps one of them, the status line, in step with the
 * marked quest. BuildQuestHud hangs the pieces under one stretched root and hands back plain
 * pointers to them in a QuestHud. From then on QuestStatusLine polls its manager in Update and
 * compares two remembered pointers, so the text is set only on a change.
 */
#include "content/quest_ui.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/object_get_false_with_time.h"
#include "missions/game_event_manager.h"
#include "missions/qwest.h"

namespace vc {

namespace {

constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kTimerColour{1.0f, 0.86f, 0.35f, 1.0f};

Text* Label(GameObject* parent, std::string_view name, std::string_view text, Vector2 anchor,
            Vector2 position, Vector2 size, int fontSize) {
    Text* label = UiFactory::CreateText(name, parent, text, anchor, position, size, fontSize);
    label->fontStyle = FontStyle::Bold;
    return label;
}

// A dark pill with a bold line on it; the pill is returned.
GameObject* Banner(GameObject* parent, std::string_view name, std::string_view text, Vector2 position,
                   Vector2 size, int fontSize, Text** line = nullptr) {
    Image* panel =
        UiFactory::CreatePanel(name, parent, kCentre, position, size, Color{0.05f, 0.06f, 0.09f, 0.8f});
    // Display only: as a raycast target the pill could take touches meant for what lies under it.
    panel->raycastTarget = false;
    // Centred in the pill, 20 narrower and 10 shorter: the 700 by 90 level timer gets a 680 by 80
    // line.
    Text* label =
        Label(panel->gameObject(), "Text", text, kCentre, {}, {size.x - 20.0f, size.y - 10.0f}, fontSize);
    if (line != nullptr) *line = label;
    return panel->gameObject();
}

}  // namespace

void QuestStatusLine::Update() {
    Text* line = text.get();
    if (line == nullptr) return;
    const GameEventManager* quests = manager.get();
    const Qwest* marked = quests != nullptr ? quests->MarkedQwest : nullptr;
    const BaseTask* task = marked != nullptr ? marked->GetCurrentTask() : nullptr;
    // Both remembered pointers start null, which matches the empty label, so nothing is set until
    // a quest is marked.
    if (marked == shownQwest_ && task == shownTask_) return;
    shownQwest_ = marked;
    shownTask_ = task;
    // A marked quest without a current task clears the line too, as does a missing manager.
    line->SetText(task != nullptr ? marked->GetQwestStatus() : std::string());
}

QuestHud BuildQuestHud(GameObject& canvas) {
    QuestHud hud;
    GameObject* root = UiFactory::CreateStretched("QuestHud", &canvas)->gameObject();

    hud.questTimer = Label(root, "QwestTimer", "", kTop, {0.0f, -95.0f}, {360.0f, 80.0f}, 64);
    hud.questTimer->SetColor(kTimerColour);
    hud.questTimer->gameObject()->SetActive(false);

    Text* status = Label(root, "QuestStatus", "", kTop, {0.0f, -160.0f}, {1100.0f, 56.0f}, 36);
    hud.status = status->gameObject()->AddComponent<QuestStatusLine>();
    hud.status->text = status;

    // Sits at the same spot as the LevelStart banner, so the two would overlap if shown together.
    hud.levelTimerParent =
        Banner(root, "LevelTimer", "", {0.0f, 150.0f}, {700.0f, 90.0f}, 44, &hud.levelTimer);
    hud.levelTimerParent->SetActive(false);

    hud.levelStart =
        Banner(root, "LevelStart", "NEW QUESTS ON THE MAP", {0.0f, 150.0f}, {800.0f, 100.0f}, 48);
    hud.levelStart->AddComponent<ObjectGetFalseWithTime>()->disabledTime = kLevelStartBannerSeconds;
    hud.levelStart->SetActive(false);

    hud.outOfAmmo = Banner(root, "OutOfAmmo", "OUT OF AMMO", {0.0f, -120.0f}, {520.0f, 80.0f}, 40);
    hud.outOfAmmo->SetActive(false);
    return hud;
}

}  // namespace vc
