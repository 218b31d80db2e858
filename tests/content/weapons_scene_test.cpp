// The game scene's weapons: the player's slots and starting loadout (granted once, then the saved
// loadout decides), the shared stores' starting rounds, the flash and effects, the aiming service on
// the HUD's crosshair, the target crates that show every hit, the held trigger's cadence through
// the shooting state, and the "weapons" trace line.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "characters/damage/hit_entity.h"
#include "characters/player/player.h"
#include "content/city/city_generator.h"
#include "content/city/city_layout.h"
#include "content/physics_layers.h"
#include "content/player_builder.h"
#include "content/scene_registry.h"
#include "content/weapons_builder.h"
#include "engine/anim/animator.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input.h"
#include "engine/render/light.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/text_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/save/base_profile.h"
#include "services/helpfull_ads_manager.h"
#include "shop_ui/game_item.h"
#include "shop_ui/game_item_ammo.h"
#include "shop_ui/game_item_weapon.h"
#include "shop_ui/items_manager.h"
#include "shop_ui/loadout.h"
#include "shop_ui/player_store_profile.h"
#include "shop_ui/shop_manager.h"
#include "support/headless_world.h"
#include "weapons/ammo_manager.h"
#include "weapons/fists.h"
#include "weapons/joint_ammo_container.h"
#include "weapons/ranged_weapon.h"
#include "weapons/target_manager.h"
#include "weapons/trace_sfx.h"
#include "weapons/weapon_controller.h"
#include "weapons/weapon_manager.h"
#include "weapons/weapon_trace.h"
#include "world/factions/factions_manager.h"

namespace vc {
namespace {

// Holds the steps these tests share. A test first sets up whatever the start should find, such as
// an input script, and then calls Load, which runs the real "Game" scene and fills player and
// weapons. Both pointers are borrowed from the loaded scene, so a test that loads it a second time
// must fetch them again.
class WeaponsScene : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // Done here and again in TearDown, so what the shop has loaded in one test does not decide
        // the grants in the next.
        ShopManager::ForgetLoaded();
        RegisterScenes();
    }
    void TearDown() override {
        // TearDown runs even when an ASSERT_ ends the test body early, so a held "Fire" from a
        // script cannot reach the next test.
        ScriptedInput::Stop();
        ShopManager::ForgetLoaded();
        HeadlessWorld::TearDown();
    }
    // Has to return void, because the ASSERT_ macros leave the enclosing function with a plain
    // return.
    void Load() {
        SceneManager::LoadScene("Game");
        Step(60);
        player = Player::active();
        ASSERT_NE(player, nullptr);
        weapons = player->WeaponController();
        ASSERT_NE(weapons, nullptr);
    }
    // Gives null both for a slot the set does not contain and for a slot with no weapon in it.
    // Callers can pass the result straight to dynamic_cast, which keeps null as null, and check
    // once. The weapon stays owned by the scene.
    Weapon* InSlot(int slot) const {
        return weapons->WeaponSet.Contains(slot)
                   ? weapons->WeaponSet.Slots[static_cast<std::size_t>(slot)].WeaponInstance.get()
                   : nullptr;
    }
    // Finds the crates by the start of their object names: rfind with position 0 matches only at
    // the first character. The order is the one FindObjectsOfType gives, so no test may take an
    // index here as a place in the street.
    static std::vector<HitEntity*> Crates() {
        std::vector<HitEntity*> crates;
        for (HitEntity* entity : Object::FindObjectsOfType<HitEntity>())
            if (entity->gameObject()->name().rfind("TargetCrate", 0) == 0) crates.push_back(entity);
        return crates;
    }

    Player* player = nullptr;
    WeaponController* weapons = nullptr;
};

TEST_F(WeaponsScene, AFirstStartPutsTheThreeGunsIntoSlotsTwoToFourWithTheFistsInHand) {
    Load();
    const WeaponSet& set = weapons->WeaponSet;
    ASSERT_EQ(set.Slots.size(), 7u);
    // Indexed by slot number. Main stands twice, at 3 and 4, so a slot type alone does not tell
    // which slot a gun is in.
    const WeaponSlotTypes kinds[] = {
        WeaponSlotTypes::None, WeaponSlotTypes::Melee, WeaponSlotTypes::Additional, WeaponSlotTypes::Main,
        WeaponSlotTypes::Main, WeaponSlotTypes::Heavy, WeaponSlotTypes::Universal};
    for (std::size_t i = 0; i < set.Slots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(set.Slots[i].WeaponSlotType, kinds[i]);
        EXPECT_NE(set.Slots[i].Placeholder.get(), nullptr);
    }
    ASSERT_NE(weapons->CurrentWeapon(), nullptr);
    EXPECT_EQ(weapons->CurrentWeapon()->gameObject()->name(), "Fists");
    // Together with the guns in 2 to 4 this covers slots 1 to 6, so a grant that lands in the
    // wrong slot fails here as well.
    for (int slot : {1, 5, 6}) EXPECT_TRUE(set.SlotIsEmpty(slot)) << slot;

    // What one granted gun must look like. The cartridge value is its full capacity, and the
    // pistol's 12 is also what the countdown in the trigger test starts from.
    struct Gun {
        int slot;
        int id;
        WeaponNameList identity;
        AmmoTypes ammo;
        int cartridge;
    };
    const Gun guns[] = {{2, WeaponItemIds::Glock, WeaponNameList::Glock, AmmoTypes::mm9, 12},
                        {3, WeaponItemIds::Ak74, WeaponNameList::Ak74, AmmoTypes::mm762, 30},
                        {4, WeaponItemIds::Shotgun, WeaponNameList::Shotgun, AmmoTypes::cal12, 6}};
    const Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    for (const Gun& g : guns) {
        SCOPED_TRACE(g.slot);
        // An empty slot and a weapon that is not ranged both end as null, so the one assertion
        // below catches either.
        auto* gun = dynamic_cast<RangedWeapon*>(InSlot(g.slot));
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->WeaponNameInList, g.identity);
        EXPECT_EQ(gun->AmmoType, g.ammo);
        EXPECT_EQ(gun->AmmoCartridgeCapacity, g.cartridge);
        EXPECT_FALSE(gun->gameObject()->activeSelf()) << "hidden until chosen";
        EXPECT_NE(gun->Muzzle.get(), nullptr);
        // Compares types and not indices: the rifle in slot 3 and the shotgun in slot 4 must both
        // resolve to Main.
        EXPECT_EQ(WeaponController::GetTargetSlot(gun),
                  set.Slots[static_cast<std::size_t>(g.slot)].WeaponSlotType);
        // The gun in the slot is not enough. The loadout must name the same item under that slot's
        // key, and the shop must count it as bought.
        EXPECT_EQ(loadout.WeaponId(Loadout::KeyFromWeaponSlot(g.slot)), g.id);
        EXPECT_TRUE(ShopManager::BoughtAlredy(ItemsManager::Instance()->GetItem(g.id)));
    }
    // The loadout was saved, not only set.
    const std::string saved =
        PlayerPrefs::GetString(std::string(BaseProfile::SerializationPrefix) + "Loadout", "");
    // Searches the saved text for the key names only. The ids behind them were checked above on
    // the loadout in memory.
    for (const char* key : {"WeaponSlot2", "WeaponSlot3", "WeaponSlot4"})
        EXPECT_NE(saved.find(key), std::string::npos) << saved;
}

TEST_F(WeaponsScene, TheCatalogueHasUniqueIdsWithEachCategoryFirstAndAStoreForEveryRound) {
    Load();
    ItemsManager* items = ItemsManager::Instance();
    ASSERT_NE(items, nullptr);
    std::set<int> ids;
    // Carries whether the item visited last was a category, so after the loop it describes the
    // final child of the catalogue.
    bool division = false;
    int divisions = 0;
    for (int i = 0; i < items->transform().childCount(); ++i) {
        const auto* item = items->transform().GetChild(i)->gameObject()->GetComponent<GameItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item->ID, 0);
        // insert reports false in second when the id is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(ids.insert(item->ID).second) << "a second item " << item->ID;
        if (i == 0) {
            EXPECT_TRUE(item->isDivision) << "a category opens the catalogue";
        }
        divisions += item->isDivision ? 1 : 0;
        division = item->isDivision;
    }
    EXPECT_FALSE(division) << "a category closes the catalogue";
    // Also guards the check above it: a catalogue without children would leave division false, but
    // could not reach two categories.
    EXPECT_EQ(divisions, 2);

    // One kind of ammunition: stack is the PerStackAmount of its shop item, starting the count a
    // first start grants. The grants are whole stacks: 60 is two of 30, 90 is three of 30 and 24
    // is three of 8.
    struct Round {
        AmmoTypes type;
        int id;
        int stack;
        int starting;
    };
    for (const Round& r : {Round{AmmoTypes::mm9, WeaponItemIds::Mm9, 30, 60},
                           Round{AmmoTypes::mm762, WeaponItemIds::Mm762, 30, 90},
                           Round{AmmoTypes::cal12, WeaponItemIds::Cal12, 8, 24}}) {
        SCOPED_TRACE(r.id);
        JointAmmoContainer* store = AmmoManager::Instance()->GetContainer(r.type);
        ASSERT_NE(store, nullptr);
        ASSERT_NE(store->GameItemAmmo.get(), nullptr);
        EXPECT_EQ(store->GameItemAmmo->ID, r.id);
        EXPECT_EQ(store->GameItemAmmo->ShopVariables.PerStackAmount, r.stack);
        EXPECT_EQ(store->AmmoCount(), r.starting);
        // The live container and the shop's value are two views of one count and must agree.
        EXPECT_EQ(ShopManager::GetBIValue(r.id, false), r.starting);
        // This key is the bare item id as decimal text, without the prefix the saved loadout is
        // stored under.
        EXPECT_EQ(PlayerPrefs::GetInt(std::to_string(r.id), 0), 1);
    }
}

TEST_F(WeaponsScene, ARestartKeepsTheSavedLoadoutAndCountsAndGrantsNothingAgain) {
    Load();
    // Slot 3 emptied and slot 2 holding an item the catalogue has not got, then the rounds spent.
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    // Two different ways to an empty slot: 999 is an id with no item behind it, while 0 means no
    // weapon. Neither may crash the start or bring the granted gun back.
    loadout.SetWeapon(Loadout::KeyFromWeaponSlot(2), 999);
    loadout.SetWeapon(Loadout::KeyFromWeaponSlot(3), 0);
    // Has to come before the second LoadScene, as the new start is meant to read these changes.
    PlayerStoreProfile::SaveLoadout();
    // 12 is far from the granted 60, so a second grant would show whether it replaced the count or
    // added to it (72).
    ShopManager::SetBIValue(WeaponItemIds::Mm9, 12);

    SceneManager::LoadScene("Game");
    Step(60);
    player = Player::active();
    ASSERT_NE(player, nullptr);
    weapons = player->WeaponController();
    ASSERT_NE(weapons, nullptr);
    EXPECT_TRUE(weapons->WeaponSet.SlotIsEmpty(2));
    EXPECT_TRUE(weapons->WeaponSet.SlotIsEmpty(3));
    // The untouched slot proves the loadout was really applied. Without it, a start that equipped
    // nothing would pass the two checks above.
    auto* shotgun = dynamic_cast<RangedWeapon*>(InSlot(4));
    ASSERT_NE(shotgun, nullptr);
    EXPECT_EQ(shotgun->WeaponNameInList, WeaponNameList::Shotgun);
    EXPECT_EQ(AmmoManager::Instance()->GetContainer(AmmoTypes::mm9)->AmmoCount(), 12);
    EXPECT_EQ(ShopManager::GetBIValue(WeaponItemIds::Mm9, false), 12);
}

TEST_F(WeaponsScene, TheFlashIsAWarmShortPointLightDarkUntilAShot) {
    Load();
    WeaponManager* manager = WeaponManager::Instance;
    ASSERT_NE(manager, nullptr);
    Light* flash = manager->FlashLight.get();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->type, LightType::Point);
    // Nothing has fired since the load, so any brightness here would be a flash left burning.
    EXPECT_EQ(flash->intensity, 0.0f);
    EXPECT_GT(flash->range, 5.0f);
    EXPECT_LT(flash->range, 12.0f);
    EXPECT_GT(flash->color.r, flash->color.b) << "warm";
    // The flash must not be taken for the scene's sun, which is looked up separately.
    EXPECT_NE(Light::sun(), flash);
    for (GunSFX* effect :
         {manager->GunShotSfx.get(), manager->LaserShotSfx.get(), manager->AlternativeLaserShotSfx.get()}) {
        ASSERT_NE(effect, nullptr);
        EXPECT_FALSE(effect->emmiters.empty());
    }
    ASSERT_NE(TraceSFX::Instance.get(), nullptr);
    EXPECT_FALSE(TraceSFX::Instance->emmiters.empty());
    EXPECT_NE(HelpfullAdsManager::Instance(), nullptr);
}

// What the shots may hit: characters, the city and the vehicles, never the sensors or the water.
TEST_F(WeaponsScene, TheAimingServiceWatchesTheHudCrosshairAndShootsWhatTheCratesAreOn) {
    Load();
    TargetManager* targets = TargetManager::Instance;
    ASSERT_NE(targets, nullptr);
    EXPECT_NE(targets->CrosshairImage.get(), nullptr);
    EXPECT_NE(targets->CrosshairStart.get(), nullptr);
    // Both masks get the same checks, so the crosshair cannot react to a layer the bullets ignore,
    // or the reverse, among those listed.
    for (int mask : {targets->ShootingLayerMask, targets->AimingLayerMask}) {
        // A mask has one bit per layer, so 1 << layer picks the bit to test. These must be set,
        // and the sensor and water group below must be clear.
        for (int layer : {Layers::Character, Layers::Default, Layers::SimpleStaticObject, Layers::BigDynamic})
            EXPECT_NE(mask & (1 << layer), 0) << layer;
        for (int layer : {Layers::IgnoreRaycast, Layers::Water, Layers::UI, Layers::CollisionSensor})
            EXPECT_EQ(mask & (1 << layer), 0) << layer;
    }
    const std::vector<HitEntity*> crates = Crates();
    ASSERT_EQ(crates.size(), 3u);
    const Vector3 start = player->transform().position();
    for (HitEntity* crate : crates) {
        EXPECT_NE(targets->ShootingLayerMask & (1 << crate->gameObject()->layer()), 0);
        EXPECT_EQ(crate->HitEffect, HitEffectType::Sparks);
        // Any relation except Friendly passes.
        EXPECT_NE(FactionsManager::RelationsBetween(player->Faction, crate->Faction), Relations::Friendly);
        const float d = Vector3::Distance(crate->transform().position(), start);
        // Near enough to shoot from the start, yet not on top of the player. Distances are taken
        // from where the player stands after the load.
        EXPECT_GT(d, 3.0f);
        EXPECT_LT(d, 12.0f);
    }
}

// Near the crate ahead, every pellet, bullet or round of damage shows, and the crate never breaks.
TEST_F(WeaponsScene, ACrateTakesItsHealthBackAndKeepsShowingHits) {
    Load();
    const std::vector<HitEntity*> crates = Crates();
    ASSERT_FALSE(crates.empty());
    HitEntity* crate = crates.front();
    // 40 hits of 25 make 1000 damage in all, dealt without a frame between them, so the health has
    // to come back as part of taking the hit and not over time.
    for (int i = 0; i < 40; ++i)
        crate->OnHit(DamageType::Bullet, player, 25.0f, crate->transform().position(), Vector3::forward(),
                     0.0f);
    EXPECT_FALSE(crate->IsDead());
    EXPECT_GE(crate->Health.Current, 0.5f * crate->Health.Max);
}

// The pistol chosen and the trigger held on the crate straight ahead: a shot every attack delay,
// each one hit, the cartridge and the reserve counting down.
TEST_F(WeaponsScene, HoldingTheTriggerWithThePistolHitsTheCrateAheadOncePerAttackDelay) {
    // The start turned toward the crate left of the lane; the trigger held once the scene runs.
    const StreetSpot spot = CentralStreetSpot(CityGenerator::Generate());
    // atan2 turns the crate's sideways and forward offsets into an angle from the lane, which is
    // added to the street's yaw in degrees. With equal offsets the turn would be 45 degrees.
    const float across = TargetCrates::kAcross[1];
    InputScript script;
    script.start = InputScriptStart{spot.position.x, spot.position.z,
                                    spot.yaw + std::atan2(across, TargetCrates::kAhead) * Mathf::Rad2Deg};
    // The trigger is down for 1.1 seconds of script time, which is what bounds the number of shots
    // below to between four and six.
    for (const auto& [at, kind] :
         {std::pair{1.5, InputScriptEvent::Kind::Hold}, std::pair{2.6, InputScriptEvent::Kind::Release}}) {
        InputScriptEvent& e = script.events.emplace_back();
        e.at = at;
        e.kind = kind;
        e.name = "Fire";
    }
    // Played before Load because the script also carries the start position and yaw, which the
    // scene needs when it places the player.
    ScriptedInput::Play(script);
    Load();
    weapons->ChooseSlot(2);
    auto* gun = dynamic_cast<RangedWeapon*>(weapons->CurrentWeapon());
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(gun->WeaponNameInList, WeaponNameList::Glock);
    std::vector<WeaponController::ShotReport> shots;
    std::vector<float> times;
    std::vector<int> clips;
    // The clip is read inside the callback, since by the end of the run it would only show the
    // last value.
    weapons->ShotReported.Add([&](const WeaponController::ShotReport& report) {
        shots.push_back(report);
        times.push_back(static_cast<float>(Time::time()));
        clips.push_back(gun->AmmoInCartridgeCount());
    });
    StepSeconds(2.5f);
    ASSERT_GE(shots.size(), 4u);
    EXPECT_LE(shots.size(), 6u);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shots[i].weapon, gun);
        EXPECT_EQ(shots[i].fired, 1);
        EXPECT_EQ(shots[i].hits, 1) << "the crate ahead is under the crosshair";
        // The report comes after the round has left the cartridge: from 12, the first shot shows
        // 11, the second 10 and so on.
        EXPECT_EQ(clips[i], 11 - static_cast<int>(i));
        if (i > 0) {
            // Shots can only fall on frames, so the gap may be off by up to one and a half frames
            // at 60 a second, or 0.025 seconds.
            EXPECT_NEAR(times[i] - times[i - 1], gun->AttackDelay, 1.5f / 60.0f);
        }
    }
    // AmmoCount includes the cartridge, so the difference is the reserve: 60 granted less the 12
    // loaded. At most six shots never empty the cartridge, so no reload draws on it.
    EXPECT_EQ(gun->AmmoCount() - gun->AmmoInCartridgeCount(), 48);
    // Let go, it stops.
    const std::size_t fired = shots.size();
    StepSeconds(1.0f);
    EXPECT_EQ(shots.size(), fired);
}

// tests/scripts/shoot.jsonl picks the pistol by two taps: the first must land on the weapon button,
// the second on slot 2's button of the opened panel.
TEST_F(WeaponsScene, TheShootScriptsTapsPressTheWeaponButtonAndThePistolsSlot) {
    std::string text;
    ASSERT_TRUE(TextFile::ReadAll(std::string(VANTAGE_CONTENT_DIR) + "/../tests/scripts/shoot.jsonl", text));
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, script, error)) << error;
    // Kept in script order, because the first tap is checked against the weapon button and the
    // second against the slot.
    std::vector<Vector2> taps;
    for (const InputScriptEvent& e : script.events) {
        if (e.kind == InputScriptEvent::Kind::Tap) taps.push_back(e.point);
    }
    ASSERT_EQ(taps.size(), 2u);
    Load();
    const Vector2 screen = Canvas::ScreenSize();
    // Script taps are fractions of the screen with y measured down from the top, while screen
    // rects count up from the bottom. On a 1280 by 720 screen a tap at (0.25, 0.1) becomes (320,
    // 648).
    const auto onScreen = [&](Vector2 tap) { return Vector2{tap.x * screen.x, (1.0f - tap.y) * screen.y}; };
    GameObject* button = GameObject::Find("WeaponButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->GetComponent<RectTransform>()->screenRect().Contains(onScreen(taps[0])));
    WeaponManager* manager = WeaponManager::Instance;
    ASSERT_NE(manager->chooseWeaponPanel.get(), nullptr);
    // Opened directly and not by the first tap, so only the positions are tested here; the script
    // itself is never played.
    manager->chooseWeaponPanel->SetActive(true);
    RectTransform* slot = nullptr;
    for (RectTransform* rect : manager->chooseWeaponPanel->GetComponentsInChildren<RectTransform>(true)) {
        if (rect->gameObject()->name() == "Slot2") slot = rect;
    }
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->screenRect().Contains(onScreen(taps[1])));
}

// Needs no game scene: the line is built from a bare gun whose fields each case sets by hand.
class WeaponTraceLine : public HeadlessWorld {};

TEST_F(WeaponTraceLine, NamesTheTimeTheGunTheShotAndWhatIsLeft) {
    auto* gun = GameObject::Create("Gun")->AddComponent<RangedWeapon>();
    auto* fists = GameObject::Create("Fists")->AddComponent<Fists>();
    // One report and the exact text expected for it. fired counts trigger shots and hits counts
    // what landed, so a single shotgun volley can read fired=1 hits=3.
    struct Case {
        const char* name;
        WeaponNameList identity;
        int fired, hits, clip, reserve;
        float time;
        const char* line;
    };
    const Case cases[] = {
        {"a pistol hit", WeaponNameList::Glock, 1, 1, 11, 48, 4.52f,
         "t=4.52 weapon=Glock fired=1 hits=1 clip=11 reserve=48"},
        {"a volley, three pellets on the crate", WeaponNameList::Shotgun, 1, 3, 5, 18, 12.004f,
         "t=12.00 weapon=Shotgun fired=1 hits=3 clip=5 reserve=18"},
        {"a miss with an empty reserve", WeaponNameList::Ak74, 1, 0, 0, 0, 0.0f,
         "t=0.00 weapon=Ak74 fired=1 hits=0 clip=0 reserve=0"},
    };
    // Shared by all the cases. The text is cut to the returned length n before comparing, so the
    // tail of a longer earlier line cannot leak into a shorter one.
    std::array<char, 512> line{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gun->WeaponNameInList = c.identity;
        gun->ammoInCartridgeCount = c.clip;
        gun->AmmoOutOfCartridgeCount = c.reserve;
        const std::size_t n = WeaponTrace::Describe(line, {gun, c.fired, c.hits}, c.time);
        EXPECT_EQ(std::string(line.data(), n), c.line);
    }
    // Only guns are traced.
    EXPECT_EQ(WeaponTrace::Describe(line, {fists, 1, 1}, 1.0f), 0u);
    // A report without a weapon must be turned away before its name is read, and gives length 0
    // like the fists.
    EXPECT_EQ(WeaponTrace::Describe(line, {nullptr, 1, 0}, 1.0f), 0u);
}

}  // namespace
}  // namespace vc
