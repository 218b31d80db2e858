// The player's death and return: the respawn point and price by the cause, the dead-player event and
// its cause, the black screen and the typed message on real time, deaths while a death is handled,
// missing respawn sites and the death ragdolls by the kind of hit.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "characters/character_props_controller.h"
#include "characters/death/player_die_manager.h"
#include "characters/player/player.h"
#include "characters/player_info_manager.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "content/camera_rig.h"
#include "content/death_ui.h"
#include "content/physics_layers.h"
#include "content/player_builder.h"
#include "engine/anim/animator.h"
#include "engine/anim/panel_animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/deth_type.h"
#include "framework/flow/game_manager.h"
#include "framework/flow/menu_panel_manager.h"
#include "framework/in_game_log_manager.h"
#include "framework/pool/pool_manager.h"
#include "missions/game_event_manager.h"
#include "support/headless_world.h"
#include "weapons/flank_hit.h"
#include "world/status/base_status_npc.h"

namespace vc {
namespace {

// Looked for as a piece of the captured log, so it has to match the logged text letter for letter.
// Respawn uses it to tell whether the weapon was taken.
constexpr const char* kWeaponLostLine = "Need implement this function in weapon controlle";

// Keeps the cause of each dead-player event in the order they arrive, so a test can check the
// number of events and their order as well as the causes.
class DeathEvents : public IEvent {
public:
    std::vector<DethType> causes;
    void PlayerDeadEvent(DethType cause) override { causes.push_back(cause); }
};

// A small city with a living player, the death manager wired to its UI, and counters fed by the
// manager's own events. Tests hit the player through Kill, let time pass with Step or StepSeconds,
// then read the counters and the UI.
class ADyingPlayer : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        GameObject* ground = GameObject::Create("Ground");
        // The box is one unit high and centred half a unit down, so its top is at height zero,
        // where the sites and the player are placed. It reaches 200 units each way, beyond the
        // farthest site at 90.
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->SetSize({400.0f, 1.0f, 400.0f});
        GameObject::Create("PlayerInteractionsManager")->AddComponent<PlayerInteractionsManager>();
        GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        GameObject::Create("PlayerInfo")->AddComponent<PlayerInfoManager>();
        GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        GameObject::Create("GameEvents")->AddComponent<GameEventManager>()->Event = events;
        Canvas* canvas = UiFactory::CreateCanvas("Canvas");
        // This is the panel open before any death, so it is the one the menu has to return to once
        // the death is over.
        hudPanel = PanelOf("HudPanel", canvas->gameObject());
        menu = canvas->gameObject()->AddComponent<MenuPanelManager>();
        menu->FirstOpen = hudPanel;
        AddHudLog(*canvas->gameObject());

        // The names matter: tests find a site again by the path "City/Sites/" plus its name, to
        // move it, remove it or compare positions.
        GameObject* city = GameObject::Create("City");
        GameObject* sites = GameObject::Create("Sites", city);
        Site(sites, "HospitalSpawnPoint", kHospital);
        Site(sites, "PoliceSpawnPoint", kPolice);
        // Seen from the origin, where Kill puts the player, the ports lie 90, 60, 25 and 70 units
        // away. PortDock_2 is therefore the nearest, though it is neither first nor last in the
        // list.
        Site(sites, "Port", {0.0f, 0.0f, 90.0f});
        Site(sites, "PortDock_1", {0.0f, 0.0f, 60.0f});
        Site(sites, "PortDock_2", {25.0f, 0.0f, 0.0f});
        Site(sites, "PortDock_3", {0.0f, 0.0f, -70.0f});

        die = GameObject::Create("PlayerDieManager")->AddComponent<PlayerDieManager>();
        links = BuildDeathUi(*canvas->gameObject(), menu);
        WirePlayerDieManager(*die, *city, links);
        // The length of the message sets how long typing and erasing take, so kWholeDeath and the
        // half-typed "DO" in the paused test both depend on these four letters.
        die->DeadMessage = "DOWN";
        die->FadeSpeed = 0.1f;  // ten frames to black
        player = BuildPlayer({.position = Vector3::zero(), .yaw = 0.0f});
        BuildCameraRig({.target = &player->transform()});
        // The opacity and the log lines are copied at the moment of revival, because the screen
        // has cleared again by the time a test has waited out the whole death.
        die->PlayerResurrectEvent.Add([this](float) {
            ++resurrections;
            opacityAtRevival = Opacity();
            linesAtRevival = LogLines();
        });
        die->PlayerDiedEvent.Add([this](float) { ++deaths; });
        // Thirty frames run before a test body starts, so the scene is already going when the
        // first hit lands.
        Step(30);
    }
    void TearDown() override {
        // Both settings are static and outlive the world. Putting them back here, and not at the
        // end of a test, also covers a test that an assertion ends early while the game is paused.
        Time::SetTimeScale(1.0f);
        GameManager::ShowDebugs = false;
        HeadlessWorld::TearDown();
    }

    static Animator* PanelOf(const char* name, GameObject* parent) {
        return PanelAnimator::AddTo(*UiFactory::CreateStretched(name, parent)->gameObject());
    }
    static void Site(GameObject* sites, const char* name, Vector3 at) {
        GameObject::Create(name, sites)->transform().SetPosition(at);
    }
    void AddHudLog(GameObject& canvas) {
        GameObject* panel = UiFactory::CreateStretched("InGameLogPanel", &canvas)->gameObject();
        Text* sample = UiFactory::CreateText("TextSample", panel, "", {0.5f, 0.7f}, {}, {800, 50});
        sample->gameObject()->SetActive(false);
        GameObject* host = GameObject::Create("InGameLogManager");
        // The host stays inactive until its three links are set, so the log manager is never
        // active without them.
        host->SetActive(false);
        log = host->AddComponent<InGameLogManager>();
        log->TextSample = sample;
        log->InGameLogPanel = panel;
        log->StartTextPosition =
            UiFactory::CreateRect("StartTextPosition", panel, {0.5f, 0.7f}, {}, {10, 10});
        host->SetActive(true);
    }

    // Where he stands now, exactly: the distances to the sites are then exact too.
    void Kill(DamageType type, HitEntity* killer = nullptr) {
        // He may have drifted or come back at another site since the last death. Without this line
        // the nearest port would depend on where he happened to stand.
        player->transform().SetPosition(Vector3::zero());
        player->OnHit(type, killer, 100000.0f, player->transform().position(), Vector3::up(), 0.0f);
        // A failed assertion here leaves only this helper; the calling test carries on with its
        // next line.
        ASSERT_TRUE(player->Dead);
    }
    HitEntity* Killer(Faction faction) {
        // The faction's number goes into the name, so killers of different factions can be told
        // apart in the scene.
        GameObject* body =
            GameObject::Create(std::string("Killer") + std::to_string(static_cast<int>(faction)));
        body->transform().SetPosition({5.0f, 0.0f, 5.0f});
        auto* entity = body->AddComponent<HitEntity>();
        entity->Faction = faction;
        return entity;
    }
    float Opacity() const { return links.BlackScreen->color().a; }
    // Waiting lines come first, then those on display. Reading both means a line counts even if it
    // has not had its turn on the HUD yet.
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        for (const auto& line : log->queued()) lines.push_back(line->text());
        for (const auto& line : log->shown()) lines.push_back(line->text());
        return lines;
    }
    // The routine with "DOWN" and the default waits is over well within this.
    static constexpr float kWholeDeath = 6.5f;
    // The hospital and the police point are each 50 units from the origin and 100 from each other,
    // so a player at the wrong site, or still where he died, is far outside the tolerances used in
    // the checks.
    static constexpr Vector3 kHospital{40.0f, 0.0f, -30.0f};
    static constexpr Vector3 kPolice{-40.0f, 0.0f, 30.0f};

    std::shared_ptr<DeathEvents> events = std::make_shared<DeathEvents>();
    MenuPanelManager* menu = nullptr;
    Animator* hudPanel = nullptr;
    InGameLogManager* log = nullptr;
    UILinks links;
    PlayerDieManager* die = nullptr;
    Player* player = nullptr;
    int resurrections = 0;
    int deaths = 0;
    // No opacity is negative, so a revival that never came cannot be mistaken for a clear or a
    // black screen.
    float opacityAtRevival = -1.0f;
    std::vector<std::string> linesAtRevival;
};

// One death and the whole return: where, for how much, with or without the weapon, and the cause.
struct RespawnCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique within the suite.
    std::string name;
    DamageType hit;
    Faction killer;  // NoneFaction: no one
    int money;
    bool transformer = false;
    bool inCar = false;
    // Moves the first dock to 25 units from the body, the same distance as the second, to test how
    // a tie is settled.
    bool equalPorts = false;
    const char* point = "HospitalSpawnPoint";
    int moneyAfter = 0;
    const char* hudLine = "";  // empty: no line
    bool weaponLost = false;
    DethType cause = DethType::None;
};

// The test framework finds this overload by argument lookup and prints the name for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const RespawnCase& c, std::ostream* os) {
    *os << c.name;
}

class Respawn : public ADyingPlayer, public ::testing::WithParamInterface<RespawnCase> {};

TEST_P(Respawn, ComesBackWhereTheCauseSaysAndPaysWhatHeCan) {
    const RespawnCase& c = GetParam();
    // Set before the hit, because the price is taken from this balance during the return.
    PlayerInfoManager::SetMoney(c.money);
    player->IsTransformer = c.transformer;
    if (c.equalPorts) {
        // As near as the second dock: the one listed first.
        GameObject::Find("City/Sites/PortDock_1")->transform().SetPosition({0.0f, 0.0f, 25.0f});
    }
    GameManager::ShowDebugs = true;
    LogCapture capture;
    // Has to be set before the hit. The check at the end expects the manager to have cleared it,
    // so that a later death is not taken for a car accident too.
    die->dieInCar = c.inCar;
    Kill(c.hit, c.killer == Faction::NoneFaction ? nullptr : Killer(c.killer));
    StepSeconds(kWholeDeath);

    // The position, money and event checks below mean little unless he came back exactly once, so
    // these two stop the test.
    ASSERT_FALSE(player->Dead);
    ASSERT_EQ(resurrections, 1);
    const Transform& expected = GameObject::Find(std::string("City/Sites/") + c.point)->transform();
    EXPECT_LT(Vector3::Distance(player->transform().position(), expected.position()), 0.5f);
    EXPECT_EQ(PlayerInfoManager::Money(), c.moneyAfter);
    // The default of -1 stands for a key that was never written. A case that ends with no money
    // still has to find a stored 0, which shows that the new balance was saved and not just held
    // in memory.
    EXPECT_EQ(PlayerPrefs::GetInt("Money", -1), c.moneyAfter);
    const std::vector<std::string> noLine;
    // The whole list is compared: a case without a line expects an empty log, and a case with one
    // expects that line and no other.
    EXPECT_EQ(linesAtRevival, *c.hudLine == '\0' ? noLine : std::vector<std::string>{c.hudLine});
    EXPECT_EQ(capture.Contains(kWeaponLostLine), c.weaponLost);
    // Comparing with a list of one also catches an event sent twice or not at all.
    EXPECT_EQ(events->causes, std::vector<DethType>{c.cause});
    EXPECT_FALSE(die->dieInCar);
    EXPECT_FALSE(die->DeadEventTriggered());
}

// A field left out of a case keeps its default: the hospital, no money left, no line, weapon kept.
// The numbers pin the prices: at the wheel 600 drops to 100 with "-500$", the police point takes
// all 1000, and the drowned player with 300 keeps it and sees no line. The weapon goes in the
// drowning and police cases only. The car case uses an explosion on purpose, to show that dieInCar
// outweighs the kind of hit.
INSTANTIATE_TEST_SUITE_P(
    Causes, Respawn,
    ::testing::Values(RespawnCase{.name = "DrownedWithTooLittleMoneyAtTheNearestPortForFree",
                                  .hit = DamageType::Water,
                                  .killer = Faction::NoneFaction,
                                  .money = 300,
                                  .point = "PortDock_2",
                                  .moneyAfter = 300,
                                  .weaponLost = true,
                                  .cause = DethType::Drowing},
                      RespawnCase{.name = "DrownedBetweenTwoEqualPortsAtTheFirst",
                                  .hit = DamageType::Water,
                                  .killer = Faction::NoneFaction,
                                  .money = 0,
                                  .equalPorts = true,
                                  .point = "PortDock_1",
                                  .weaponLost = true,
                                  .cause = DethType::Drowing},
                      RespawnCase{.name = "ShotByThePoliceAtThePolicePointPaysAll",
                                  .hit = DamageType::Bullet,
                                  .killer = Faction::Police,
                                  .money = 1000,
                                  .point = "PoliceSpawnPoint",
                                  .moneyAfter = 0,
                                  .hudLine = "-1000$",
                                  .weaponLost = true,
                                  .cause = DethType::Shooting},
                      RespawnCase{.name = "BeatenByAGangAtTheHospitalPaysAll",
                                  .hit = DamageType::MeleeHit,
                                  .killer = Faction::Gang,
                                  .money = 500,
                                  .moneyAfter = 0,
                                  .hudLine = "-500$",
                                  .cause = DethType::None},
                      RespawnCase{.name = "ATransformerComesBackForFree",
                                  .hit = DamageType::Bullet,
                                  .killer = Faction::Gang,
                                  .money = 800,
                                  .transformer = true,
                                  .moneyAfter = 800,
                                  .cause = DethType::Shooting},
                      RespawnCase{.name = "AtTheWheelIsACarAccidentWhateverTheHit",
                                  .hit = DamageType::Explosion,
                                  .killer = Faction::NoneFaction,
                                  .money = 600,
                                  .inCar = true,
                                  .moneyAfter = 100,
                                  .hudLine = "-500$",
                                  .cause = DethType::CarAccident},
                      RespawnCase{.name = "ABlastIsAnExplosion",
                                  .hit = DamageType::Explosion,
                                  .killer = Faction::NoneFaction,
                                  .money = 0,
                                  .cause = DethType::Explosion},
                      RespawnCase{.name = "AHardLandingIsAFall",
                                  .hit = DamageType::Collision,
                                  .killer = Faction::NoneFaction,
                                  .money = 0,
                                  .cause = DethType::Falling}),
    [](const auto& info) { return info.param.name; });

TEST_F(ADyingPlayer, TheScreenIsBlackForTheRevivalAndTheHudComesBack) {
    LogCapture capture;
    Kill(DamageType::Bullet);
    EXPECT_TRUE(capture.Contains("PlayerDieHere"));
    EXPECT_EQ(resurrections, 0) << "not inside the death call";
    // Checked with no frame in between, so the switch from the HUD to the dead panel has to happen
    // within the death call itself.
    EXPECT_EQ(menu->GetCurrentPanel(), links.DeadPanel.get());
    EXPECT_FALSE(hudPanel->gameObject()->activeSelf());
    Step();
    EXPECT_NEAR(Opacity(), 0.1f, 1e-4f) << "one step a frame";
    // Leaves ample time for the nine fade steps still missing after the first.
    StepSeconds(0.5f);
    EXPECT_EQ(resurrections, 1);
    EXPECT_FLOAT_EQ(opacityAtRevival, death_ui::kBlackScreenLevel);
    StepSeconds(kWholeDeath);
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
    EXPECT_EQ(links.DeadMessageText->text(), "");
    EXPECT_EQ(menu->GetCurrentPanel(), hudPanel);
    EXPECT_TRUE(hudPanel->gameObject()->activeSelf());
    EXPECT_FALSE(links.DeadPanel->gameObject()->activeSelf());
}

struct FadeCase {
    std::string name;
    float fadeSpeed;
    float level;
    // Level divided by speed, and at least one frame: 1.0 at 0.1 a frame takes 10, 0.5 at 0.25
    // takes 2. A speed of zero or below, or a level of zero, takes the single frame.
    int framesToBlack;
};

void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << c.name;
}

class Fade : public ADyingPlayer, public ::testing::WithParamInterface<FadeCase> {};

// Never inside the death call, never before the screen is black.
TEST_P(Fade, TheRevivalWaitsForTheBlackLevel) {
    const FadeCase& c = GetParam();
    // Replaces the values from SetUp before the hit, so the fade runs on them from its first
    // frame.
    die->FadeSpeed = c.fadeSpeed;
    die->BlackScreenLevel = c.level;
    Kill(DamageType::Bullet);
    // One frame short of black. For the cases that need a single frame this steps zero frames, so
    // the check below looks at the state straight after the hit.
    Step(c.framesToBlack - 1);
    EXPECT_EQ(resurrections, 0);
    Step();
    // The level and the revival are checked after the same frame: he gets up on the very frame the
    // screen reaches its level, not one later.
    EXPECT_FLOAT_EQ(Opacity(), c.level);
    EXPECT_EQ(resurrections, 1);
    StepSeconds(kWholeDeath);
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
}

// The last three cases are the edges. A zero or negative speed must not leave the fade running
// forever, and with a level of zero he is revived without the screen ever darkening.
INSTANTIATE_TEST_SUITE_P(Speeds, Fade,
                         ::testing::Values(FadeCase{"ATenthAFrame", 0.1f, 1.0f, 10},
                                           FadeCase{"AQuarterAFrameToHalf", 0.25f, 0.5f, 2},
                                           FadeCase{"ZeroAtOnce", 0.0f, 1.0f, 1},
                                           FadeCase{"NegativeAtOnce", -0.5f, 1.0f, 1},
                                           FadeCase{"NoLevelNoFade", 0.1f, 0.0f, 1}),
                         [](const auto& info) { return info.param.name; });

// Calls the handler directly, with no hit, twice before any frame has run. The second call must
// neither announce another death nor queue another event.
TEST_F(ADyingPlayer, ASecondCallWhileADeathIsHandledDoesNothing) {
    die->OnPlayerDie();
    die->OnPlayerDie();
    StepSeconds(kWholeDeath);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(events->causes.size(), 1u);
}

// The message runs on real time: a paused game still sees it typed, erased and the next death
// accepted, while the event waits on game time.
TEST_F(ADyingPlayer, TheMessageIsTypedWhileTheGameIsPaused) {
    Kill(DamageType::Bullet);
    // Stops game time right after the hit, so whatever still moves on below runs on real time.
    Time::SetTimeScale(0.0f);
    StepSeconds(0.5f);
    EXPECT_EQ(resurrections, 1);
    // Half a second in, two of the four letters stand on the screen.
    EXPECT_EQ(links.DeadMessageText->text(), "DO");
    StepSeconds(2.0f);
    // After 2.5 seconds of pause the manager is ready for another death, although the event for
    // this one has not been sent yet.
    EXPECT_FALSE(die->DeadEventTriggered());
    StepSeconds(3.0f);
    // Now 5.5 real seconds have passed without any game time, and still no event has come.
    EXPECT_TRUE(events->causes.empty());
    Time::SetTimeScale(1.0f);
    // With game time running again, this is enough for the event's own wait to end, and it arrives
    // once.
    StepSeconds(3.5f);
    EXPECT_EQ(events->causes.size(), 1u);
}

TEST_F(ADyingPlayer, TheMessageIsTypedAndErasedByWholeCharacters) {
    // The literal is split because B is also a hex digit: written in one piece, the escape would
    // go on and read \x80B as one value.
    die->DeadMessage =
        "\xC3\x80"
        "B";  // a letter of two bytes, then one of one
    // Starts with the empty text, so the loop adds an entry only when the text changes.
    std::vector<std::string> shown{""};
    Kill(DamageType::Bullet);
    for (int frame = 0; frame < 360; ++frame) {
        Step();
        // Sampling after every frame would catch a lone \xC3, half of the first letter, as an
        // extra entry, and the comparison below would fail.
        if (links.DeadMessageText->text() != shown.back()) shown.push_back(links.DeadMessageText->text());
    }
    // Typed one letter at a time and erased the same way: empty, first letter, both, first letter,
    // empty.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "\xC3\x80",
                                               "\xC3\x80"
                                               "B",
                                               "\xC3\x80", ""}));
}

TEST_F(ADyingPlayer, ADeathWhileTheMessageRunsIsHandledOnceItIsErased) {
    // Gives the first death a cause of its own. The events must then read CarAccident and Drowing,
    // which shows that the second hit does not change the first cause and that the flag does not
    // carry over to the second death.
    die->dieInCar = true;
    Kill(DamageType::Bullet);
    StepSeconds(0.5f);
    ASSERT_EQ(resurrections, 1);
    // He is alive again by now and can be hit, but the first message is still on its way.
    const std::string typed = links.DeadMessageText->text();
    Kill(DamageType::Water);
    EXPECT_EQ(deaths, 1) << "ignored while the message runs";
    Step();
    EXPECT_EQ(links.DeadMessageText->text(), typed) << "the message goes on";
    // Time for two deaths in a row: the rest of the first, then the second from fade to event.
    StepSeconds(kWholeDeath * 2.0f);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(resurrections, 2);
    EXPECT_FALSE(player->Dead);
    EXPECT_EQ(events->causes, (std::vector<DethType>{DethType::CarAccident, DethType::Drowing}));
    EXPECT_EQ(menu->GetCurrentPanel(), hudPanel) << "the panel from before the first death";
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
}

// Around where he died, not around where he comes back.
TEST_F(ADyingPlayer, TheEnemiesAroundTheBodyGoBackToTheirPools) {
    auto* pool = PoolManager::Instance();
    GameObject* npcTemplate = GameObject::CreateTemplate("Pedestrian");
    npcTemplate->AddComponent<BaseStatusNPC>();
    // This one is about 141 units from the body and 191 from the hospital; the other is about 180
    // from the body and 130 from the hospital. A search around the hospital instead of the body
    // would put away the wrong one, so the two checks at the end would both fail.
    GameObject* nearBody = pool->GetFromPool(npcTemplate, Vector3(-100.0f, 0.0f, 100.0f));
    GameObject* nearHospital = pool->GetFromPool(npcTemplate, Vector3(150.0f, 0.0f, -100.0f));
    nearBody->GetComponent<BaseStatusNPC>()->Initialization(true);
    nearHospital->GetComponent<BaseStatusNPC>()->Initialization(true);
    Kill(DamageType::Bullet);
    StepSeconds(kWholeDeath);
    EXPECT_FALSE(nearBody->activeSelf());
    EXPECT_TRUE(nearHospital->activeSelf());
}

// With no HUD panel to go back to the dead panel just shuts, and opens again for the next death.
TEST_F(ADyingPlayer, WithoutAPanelBeforeTheDeadPanelShutsAndOpensAgain) {
    // A menu that was never given a first panel, so there is nothing to return to when the death
    // is over.
    die->Links.MenuManager = GameObject::Create("BareMenu")->AddComponent<MenuPanelManager>();
    Animator* panel = links.DeadPanel.get();
    // The second round shows that shutting the panel after the first death leaves it able to open
    // again.
    for (int death = 1; death <= 2; ++death) {
        Kill(DamageType::Bullet);
        Step();
        EXPECT_TRUE(panel->gameObject()->activeSelf()) << "death " << death;
        // The animator's flag is checked besides the active object, since a panel can be active
        // and yet not be told to open.
        EXPECT_TRUE(panel->GetBool(MenuPanelManager::AnimKey)) << "death " << death;
        StepSeconds(kWholeDeath);
        EXPECT_FALSE(panel->gameObject()->activeSelf()) << "death " << death;
    }
}

// Death hides the vehicle buttons and lets go of a ride prop at once; at the end a takedown cut short
// shows the player's model again and hides its button and prompt.
TEST_F(ADyingPlayer, TheButtonsHideTheRidePropIsLetGoAndACutTakedownIsPutBack) {
    auto* interactions = PlayerInteractionsManager::Instance();
    interactions->GetInVehicleButton = GameObject::Create("GetIn");
    interactions->GetOutVehicleButton = GameObject::Create("GetOut");
    auto* props = GameObject::Create("Props")->AddComponent<CharacterPropsController>();
    props->isSkating = true;
    auto* flank = GameObject::Create("FlankHit")->AddComponent<FlankHit>();
    flank->RootModel = GameObject::Create("HiddenModel");
    flank->Flank_Btn = GameObject::Create("FlankButton");
    flank->StealthAction = GameObject::Create("StealthPrompt");
    // Model hidden, button and prompt showing: the state of a takedown broken off halfway.
    flank->RootModel->SetActive(false);
    Kill(DamageType::Bullet);
    // No frame has passed since the hit, so the buttons and the ride prop have to be dealt with
    // inside the death call.
    EXPECT_FALSE(interactions->GetInVehicleButton->activeSelf());
    EXPECT_FALSE(interactions->GetOutVehicleButton->activeSelf());
    EXPECT_FALSE(props->isSkating);
    // The takedown is looked at only after the whole routine, since it is put back at its end.
    StepSeconds(kWholeDeath);
    EXPECT_TRUE(flank->RootModel->activeSelf());
    EXPECT_FALSE(flank->Flank_Btn->activeSelf());
    EXPECT_FALSE(flank->StealthAction->activeSelf());
}

// Sites the scene lacks: the hospital stands in, else the player gets up where he lies.
struct MissingSiteCase {
    std::string name;
    // Names under City/Sites that are taken out before the hit.
    std::vector<const char*> removed;
    DamageType hit;
    Faction killer;
    // True if the hospital has to take the place of the removed site, false if he should rise
    // where he fell.
    bool atHospital;
};

void PrintTo(const MissingSiteCase& c, std::ostream* os) {
    *os << c.name;
}

class MissingSite : public ADyingPlayer, public ::testing::WithParamInterface<MissingSiteCase> {};

TEST_P(MissingSite, SendsThePlayerToTheHospitalOrLeavesHimWhereHeLies) {
    const MissingSiteCase& c = GetParam();
    for (const char* site : c.removed) {
        // The manager was already wired to the city in SetUp, so it has to cope with a site that
        // disappears after that.
        Object::DestroyImmediate(GameObject::Find(std::string("City/Sites/") + site));
    }
    // Taken before Kill moves him to the origin. He has not left his starting spot, and the
    // tolerance of one unit below covers the small difference.
    const Vector3 lies = player->transform().position();
    LogCapture capture;
    Kill(c.hit, c.killer == Faction::NoneFaction ? nullptr : Killer(c.killer));
    // A second is enough for the fade and the revival; the message and the event play no part
    // here.
    StepSeconds(1.0f);
    ASSERT_EQ(resurrections, 1);
    const Vector3 expected = c.atHospital ? kHospital : lies;
    EXPECT_LT(Vector3::Distance(player->transform().position(), expected), 1.0f);
    // Only the start of the warning is matched, so one check serves whichever site is missing.
    EXPECT_TRUE(capture.Contains("PlayerDieManager: no "));
}

// The drowning case removes all four ports, so that no other port can take the place of the
// nearest. Without the hospital there is nothing further to fall back on, and he stays where he
// lies.
INSTANTIATE_TEST_SUITE_P(
    Sites, MissingSite,
    ::testing::Values(
        MissingSiteCase{"NoPolicePoint", {"PoliceSpawnPoint"}, DamageType::Bullet, Faction::Police, true},
        MissingSiteCase{"NoPorts",
                        {"Port", "PortDock_1", "PortDock_2", "PortDock_3"},
                        DamageType::Water,
                        Faction::NoneFaction,
                        true},
        MissingSiteCase{"NoHospital", {"HospitalSpawnPoint"}, DamageType::MeleeHit, Faction::Gang, false}),
    [](const auto& info) { return info.param.name; });

// Picking a ragdoll needs only the manager and its list, so this suite runs in the bare world
// without player, city or UI.
class DeathRagdolls : public HeadlessWorld {};

TEST_F(DeathRagdolls, TheFirstChangerOfTheKindWithRagdollsGivesOne) {
    GameObject* blast = GameObject::CreateTemplate("Blast");
    GameObject* soaked = GameObject::CreateTemplate("Soaked");
    auto* die = GameObject::Create("PlayerDieManager")->AddComponent<PlayerDieManager>();
    // The first Explosion entry is empty on purpose: the search has to pass over it and go on to
    // the entry that holds blast. Nothing is listed for Bullet, so that lookup gives null.
    die->RagdolChangers = {
        {DamageType::Water, {soaked}}, {DamageType::Explosion, {}}, {DamageType::Explosion, {blast}}};
    EXPECT_EQ(die->GetSpecificRagdoll(DamageType::Explosion), blast);
    EXPECT_EQ(die->GetSpecificRagdoll(DamageType::Water), soaked);
    EXPECT_EQ(die->GetSpecificRagdoll(DamageType::Bullet), nullptr);
}

}  // namespace
}  // namespace vc
