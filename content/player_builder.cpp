#include "content/player_builder.h"

#include <cmath>
#include <string>

#include "characters/character_sensor.h"
#include "characters/locomotion/animation_controller.h"
#include "characters/player/player.h"
#include "characters/player_initializer.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "characters/player_setuper_helper.h"
#include "characters/ragdolls/ragdoll_status.h"
#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "characters/sensors/surface_sensor.h"
#include "characters/super_kick.h"
#include "content/city/city_layout.h"
#include "content/humanoid/humanoid_rig.h"
#include "content/physics_layers.h"
#include "content/ragdoll/humanoid_ragdoll.h"
#include "content/weapons_builder.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "shop_ui/game_item_weapon.h"
#include "shop_ui/items_manager.h"
#include "shop_ui/loadout.h"
#include "shop_ui/player_store_profile.h"
#include "shop_ui/shop_manager.h"
#include "shop_ui/stuff_helper.h"
#include "weapons/fists.h"
#include "weapons/weapon_controller.h"

namespace vc {
namespace {

constexpr float kBodyMass = 75.0f;
constexpr float kAgentRadius = 0.4f;
constexpr float kAgentHeight = 2.0f;
constexpr float kCapsuleHeight = 2.0f;
constexpr float kCapsuleRadius = 0.35f;
// The ground ray starts just above the feet and reaches a little below them: a body in the air is
// airborne, not grounded metres above the ground.
constexpr float kSensorRayStart = 0.1f;
constexpr float kSensorRayLength = 0.35f;
// The body's centre decides whether it is in a water volume.
constexpr float kWaterProbeHeight = 1.0f;
constexpr float kWaterProbeRadius = 0.2f;
// The proximity sensor: about the reach of his arms round the body's middle, so a quest trigger starts
// when he steps into it, not when he passes near.
constexpr float kProximityHeight = 1.0f;
constexpr float kProximityRadius = 0.75f;

constexpr int kGroundMask = (1 << Layers::Default) | (1 << Layers::Terrain) |
                            (1 << Layers::SimpleStaticObject) | (1 << Layers::ComplexStaticObject) |
                            (1 << Layers::BigDynamic) | (1 << Layers::Water);
constexpr int kSurfaceMask = kGroundMask & ~(1 << Layers::Water);

void EquipLoadout(WeaponController& weapons);

// Puts the player on the highest surface once the ground's colliders are in the physics world, makes
// it the scene's default character when the player manager came first, and takes up its guns once
// it is initialised (its initializer starts before this).
class PlayerStartup : public GameBehaviour {
public:
    PlayerStartup() { executionOrder = 1; }
    bool onHighestSurface = false;

protected:
    void Start() override {
        float height = 0.0f;
        const Vector3 at = transform().position();
        if (onHighestSurface && HighestSurfaceUnder(at.x, at.z, height))
            transform().SetPosition({at.x, height, at.z});
        auto* player = GetComponent<Player>();
        if (PlayerManager* players = PlayerManager::instance();
            players != nullptr && player != nullptr && players->DefaulPlayer() == nullptr) {
            players->SetDefualtPlayer();
        }
        // Without a player manager the character still initialises.
        auto* initializer = GetComponent<PlayerInitializer>();
        if (initializer != nullptr && !initializer->initialized()) initializer->Initialaize();
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
            interactions->Player = &transform();
        }
        if (auto* weapons = GetComponent<WeaponController>()) EquipLoadout(*weapons);
        Object::Destroy(this);
    }
};

// On a layer of its own: NPCs' obstacle boxes never meet it and no shot or camera ray looks for it.
void AddProximitySensor(GameObject& root, float size) {
    GameObject* object = GameObject::Create("CharacterSensor", &root);
    object->set_layer(Layers::PlayerSensor);
    object->transform().SetLocalPosition({0.0f, kProximityHeight * size, 0.0f});
    auto* volume = object->AddComponent<SphereCollider>();
    volume->SetRadius(kProximityRadius * size);
    volume->SetIsTrigger(true);
    object->AddComponent<CharacterSensor>();
}

void AddSurfaceSensor(GameObject& root) {
    GameObject* object = GameObject::Create("SurfaceSensor", &root);
    object->set_layer(Layers::IgnoreRaycast);
    object->transform().SetLocalPosition({0.0f, kWaterProbeHeight, 0.0f});
    auto* probe = object->AddComponent<SphereCollider>();
    probe->SetRadius(kWaterProbeRadius);
    probe->SetIsTrigger(true);
    auto* sensor = object->AddComponent<SurfaceSensor>();
    sensor->SurfaceLayerMask = kGroundMask;
    sensor->TransformPositionOffset = Vector3{0.0f, kSensorRayStart - kWaterProbeHeight, 0.0f};
    sensor->CheckingRayLenght = kSensorRayLength;
}

// The weapon controller and the player's slots: 0 the fists, 1 melee (empty until melee weapons
// come), 2 a side arm, 3 and 4 main guns, 5 heavy, 6 any kind. Every slot's weapon hangs in the right
// hand; the fists are in it from the start.
void AddWeaponSet(GameObject& root, GameObject& model, Player& player) {
    constexpr WeaponSlotTypes kSlots[] = {
        WeaponSlotTypes::None, WeaponSlotTypes::Melee, WeaponSlotTypes::Additional, WeaponSlotTypes::Main,
        WeaponSlotTypes::Main, WeaponSlotTypes::Heavy, WeaponSlotTypes::Universal};
    auto* weapons = root.AddComponent<WeaponController>();
    Transform* hand = model.transform().Find(humanoid::kRightHandPath);
    GameObject* holder = hand != nullptr ? hand->gameObject() : &model;
    if (Transform* placeholder = holder->transform().Find(humanoid::kWeaponsPlaceholder))
        holder = placeholder->gameObject();
    Fists* fists = Fists::Create(holder);
    for (const WeaponSlotTypes type : kSlots) {
        WeaponSlot& slot = weapons->WeaponSet.Slots.emplace_back();
        slot.WeaponSlotType = type;
        slot.Placeholder = holder;
        if (type == WeaponSlotTypes::None) {
            slot.WeaponPrefab = fists;
            slot.WeaponInstance = fists;
        }
    }
    weapons->Weapons.push_back(fists);
    weapons->currentWeapon = fists;
    weapons->Owner = &player;
    weapons->AudioSource = root.GetComponent<AudioSource>();
}

// The player's guns once the catalogue is up: with no saved loadout the starting guns, given as if
// bought and equipped into slots 2 to 4 (each equip saves the loadout); afterwards what the saved
// loadout holds, an item the catalogue does not know leaving its slot empty.
void EquipLoadout(WeaponController& weapons) {
    ItemsManager* items = ItemsManager::Instance();
    if (items == nullptr) return;
    items->Init();
    if (!PlayerStoreProfile::LoadLoadout()) {
        int slot = 2;
        for (const int id : kStartingGuns) {
            auto* item = dynamic_cast<GameItemWeapon*>(items->GetItem(id));
            if (item == nullptr) continue;
            ShopManager::Give(item, false);
            weapons.EquipWeapon(item, slot++, false);
        }
        return;
    }
    // A copy: every equip writes into the current loadout.
    const LoadoutMap saved = PlayerStoreProfile::CurrentLoadout().Weapons;
    for (const auto& [key, id] : saved) {
        const int slot = Loadout::WeaponSlotFromKey(key);
        if (id == 0 || !weapons.WeaponSet.Contains(slot)) continue;
        auto* item = dynamic_cast<GameItemWeapon*>(items->GetItem(id));
        if (item == nullptr) {
            Log::Warning("PlayerBuilder: the loadout's " + key + " holds item " + std::to_string(id) +
                         ", which is no weapon of the catalogue; the slot stays empty");
            continue;
        }
        weapons.EquipWeapon(item, slot, false);
    }
}

}  // namespace

StreetSpot CentralStreetSpot(const CityLayout& layout) {
    const Vector3 centre{CityLayout::kSectorGridCenter.x, 0.0f, CityLayout::kSectorGridCenter.z};
    StreetSpot spot{{centre.x, CityLayout::kRoadY, centre.z}, 0.0f};
    float best = Mathf::Infinity;
    for (const CityStreet& street : layout.streets) {
        const Vector3 middle = (street.from + street.to) * 0.5f;
        const Vector3 along = Vector3{street.to.x - street.from.x, 0.0f, street.to.z - street.from.z};
        if (along.SqrMagnitude() < 1.0f) continue;
        const float d = Vector3::Distance({middle.x, 0.0f, middle.z}, centre);
        if (d >= best) continue;
        best = d;
        const Vector3 forward = along.Normalized();
        const Vector3 right{forward.z, 0.0f, -forward.x};
        spot.position = middle + right * (street.spacer + CityLayout::kLaneWidth * 0.5f);
        spot.yaw = std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
    }
    spot.position.y = CityLayout::kRoadY;
    return spot;
}

bool HighestSurfaceUnder(float x, float z, float& height) {
    constexpr float kTop = 2000.0f;
    RaycastHit hit;
    if (!Physics::Raycast({x, kTop, z}, Vector3::down(), hit, 2.0f * kTop, kSurfaceMask,
                          QueryTriggerInteraction::Ignore))
        return false;
    height = hit.point.y;
    return true;
}

namespace {

// The character's parts on 'root' (a scene object or a template), its model in 'look' scaled by
// 'size', and its ragdoll, made from the model under 'ragdollParent' (a template there is one too).
Player* BuildCharacter(GameObject& root, const humanoid::HumanoidLook& look, float size,
                       Transform* ragdollParent) {
    root.set_tag("Player");
    root.set_layer(Layers::Character);

    auto* body = root.AddComponent<Rigidbody>();
    body->SetMass(kBodyMass);
    body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    body->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    auto* capsule = root.AddComponent<CapsuleCollider>();
    capsule->SetHeight(kCapsuleHeight * size);
    capsule->SetRadius(kCapsuleRadius * size);
    capsule->SetCenter({0.0f, kCapsuleHeight * size * 0.5f, 0.0f});

    GameObject* model = humanoid::BuildHumanoid(root, look);
    model->transform().SetLocalScale(Vector3::one() * size);
    auto* animator = root.AddComponent<Animator>();
    humanoid::SetUpHumanoidAnimator(*animator);
    AddSurfaceSensor(root);
    AddProximitySensor(root, size);
    root.AddComponent<AudioSource>();

    auto* controller = root.AddComponent<AnimationController>();
    controller->advancedSettings.GroundLayerMask = kSurfaceMask;
    auto* player = root.AddComponent<Player>();
    player->SetRootModel(model);
    player->Faction = Faction::Player;
    AddWeaponSet(root, *model, *player);

    // The walk to a vehicle door plans over the navigation mesh; the body moves itself.
    auto* agent = root.AddComponent<NavMeshAgent>();
    agent->radius = kAgentRadius;
    agent->height = kAgentHeight;
    agent->SetEnabled(false);
    root.AddComponent<StuffHelper>();
    root.AddComponent<SuperKick>();

    auto* initializer = root.AddComponent<PlayerInitializer>();
    auto* helper = root.AddComponent<PlayerSetuperHelper>();
    helper->PlayerScript = player;
    helper->WeaponController = root.GetComponent<WeaponController>();
    helper->AnimationController = controller;
    helper->Initializer = initializer;
    helper->CameraModeType = Modes::Type::ThirdPersonBig;
    // The ragdoll is a copy of the model standing in its rest pose; it waits, hidden, until a
    // knock-over needs it. It brings its own wake-up component.
    if (GameObject* ragdoll = BuildHumanoidRagdoll(*model, ragdollParent)) {
        ragdoll->set_name(root.name() + "RagdollTemplate");
        ragdoll->AddComponent<StuffHelper>();
        helper->Ragdoll = ragdoll;
        if (auto* wakeUper = ragdoll->GetComponentInChildren<RagdollWakeUper>(true))
            player->RagdollWakeUper = wakeUper->gameObject();
    }
    return player;
}

}  // namespace

Player* BuildPlayer(const PlayerBuildOptions& options) {
    GameObject* root = GameObject::Create("Player", options.parent);
    root->SetActive(false);
    root->transform().SetPosition(options.position);
    root->transform().SetRotation(Quaternion::Euler(0.0f, options.yaw, 0.0f));
    Player* player = BuildCharacter(*root, humanoid::HeroLook(), 1.0f, nullptr);
    root->AddComponent<PlayerStartup>()->onHighestSurface = options.onHighestSurface;
    // The ragdoll waits under the player's parent.
    if (auto* helper = root->GetComponent<PlayerSetuperHelper>(); helper != nullptr && helper->Ragdoll) {
        helper->Ragdoll->transform().SetParent(options.parent != nullptr ? &options.parent->transform()
                                                                         : nullptr);
    }
    root->SetActive(true);
    return player;
}

GameObject* BuildSecondCharacterTemplate() {
    GameObject* root = GameObject::CreateTemplate(std::string(kSecondCharacterName));
    // Its ragdoll is a template of its own, outside the character.
    GameObject* ragdolls = GameObject::CreateTemplate(std::string(kSecondCharacterName) + "Ragdolls");
    BuildCharacter(*root, SecondCharacterLook(), kSecondCharacterSize, &ragdolls->transform());
    return root;
}

humanoid::HumanoidLook SecondCharacterLook() {
    humanoid::HumanoidLook look;
    look.top = Color{0.16f, 0.62f, 0.22f, 1.0f};
    look.bottom = Color{0.10f, 0.24f, 0.12f, 1.0f};
    look.cap = true;
    return look;
}

}  // namespace vc
