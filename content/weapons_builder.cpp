/*
 * Turns two tables, one of guns and one of ammunition kinds, into the scene's weapon objects: gun
 * templates, shop items, ammunition stores, the weapon and target managers and a row of target
 * crates. BuildWeapons runs the steps in the order their results are needed. The weapon manager
 * comes first because it makes the tracer each gun points to, then the items, which carry the gun
 * templates, then the stores, which look up their ammunition item by name. The HUD is optional,
 * and its parts are wired in only when it is given. Guns and crates are drawn from one shared box
 * mesh and one white material.
 */
#include "content/weapons_builder.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "characters/damage/hit_entity.h"
#include "content/physics_layers.h"
#include "content/sound_clips.h"
#include "content/weapon_hud.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "services/helpfull_ads_manager.h"
#include "shop_ui/game_item.h"
#include "shop_ui/game_item_ammo.h"
#include "shop_ui/game_item_weapon.h"
#include "shop_ui/items_manager.h"
#include "shop_ui/ui_game.h"
#include "weapons/ammo_manager.h"
#include "weapons/gun_sfx.h"
#include "weapons/joint_ammo_container.h"
#include "weapons/ranged_weapon.h"
#include "weapons/target_manager.h"
#include "weapons/trace_sfx.h"
#include "weapons/weapon_manager.h"

namespace vc {
namespace {

// What the shot rays and the auto-aim ray see: characters, the city's statics and the vehicles
// (trigger volumes are left to the casts).
constexpr int kShotMask = (1 << Layers::Default) | (1 << Layers::Terrain) | (1 << Layers::SmallDynamic) |
                          (1 << Layers::Character) | (1 << Layers::SimpleStaticObject) |
                          (1 << Layers::BigDynamic) | (1 << Layers::ComplexStaticObject);

// A row of the ammunition table, read twice: BuildItems makes the shop item from it and
// BuildAmmoStores the store. The name ties the two together, so it has to be unique among the
// items.
struct AmmoSpec {
    std::string_view name;  // the kind's member name, also the store's object name
    int id;
    AmmoTypes type;
    // Rounds in one purchase stack, apart from what the player starts with: mm9 starts with 60
    // rounds, which is two stacks of 30.
    int stack;
    int startingAmmo;
    int price;
};

// Each kind feeds one gun of the table below. The starting rounds are whole cartridges of that
// gun: 60 / 12 = 5 for the Glock, 90 / 30 = 3 for the Ak74 and 24 / 6 = 4 for the Shotgun.
constexpr AmmoSpec kAmmo[] = {
    {"mm9", WeaponItemIds::Mm9, AmmoTypes::mm9, 30, 60, 100},
    {"mm762", WeaponItemIds::Mm762, AmmoTypes::mm762, 30, 90, 150},
    {"cal12", WeaponItemIds::Cal12, AmmoTypes::cal12, 8, 24, 150},
};

// A box of the gun's model, in the model's frame: the barrel runs along +z, the grip is at the origin.
struct Part {
    Vector3 centre;
    Vector3 size;
    Color color;
};

// A row of the gun table. The rows are filled by position, and several neighbouring fields are
// plain floats, so a field added or moved here must be added or moved in every row too.
struct GunSpec {
    std::string_view name;
    int id;
    WeaponNameList identity;
    WeaponTypes type;
    vc::RangedWeaponType animation;
    AmmoTypes ammo;
    int cartridge;
    float attackDelay;
    float damage;
    float scatter;
    float reload;
    float kick;
    int price;
    std::string_view shot;
    std::string_view sprite;
    // In the model's frame, at the front face of the barrel box. The Glock's slide is centred at z
    // 0.06 and 0.28 long, so it ends at 0.06 + 0.14 = 0.20; the Ak74's barrel ends at 0.57 + 0.15
    // = 0.72. Change it together with that box.
    Vector3 muzzle;
    Part parts[6];
    // How many entries of 'parts' are in use, at most 6. The rest are zero-sized boxes, which
    // BuildGun skips by stopping at this count.
    int partCount;
};

constexpr Color kSteel{0.16f, 0.17f, 0.19f, 1.0f};
constexpr Color kBlack{0.07f, 0.07f, 0.08f, 1.0f};
constexpr Color kWood{0.45f, 0.26f, 0.12f, 1.0f};
constexpr Color kOlive{0.28f, 0.31f, 0.20f, 1.0f};

// The order of the rows is the order in which the shop items are created.
const GunSpec kGuns[] = {
    // A compact pistol: a dark slide over a grip.
    {"Glock",
     WeaponItemIds::Glock,
     WeaponNameList::Glock,
     WeaponTypes::Pistol,
     vc::RangedWeaponType::Pistol,
     AmmoTypes::mm9,
     12,
     0.25f,
     20.0f,
     1.5f,
     1.2f,
     1.5f,
     500,
     "GunshotPistol",
     weapon_sprites::kGlock,
     {0.0f, 0.075f, 0.20f},
     {{{0.0f, 0.075f, 0.06f}, {0.045f, 0.05f, 0.28f}, kSteel},
      {{0.0f, -0.01f, -0.02f}, {0.04f, 0.14f, 0.06f}, kBlack}},
     2},
    // A rifle: a long body with a curved-magazine stand-in, a wooden stock and fore-grip.
    {"Ak74",
     WeaponItemIds::Ak74,
     WeaponNameList::Ak74,
     WeaponTypes::Rifle,
     vc::RangedWeaponType::AssaultRifle,
     AmmoTypes::mm762,
     30,
     0.11f,
     25.0f,
     2.5f,
     1.8f,
     2.5f,
     1500,
     "GunshotRifle",
     weapon_sprites::kAk74,
     {0.0f, 0.06f, 0.72f},
     {{{0.0f, 0.06f, 0.18f}, {0.06f, 0.08f, 0.48f}, kSteel},
      {{0.0f, 0.06f, 0.57f}, {0.025f, 0.025f, 0.30f}, kBlack},
      {{0.0f, 0.045f, 0.40f}, {0.065f, 0.06f, 0.18f}, kWood},
      {{0.0f, -0.05f, 0.20f}, {0.04f, 0.16f, 0.07f}, kOlive},
      {{0.0f, -0.01f, -0.02f}, {0.04f, 0.12f, 0.05f}, kBlack},
      {{0.0f, 0.03f, -0.20f}, {0.05f, 0.09f, 0.30f}, kWood}},
     6},
    // A pump shotgun: a thick barrel over the tube, a wooden pump and stock.
    {"Shotgun",
     WeaponItemIds::Shotgun,
     WeaponNameList::Shotgun,
     WeaponTypes::Shotgun,
     vc::RangedWeaponType::Shotgun,
     AmmoTypes::cal12,
     6,
     0.8f,
     12.0f,
     6.0f,
     2.2f,
     5.0f,
     2500,
     "GunshotShotgun",
     weapon_sprites::kShotgun,
     {0.0f, 0.075f, 0.80f},
     {{{0.0f, 0.075f, 0.38f}, {0.045f, 0.045f, 0.84f}, kSteel},
      {{0.0f, 0.035f, 0.42f}, {0.04f, 0.035f, 0.60f}, kBlack},
      {{0.0f, 0.035f, 0.46f}, {0.07f, 0.06f, 0.20f}, kWood},
      {{0.0f, 0.05f, 0.02f}, {0.06f, 0.08f, 0.20f}, kBlack},
      {{0.0f, -0.01f, -0.02f}, {0.04f, 0.12f, 0.05f}, kBlack},
      {{0.0f, 0.02f, -0.24f}, {0.055f, 0.10f, 0.34f}, kWood}},
     6},
};

// Held by every box renderer at once, so a change to the mesh or the material shows on all guns
// and crates. A colour for one box belongs on its renderer.
struct Shared {
    std::shared_ptr<Mesh> box = Mesh::Box();
    // White: each renderer's tint gives its colour.
    std::shared_ptr<Material> material = Material::Create(Color::white());
};

const Shared& SharedMeshes() {
    // Made on the first call, not at program start, and kept until the program ends.
    static const Shared shared;
    return shared;
}

// Takes a centre and full side lengths, both in the parent's frame. The layer is copied from the
// parent at this moment, so the parent's layer has to be set before its boxes are drawn.
MeshRenderer* DrawBox(GameObject* parent, std::string_view name, Vector3 centre, Vector3 size, Color color) {
    const Shared& s = SharedMeshes();
    GameObject* part = GameObject::Create(std::string(name), parent);
    part->set_layer(parent->layer());
    part->transform().SetLocalPosition(centre);
    part->transform().SetLocalScale(size);
    auto* renderer = part->AddComponent<MeshRenderer>(s.box, s.material);
    renderer->color = color;
    return renderer;
}

// A gun template: the weapon on the root, the model under "Model" turned so that its barrel runs
// down the hand (forward once the arm is raised to aim), and "Muzzle" at the barrel's end facing out.
RangedWeapon* BuildGun(const GunSpec& spec, GameObject* tracer) {
    // A template has no parent here; the shop item's Weapon field is what refers to it.
    GameObject* root = GameObject::CreateTemplate(std::string(spec.name));
    root->set_layer(Layers::Character);
    GameObject* model = GameObject::Create("Model", root);
    model->set_layer(Layers::Character);
    // The turn takes the model's +z to the root's -y and its +y to the root's +z. The Glock's
    // muzzle at (0, 0.075, 0.20) thus ends up at (0, -0.20, 0.075) in the root's frame.
    model->transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    for (int i = 0; i < spec.partCount; ++i) {
        const Part& part = spec.parts[i];
        DrawBox(model, "Part" + std::to_string(i), part.centre, part.size, part.color);
    }
    // A child of the model, so it turns with the barrel and its forward axis points out of it.
    GameObject* muzzle = GameObject::Create(std::string(RangedWeapon::MuzzleName), model);
    muzzle->transform().SetLocalPosition(spec.muzzle);

    auto* gun = root->AddComponent<RangedWeapon>();
    gun->Type = spec.type;
    gun->RangedWeaponType = spec.animation;
    gun->AmmoType = spec.ammo;
    gun->WeaponNameInList = spec.identity;
    gun->Name = std::string(spec.name);
    // The same reach for each gun of the table; range doesn't vary by row.
    gun->AttackDistance = 200.0f;
    gun->Damage = spec.damage;
    gun->AttackDelay = spec.attackDelay;
    gun->ScatterAngle = spec.scatter;
    gun->RechargeDelay = spec.reload;
    gun->FireKickPower = spec.kick;
    gun->AmmoCartridgeCapacity = spec.cartridge;
    // Set on every gun alike, not only on the Shotgun.
    gun->ShotgunBulletsCount = 8;
    gun->SoundAttack = SoundClips::Get(spec.shot);
    gun->SoundHit = SoundClips::Get("HitSparks");
    gun->RechargeSound = SoundClips::Get("Reload");
    gun->image = std::string(spec.sprite);
    gun->ShotSfx = ShotSFXType::Gun;
    gun->Tracer = tracer;
    gun->Muzzle = &muzzle->transform();
    // Lists the model alone, so hiding the weapon objects would leave the root and its weapon
    // component active.
    gun->WeaponObjects = {model};
    return gun;
}

// With no play on awake and an emission rate of 0 the system throws nothing by itself; particles
// appear only when other code emits them. Speed times lifetime gives how far a streak flies. The
// five floats are easy to swap, as the compiler can't tell them apart.
ParticleSystem* AddStreaks(GameObject* object, Color color, float speed, float size, float lifetime,
                           float cone, float lengthScale) {
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    particles->emissionRate = 0.0f;
    particles->startLifetime = lifetime;
    particles->startSpeed = speed;
    particles->startSize = size;
    particles->startColor = color;
    particles->coneAngle = cone;
    particles->emitAlongForward = true;
    particles->renderMode = ParticleRenderMode::Stretched;
    particles->lengthScale = lengthScale;
    particles->maxParticles = 96;
    return particles;
}

// A muzzle effect: a short bright burst of short streaks thrown forward.
GunSFX* BuildMuzzleEffect(GameObject* parent, std::string_view name, Color color) {
    GameObject* object = GameObject::Create(std::string(name), parent);
    // Streaks of speed 7 that live 0.07 fly about 0.49 units, so the burst stays at the muzzle,
    // spread over a cone of 18 degrees. The child is in place before GunSFX is added to its
    // parent.
    AddStreaks(GameObject::Create("Burst", object), color, 7.0f, 0.09f, 0.07f, 18.0f, 0.02f);
    return object->AddComponent<GunSFX>();
}

// Divisions and items all become direct children of the manager, with each division created just
// before its items. BuildAmmoStores depends on this flat layout, since it looks for the items by
// name right under the manager.
GameObject* BuildItems(GameObject* parent, GameObject* tracer) {
    GameObject* manager = GameObject::Create("ItemsManager", parent);
    manager->AddComponent<ItemsManager>();

    auto* weapons = GameObject::Create("Weapons", manager)->AddComponent<GameItem>();
    weapons->ID = WeaponItemIds::WeaponsDivision;
    weapons->Type = ItemsTypes::Weapon;
    // Marks a heading and not something to buy: it gets a name and a type but no price.
    weapons->isDivision = true;
    weapons->ShopVariables.Name = "Weapons";
    for (const GunSpec& spec : kGuns) {
        auto* item = GameObject::Create(std::string(spec.name), manager)->AddComponent<GameItemWeapon>();
        item->ID = spec.id;
        item->Type = ItemsTypes::Weapon;
        item->ShopVariables.Name = std::string(spec.name);
        item->ShopVariables.ItemIcon = std::string(spec.sprite);
        item->ShopVariables.price = spec.price;
        // A gun is owned once, while the ammunition items below leave this field at its default
        // and set a stack size instead.
        item->ShopVariables.MaxAmount = 1;
        // Each item gets a template of its own, and all the guns share the one tracer.
        item->Weapon = BuildGun(spec, tracer);
    }

    auto* ammo = GameObject::Create("Ammo", manager)->AddComponent<GameItem>();
    ammo->ID = WeaponItemIds::AmmoDivision;
    ammo->Type = ItemsTypes::PatronContainer;
    ammo->isDivision = true;
    ammo->ShopVariables.Name = "Ammo";
    for (const AmmoSpec& spec : kAmmo) {
        auto* item = GameObject::Create(std::string(spec.name), manager)->AddComponent<GameItemAmmo>();
        item->ID = spec.id;
        item->Type = ItemsTypes::PatronContainer;
        item->AmmoType = spec.type;
        item->ShopVariables.Name = std::string(spec.name);
        item->ShopVariables.price = spec.price;
        item->ShopVariables.PerStackAmount = spec.stack;
    }
    return manager;
}

// One store per ammunition item, each granting its starting rounds the first time it ever starts.
void BuildAmmoStores(GameObject* parent, GameObject& items) {
    GameObject* manager = GameObject::Create("AmmoManager", parent);
    manager->AddComponent<AmmoManager>();
    for (const AmmoSpec& spec : kAmmo) {
        auto* store = GameObject::Create(std::string(spec.name), manager)->AddComponent<JointAmmoContainer>();
        store->Starting_DefaultAmmo = spec.startingAmmo;
        // Both names come from the same row, so the item is there once BuildItems has run. If it
        // weren't, the store would keep its default reference.
        if (Transform* item = items.transform().Find(spec.name))
            store->GameItemAmmo = item->gameObject()->GetComponent<GameItemAmmo>();
    }
}

// The flash light (dark until a shot), the three muzzle effects and the streaks along every shot.
GameObject* BuildWeaponManager(GameObject* parent, const WeaponHud* hud) {
    GameObject* object = GameObject::Create("WeaponManager", parent);
    auto* manager = object->AddComponent<WeaponManager>();
    GameObject* flash = GameObject::Create("FlashLight", object);
    auto* light = flash->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = Color(1.0f, 0.72f, 0.38f, 1.0f);
    light->range = 8.0f;
    // The light stays enabled and is dark through its intensity alone, so a flash has only to
    // raise this value and bring it back to 0.
    light->intensity = 0.0f;
    manager->FlashLight = light;
    manager->GunShotSfx = BuildMuzzleEffect(object, "GunShotSfx", Color(1.0f, 0.85f, 0.45f, 1.0f));
    manager->LaserShotSfx = BuildMuzzleEffect(object, "LaserShotSfx", Color(1.0f, 0.25f, 0.2f, 1.0f));
    manager->AlternativeLaserShotSfx =
        BuildMuzzleEffect(object, "AlternativeLaserShotSfx", Color(0.35f, 0.75f, 1.0f, 1.0f));
    // Without a HUD the manager keeps its default panel reference.
    if (hud != nullptr) manager->chooseWeaponPanel = hud->choosePanel;

    GameObject* trace = GameObject::Create("TraceSFX", object);
    // At speed 180 and a lifetime of 0.12 a streak covers 21.6 units, and the cone of 0.5 degrees
    // keeps it close to the line of the shot.
    AddStreaks(GameObject::Create("Streaks", trace), Color(1.0f, 0.9f, 0.6f, 1.0f), 180.0f, 0.035f, 0.12f,
               0.5f, 0.045f);
    trace->AddComponent<TraceSFX>();
    return trace;
}

void BuildTargetManager(GameObject* parent, const WeaponHud* hud) {
    auto* targets = GameObject::Create("TargetManager", parent)->AddComponent<TargetManager>();
    // Aiming and shooting use one mask, so the aim can't settle on something the shots would pass
    // through because of its layer.
    targets->AimingLayerMask = kShotMask;
    targets->ShootingLayerMask = kShotMask;
    // The masks are set before this return, so rays work the same in a scene without a HUD.
    if (hud == nullptr) return;
    targets->CrosshairImage = hud->crosshair;
    targets->CrosshairStart = hud->crosshairStart;
}

// A crate that shows every hit and never breaks: its health comes back whenever it falls below half.
class TargetCrate : public HitEntity {
public:
    void OnHit(DamageType damageType, HitEntity* owner, float damage, Vector3 hitPos, Vector3 hitVector,
               float defenceReduction) override {
        HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
        // The base call has to come first, as it takes the damage and may set Dead. With a maximum
        // of 100 and hits of 20 taken in full, health goes 80, 60, 40, and 40 is below 50, so it
        // is refilled. Exactly 50 is not, and neither is a crate already Dead.
        if (!Dead && Health.Current < 0.5f * Health.Max) Health.Setup();
    }

protected:
    // Left to Start, so that the builder can first set the maximum health, faction and collider on
    // the new component.
    void Start() override { Initialization(true); }
};

}  // namespace

// The group carries the start position and heading, and the crates are placed in its frame, so
// moving or turning the group moves the whole row. The height of 'start' is taken as the ground.
GameObject* BuildTargetCrates(GameObject* parent, Vector3 start, float yaw) {
    constexpr Vector3 kSize{1.2f, 1.5f, 1.2f};
    const Quaternion heading = Quaternion::Euler(0.0f, yaw, 0.0f);
    GameObject* crates = GameObject::Create("TargetCrates", parent);
    crates->transform().SetPosition(start);
    crates->transform().SetRotation(heading);
    for (std::size_t i = 0; i < TargetCrates::kAcross.size(); ++i) {
        GameObject* crate = GameObject::Create("TargetCrate" + std::to_string(i), crates);
        // One of the layers in kShotMask, so shot and aim rays can meet the crate. Set before the
        // boxes are drawn, which copy it.
        crate->set_layer(Layers::Character);
        const float across = TargetCrates::kAcross[i];
        // The origin is the crate's middle, so half of 1.5, or 0.75, sets its underside level with
        // the start.
        crate->transform().SetLocalPosition({across, kSize.y * 0.5f, TargetCrates::kAhead});
        // Each turned a little toward the start, as if set up for it.
        crate->transform().SetLocalRotation(Quaternion::Euler(0.0f, 4.0f * across, 0.0f));
        auto* box = crate->AddComponent<BoxCollider>();
        // Covers the body alone; the boards stick out past it and are only drawn.
        box->SetSize(kSize);
        DrawBox(crate, "Body", Vector3::zero(), kSize, Color(0.62f, 0.43f, 0.22f, 1.0f));
        // Darker boards across the faces, so the crate reads as a crate.
        DrawBox(crate, "Band", {0.0f, 0.0f, 0.0f}, {kSize.x + 0.02f, 0.16f, kSize.z + 0.02f},
                Color(0.40f, 0.26f, 0.12f, 1.0f));
        // Centred at 0.75 - 0.06 = 0.69 and 0.12 high, so its top is level with the body's. The
        // extra 0.02 in width puts its sides 0.01 outside the body, where the two surfaces don't
        // flicker against each other.
        DrawBox(crate, "Rim", {0.0f, kSize.y * 0.5f - 0.06f, 0.0f}, {kSize.x + 0.02f, 0.12f, kSize.z + 0.02f},
                Color(0.40f, 0.26f, 0.12f, 1.0f));
        auto* target = crate->AddComponent<TargetCrate>();
        target->Faction = Faction::NoneFaction;
        target->HitEffect = HitEffectType::Sparks;
        target->MainCollider = box;
        target->Health.Max = 100.0f;
        // Shots at it aim at its middle.
        target->NpcShootVectorOffset = Vector3::zero();
    }
    return crates;
}

// Expects the HUD, if there is one, to be built already, since its references are copied while the
// managers are made.
void BuildWeapons(const WeaponsBuildOptions& options) {
    GameObject* parent = options.parent;
    GameObject* tracer = BuildWeaponManager(parent, options.hud);
    GameObject* items = BuildItems(parent, tracer);
    BuildAmmoStores(parent, *items);
    BuildTargetManager(parent, options.hud);
    GameObject::Create("HelpfullAdsManager", parent)->AddComponent<HelpfullAdsManager>();
    // Adds a UIGame only when the search finds none, so a scene that brings its own doesn't end up
    // with two.
    if (Object::FindObjectOfType<UIGame>(true) == nullptr)
        GameObject::Create("UIGame", parent)->AddComponent<UIGame>();
    BuildTargetCrates(parent, options.start, options.yaw);
}

}  // namespace vc
