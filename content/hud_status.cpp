/*
 * Builds the status HUD as a tree of UI objects under one "Main" object and wires it to the
 * components that drive it. BuildStatusHud makes the root, then the two bars, the danger line, the
 * upgrade panel and the cheat buttons. Components whose panels can be hidden behind them, such as
 * the danger indicator and the cheat manager, sit on "Main" rather than on the panel. Callbacks
 * capture Ref handles and test them on each call instead of assuming their target is still alive.
 */
#include "content/hud_status.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "characters/player_info_manager.h"
#include "characters/stats/player_stat_displays.h"
#include "characters/stats/upgrade_list.h"
#include "characters/stats/upgrade_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "shop_ui/cheat_manager.h"
#include "shop_ui/danger_indicator.h"
#include "shop_ui/stat_bar.h"

namespace vc {

namespace {

constexpr Color kHealth{0.90f, 0.25f, 0.25f, 1.0f};
constexpr Color kStamina{0.95f, 0.78f, 0.20f, 1.0f};
constexpr float kBlinkSeconds = 0.4f;

// The blink: the bar's flash image fades from full to clear over the state.
class BlinkFade : public StateMachineBehaviourOf<BlinkFade> {
public:
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info, int) override {
        Fade(animator, info.normalizedTime);
    }
    // The last update may land short of the end, so leaving the state forces the image fully
    // clear.
    void OnStateExit(Animator& animator, const AnimatorStateInfo&, int) override { Fade(animator, 1.0f); }

private:
    // Changes the alpha only; the tint set when the bar was built stays. Alpha peaks at 0.8 and
    // falls linearly: t of 0.5 gives 0.4. The time can run past 1, and without the clamp the alpha
    // would turn negative.
    static void Fade(Animator& animator, float t) {
        Image* image = animator.GetComponent<Image>();
        if (image == nullptr) return;
        Color c = image->color();
        c.a = 0.8f * (1.0f - std::min(t, 1.0f));
        image->SetColor(c);
    }
};

// Built on the first call and shared by every bar's animator, so a change here affects them all.
std::shared_ptr<const AnimatorController> BlinkController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("StatBarBlink");
        c->AddParameter("Blink", AnimatorControllerParameterType::Trigger);
        const int idle = c->AddState("Idle");
        const int blink = c->AddState("Blink", kBlinkSeconds);
        c->AddBehaviour<BlinkFade>(blink);
        // Lets a trigger that arrives in the middle of a blink start the fade over instead of
        // waiting for it to end.
        c->AddAnyStateTransition(blink, {{AnimatorConditionMode::If, "Blink", 0.0f}}).canTransitionToSelf =
            true;
        // Has no condition: the blink returns to idle by itself when its time is up.
        c->AddTransition(blink, idle).hasExitTime = true;
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return controller;
}

// A slider that only shows a value: no handle, no presses.
Slider* DisplaySlider(std::string_view name, GameObject* parent, Vector2 anchor, Vector2 position,
                      Vector2 size, float maxValue, float value) {
    Slider* slider = UiFactory::CreateSlider(name, parent, anchor, position, size, 0.0f, maxValue, value);
    slider->interactable = false;
    // Relies on the factory putting an Image on the slider's own object; the result isn't checked.
    slider->GetComponent<Image>()->raycastTarget = false;
    // Destroyed at once rather than deferred, so the handle is already gone when the caller gets
    // the slider. A slider without that child is accepted.
    if (Transform* handle = slider->transform().Find("HandleArea"))
        Object::DestroyImmediate(handle->gameObject());
    return slider;
}

// A stat bar with a flash image over it.
StatBar* Bar(std::string_view name, GameObject* parent, Vector2 position, Color colour) {
    GameObject* bar =
        DisplaySlider(name, parent, {0.0f, 1.0f}, position, {520.0f, 36.0f}, 1.0f, 1.0f)->gameObject();
    // Added after the slider's own children, so it is drawn over the fill.
    RectTransform* flash = UiFactory::CreateStretched("Blink", bar);
    auto* flashImage = flash->gameObject()->AddComponent<Image>();
    flashImage->shape = UiShape::RoundedRectangle;
    flashImage->cornerRadius = 9.0f;
    // Starts with zero alpha: the bar's tint is in place, but nothing shows until a blink raises
    // the alpha.
    flashImage->SetColor(Color(colour.r, colour.g, colour.b, 0.0f));
    flashImage->raycastTarget = false;
    flash->gameObject()->AddComponent<Animator>()->SetController(BlinkController());
    // Set up before it wakes: the bar colours its fill then.
    bar->SetActive(false);
    auto* statBar = bar->AddComponent<StatBar>();
    statBar->DoSetColor = true;
    statBar->BarColor = colour;
    bar->SetActive(true);
    return statBar;
}

DangerIndicator* BuildDangerLine(GameObject* main) {
    Image* panel = UiFactory::CreatePanel("DangerIndicator", main, {0.5f, 1.0f}, {0.0f, -230.0f},
                                          {900.0f, 90.0f}, Color{0.55f, 0.08f, 0.08f, 0.75f});
    panel->raycastTarget = false;
    Text* line =
        UiFactory::CreateText("Message", panel->gameObject(), "", {0.5f, 0.5f}, {}, {880.0f, 80.0f}, 40);
    line->fontStyle = FontStyle::Bold;
    line->raycastTarget = false;
    // Lives on the parent, not on the panel, so hiding the panel doesn't deactivate the indicator
    // that has to show it again.
    auto* indicator = main->AddComponent<DangerIndicator>();
    indicator->Panel = panel->gameObject();
    indicator->Message = line;
    panel->gameObject()->SetActive(false);
    return indicator;
}

// The stat list only views its backing array. That array lasts as long as the table because the
// table is a namespace-scope object initialised from braces; a TabSpec filled from a temporary
// list at run time would be left dangling.
struct TabSpec {
    PanelsList panel;
    const char* label;
    std::initializer_list<StatsList> stats;
};

// Row order is the order of the tabs from left to right, and each list runs from top to bottom.
// The layout below is sized for seven tabs and at most four stats per tab.
const TabSpec kTabs[] = {
    {PanelsList::Personage,
     "Hero",
     {StatsList::Health, StatsList::HealthRegeneration, StatsList::Stamina, StatsList::StaminaRegeneration}},
    {PanelsList::MeleeWeapon, "Melee", {StatsList::MeleeWeaponDamage, StatsList::MeleeWeaponAttackSpeed}},
    {PanelsList::RangeWeapon,
     "Guns",
     {StatsList::ScatterBullets, StatsList::ExplosionDamageMult, StatsList::ExplosionForceMult}},
    {PanelsList::Fly, "Flight", {StatsList::SuperFlySpeedMult, StatsList::SuperFlySprintStaminaCost}},
    {PanelsList::Car, "Driving", {StatsList::DrivingMaxSpeed, StatsList::CarAcceleration}},
    {PanelsList::Defence,
     "Armour",
     {StatsList::BulletsDefence, StatsList::EnergyDefence, StatsList::ExplosionsDefence}},
    {PanelsList::Special,
     "Special",
     {StatsList::SpecialWeaponDamage, StatsList::SpecialWeaponStaminaCost, StatsList::SpecialStat1}},
};

// Prefers the name in the upgrade record; a stat without a record still gets a label, from its
// enum member's name.
std::string StatLabel(StatsList stat) {
    if (const StatsMas* record = UpgradeList::Shared().GetStatMas(stat)) return record->name;
    return std::string(kStatsListMembers.Name(stat));
}

void BuildUpgradePanel(GameObject* main) {
    Button* open = UiFactory::CreateButton("UpgradesButton", main, "Upgrades", {0.0f, 1.0f}, {40.0f, -150.0f},
                                           {260.0f, 80.0f}, UiStyle::panelLight);
    Image* panel = UiFactory::CreatePanel("UpgradePanel", main, {0.5f, 0.5f}, {}, {1500.0f, 860.0f});
    GameObject* panelObject = panel->gameObject();
    auto* manager = panelObject->AddComponent<UpgradeManager>();
    UpgradeList& list = UpgradeList::Shared();
    manager->LevelPerStatLevel = list.levelPerStatLevel;
    UiFactory::CreateText("Title", panelObject, "Upgrades", {0.5f, 1.0f}, {0.0f, -60.0f}, {800.0f, 80.0f},
                          UiStyle::titleSize);
    Text* points =
        UiFactory::CreateText("Points", panelObject, "", {1.0f, 1.0f}, {-300.0f, -60.0f}, {360.0f, 60.0f});
    // The player info manager keeps this callback, so it must cope with the text being gone.
    auto showPoints = [points = Ref<Text>(points)](int value) {
        if (Text* t = points.get()) t->SetText("Points: " + std::to_string(value));
    };
    // Fills the text straight away, since the event registered next reports changes only. Without
    // a manager instance the text simply keeps this first value.
    showPoints(PlayerInfoManager::UpgradePoints());
    if (PlayerInfoManager* info = PlayerInfoManager::Instance())
        info->AddOnValueChangedEvent(PlayerInfoType::UpgradePoints, showPoints);
    Button* close = UiFactory::CreateButton("Close", panelObject, UiStyle::iconClose, {1.0f, 1.0f},
                                            {-60.0f, -60.0f}, {90.0f, 90.0f}, UiStyle::panelLight);

    constexpr float kTabWidth = 196.0f;
    // Centres seven tabs: the step is 206, so x runs from -618 through 0 for the fourth to 618.
    // Adding or removing a tab means changing the 3, which is half of the count less one.
    float x = -3.0f * (kTabWidth + 10.0f);
    for (const TabSpec& tab : kTabs) {
        Button* tabButton =
            UiFactory::CreateButton(std::string("Tab") + tab.label, panelObject, tab.label, {0.5f, 1.0f},
                                    {x, -160.0f}, {kTabWidth, 70.0f}, UiStyle::panelLight);
        x += kTabWidth + 10.0f;
        Image* selected = UiFactory::CreatePanel("Selected", tabButton->gameObject(), {0.5f, 0.0f},
                                                 {0.0f, 4.0f}, {kTabWidth - 30.0f, 8.0f}, UiStyle::accent);
        // Keeps the strip from taking clicks meant for the tab button under it.
        selected->raycastTarget = false;
        RectTransform* page = UiFactory::CreateRect(std::string("Page") + tab.label, panelObject,
                                                    {0.5f, 0.5f}, {0.0f, -80.0f}, {1300.0f, 560.0f});
        // Rows sit at 210, 80, -50 and -180. The page reaches 280 either way and a row 55, so a
        // fifth row at -310 would fall outside it.
        float y = 210.0f;
        UpgradeElement* first = nullptr;
        for (StatsList stat : tab.stats) {
            RectTransform* row = UiFactory::CreateRect(kStatsListMembers.Name(stat), page->gameObject(),
                                                       {0.5f, 0.5f}, {0.0f, y}, {1300.0f, 110.0f});
            y -= 130.0f;
            UiFactory::CreateText("Name", row->gameObject(), StatLabel(stat), {0.0f, 0.5f}, {20.0f, 0.0f},
                                  {460.0f, 80.0f});
            // The bar runs from 0 to 5 and starts empty; the row's UpgradeElement receives it as
            // its progress bar.
            Slider* level = DisplaySlider("Level", row->gameObject(), {0.5f, 0.5f}, {80.0f, 0.0f},
                                          {460.0f, 36.0f}, 5.0f, 0.0f);
            Button* raise = UiFactory::CreateButton("Raise", row->gameObject(), "+", {1.0f, 0.5f},
                                                    {-80.0f, 0.0f}, {110.0f, 90.0f}, UiStyle::positive);
            auto* element = row->gameObject()->AddComponent<UpgradeElement>();
            element->panel = tab.panel;
            element->stat = stat;
            element->ButtonImage = raise->GetComponent<Image>();
            element->progressBar = level;
            raise->onClick.Add([element = Ref<UpgradeElement>(element)] {
                if (UpgradeElement* e = element.get()) e->Upgrade();
            });
            if (first == nullptr) first = element;
        }
        // Two entries share one kind, the page and the strip on its tab button, so a single
        // SwitchBackground call addresses both.
        manager->Panels.push_back({tab.label, tab.panel, page->gameObject(), nullptr});
        manager->Panels.push_back({tab.label, tab.panel, selected->gameObject(), nullptr});
        const PanelsList kind = tab.panel;
        tabButton->onClick.Add([manager = Ref<UpgradeManager>(manager), kind] {
            if (UpgradeManager* m = manager.get()) m->SwitchBackground(kind);
        });
    }
    // Has to follow the loop, because the manager's Panels list is empty before it. The first tab
    // is the one selected at the start.
    manager->SwitchBackground(kTabs[0].panel);
    // This button hangs on the main object, outside the panel, so it stays clickable while the
    // panel is hidden and can toggle it both ways.
    open->onClick.Add([panel = Ref<GameObject>(panelObject)] {
        if (GameObject* p = panel.get()) p->SetActive(!p->activeSelf());
    });
    close->onClick.Add([panel = Ref<GameObject>(panelObject)] {
        if (GameObject* p = panel.get()) p->SetActive(false);
    });
    // Hidden last, once its contents are built and the first tab is chosen; the open button
    // reveals it.
    panelObject->SetActive(false);
}

// Two rows of small buttons right of the bars, clear of the top bar's buttons and the danger line.
void BuildCheatPanel(GameObject* main) {
    RectTransform* rows =
        UiFactory::CreateRect("CheatPanel", main, {0.0f, 1.0f}, {600.0f, -30.0f}, {540.0f, 140.0f});
    // Sits on the main object and only refers to the rows, so hiding the rows leaves the manager
    // itself active.
    auto* cheats = main->AddComponent<CheatManager>();
    cheats->cheatPanel = rows->gameObject();
    struct Entry {
        const char* label;
        void (CheatManager::*action)();
    };
    const Entry entries[] = {
        {"+Exp", &CheatManager::AddExperience},   {"+Health", &CheatManager::AddHealth},
        {"Stamina", &CheatManager::ResetStamina}, {"+Money", &CheatManager::AddMoney},
        {"+Gems", &CheatManager::AddGems},        {"Next task", &CheatManager::CompleteTask}};
    // The bound must match the number of entries.
    for (int i = 0; i < 6; ++i) {
        const Entry& e = entries[i];
        // Three columns, filled row by row; the integer division picks the row. Entry 4 gets
        // column 1 and row 1, so (180, -74). With buttons of 170 by 64, that leaves gaps of 10
        // both ways.
        const Vector2 at{static_cast<float>(i % 3) * 180.0f, static_cast<float>(i / 3) * -74.0f};
        Button* button = UiFactory::CreateButton(e.label, rows->gameObject(), e.label, {0.0f, 1.0f}, at,
                                                 {170.0f, 64.0f}, UiStyle::panelLight);
        if (Text* label = button->GetComponentInChildren<Text>()) label->fontSize = 28;
        // The member pointer is copied into the callback because the entries array is a local that
        // ends with this function.
        button->onClick.Add([cheats = Ref<CheatManager>(cheats), action = e.action] {
            if (CheatManager* c = cheats.get()) (c->*action)();
        });
    }
}

}  // namespace

// The canvas must not be null. An existing "Game" child is reused, but "Main" is created anew on
// every call, so a second call on the same canvas adds a second HUD.
GameObject* BuildStatusHud(GameObject* canvas) {
    Transform* gameRoot = canvas->transform().Find("Game");
    GameObject* game = gameRoot != nullptr ? gameRoot->gameObject()
                                           : UiFactory::CreateStretched("Game", canvas)->gameObject();
    GameObject* main = UiFactory::CreateStretched("Main", game)->gameObject();

    auto* displays = main->AddComponent<PlayerStatDisplays>();
    displays->Health = Bar("HealthBar", main, {40.0f, -40.0f}, kHealth);
    displays->Stamina = Bar("StaminaBar", main, {40.0f, -90.0f}, kStamina);
    DangerIndicator* danger = BuildDangerLine(main);
    // The displays component reaches the danger line only through these two callbacks, so it needs
    // no knowledge of the indicator's type.
    displays->ActivateDanger = [danger = Ref<DangerIndicator>(danger)](std::string_view message) {
        if (DangerIndicator* d = danger.get()) d->Activate(message);
    };
    displays->DeactivateDanger = [danger = Ref<DangerIndicator>(danger)] {
        if (DangerIndicator* d = danger.get()) d->Deactivate();
    };
    BuildUpgradePanel(main);
    BuildCheatPanel(main);
    return main;
}

}  // namespace vc
