// The aiming service: what a shot ray reports (self-hits, bodies, friends, drivers behind a car's
// skin, the sky), where an aimed shot goes, the auto-aim search under the crosshair's home, the saved
// switch and the crosshair's colour and place.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "characters/damage/hit_entity.h"
#include "characters/player/player.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "framework/save/base_profile.h"
#include "support/headless_world.h"
#include "vehicles/vehicle_status.h"
#include "weapons/fists.h"
#include "weapons/ranged_weapon.h"
#include "weapons/target_manager.h"
#include "weapons/weapon_controller.h"
#include "world/factions/factions_manager.h"

namespace vc {
namespace {

// Layer that Body() gives its objects unless told otherwise. SetUp names it "Character", and the
// crate scene uses layer 0 instead to show that the layer decides what is pierced.
constexpr int kCharacterLayer = 9;
constexpr float kTol = 1e-3f;
// Ray hits on capsules land within the physics' collision margin.
constexpr float kHitTol = 1e-2f;

// A shooter at the origin facing +z with a gun whose muzzle sits at its right hand; the camera looks
// over its right shoulder; the crosshair's home is the screen centre.
class Aiming : public HeadlessWorld {
protected:
    // Builds the scene from the outside in and steps once at the end. The manager's camera,
    // crosshair and home must be wired before that step: a manager that runs without a crosshair
    // switches UseAutoAim off, as NoCrosshairMeansNoAutoAim shows.
    void SetUp() override {
        HeadlessWorld::SetUp();
        LayerMask::SetLayerName(kCharacterLayer, "Character");
        GameObject::Create("FactionsManager")->AddComponent<FactionsManager>();

        GameObject* eye = GameObject::Create("Camera");
        eye->set_tag(engine::Camera::MainCameraTag);
        // The camera and the muzzle share x = 0.8 and y = 1.4, so the view through the screen
        // centre runs along the barrel's line and passes clear of the shooter's own capsule, which
        // reaches only to x = 0.3.
        eye->transform().SetPosition({0.8f, 1.4f, -3.0f});
        camera = eye->AddComponent<engine::Camera>();
        // Stands well apart from the gun's reach of 80, so a test can tell which of the two
        // lengths a shot was given.
        camera->farClipPlane = 300.0f;

        GameObject* hud = UiFactory::CreateCanvas("Hud")->gameObject();
        home = UiFactory::CreateRect("CrosshairStart", hud, {0.5f, 0.5f}, {0.0f, 0.0f}, {8.0f, 8.0f});
        crosshair = UiFactory::CreatePanel("Crosshair", hud, {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f});

        shooter = Body("Shooter", {0.0f, 0.0f, 0.0f}, Faction::Player);
        GameObject* gunObject = GameObject::Create("Gun", shooter->gameObject());
        gun = gunObject->AddComponent<RangedWeapon>();
        GameObject* muzzle = GameObject::Create("Muzzle", gunObject);
        muzzle->transform().SetPosition({0.8f, 1.4f, 0.5f});
        gun->Muzzle = &muzzle->transform();
        gun->AttackDistance = 80.0f;

        targets = GameObject::Create("TargetManager")->AddComponent<TargetManager>();
        targets->Camera = camera;
        targets->CrosshairImage = crosshair;
        targets->CrosshairStart = home;
        Step();
    }

    // Layer names are set through a static call and would carry over into the next test, so they
    // are reset here.
    void TearDown() override {
        LayerMask::ResetLayerNames();
        HeadlessWorld::TearDown();
    }

    // A living body with a capsule 2 m high and 0.3 m round, standing at 'at'.
    HitEntity* Body(std::string_view name, Vector3 at, Faction faction, int layer = kCharacterLayer) {
        GameObject* object = GameObject::Create(std::string(name));
        object->set_layer(layer);
        object->transform().SetPosition(at);
        auto* capsule = object->AddComponent<CapsuleCollider>();
        // With a height of 2 and the centre 1 m up, the capsule stands on 'at' and spans y = 0 to
        // 2. A ray at height 1 along z meets it 0.3 m before its middle: a body at z = 10 is hit
        // at 9.7.
        capsule->SetCenter({0.0f, 1.0f, 0.0f});
        capsule->SetRadius(0.3f);
        capsule->SetHeight(2.0f);
        auto* entity = object->AddComponent<HitEntity>();
        entity->Faction = faction;
        entity->Initialization(true);
        return entity;
    }

    // A car 2 m deep whose front face is at z = front.
    VehicleStatus* Car(float front) {
        GameObject* object = GameObject::Create("Car");
        // The box is centred on its object, so half its depth is added: front = 10 puts the centre
        // at 11 and the box from z = 10 to 12. It spans y = 0.25 to 1.75, which a ray at height 1
        // crosses.
        object->transform().SetPosition({0.0f, 1.0f, front + 1.0f});
        object->AddComponent<BoxCollider>()->SetSize({2.0f, 1.5f, 2.0f});
        auto* status = object->AddComponent<VehicleStatus>();
        status->Initialization(true);
        return status;
    }

    // A plain collider with no HitEntity, so a shot that stops on it reports TargetType::Default.
    void Wall(Vector3 centre, Vector3 size) {
        GameObject* object = GameObject::Create("Wall");
        object->transform().SetPosition(centre);
        object->AddComponent<BoxCollider>()->SetSize(size);
    }

    // A living body the camera's ray through the crosshair's home meets 'distance' metres out.
    HitEntity* EnemyUnderHome(float distance, Vector3 shootOffset = Vector3::zero()) {
        // The capsule's middle is 1 m above its feet, so the feet go 1 m below the chosen point
        // and the ray passes through the body's centre, not its edge.
        const Vector3 spot =
            targets->GetCameraScreenPointToRay().GetPoint(distance) - Vector3{0.0f, 1.0f, 0.0f};
        HitEntity* enemy = Body("Enemy", spot, Faction::Civilian);
        // The offset comes back as the manager's TargetLocalOffset() once the search has taken
        // this body.
        enemy->SetNPCShootVectorOffset(shootOffset);
        return enemy;
    }

    // Walks back from the hit along the shot. This holds only while RayLength ends at HitPosition.
    // For a driver behind a car the length ends at the car's skin: a hit at z = 11.7 with length
    // 12 would give -0.3 instead of the true start at -2.
    static Vector3 RayOrigin(const CastResult& r) { return r.HitPosition - r.HitVector * r.RayLength; }

    engine::Camera* camera = nullptr;
    RectTransform* home = nullptr;
    Image* crosshair = nullptr;
    HitEntity* shooter = nullptr;
    RangedWeapon* gun = nullptr;
    TargetManager* targets = nullptr;
};

// What stands on the line z = -2 .. 48 at height 1 (the shooter's own capsule is on it).
enum class Scene {
    Sky,
    // The one scene that leaves the shooter active, so the ray from z = -2 meets its own capsule
    // at -0.3.
    Shooter,
    DeadBody,
    Pedestrian,
    FriendlyPedestrian,
    DriverBehindCar,
    FriendlyDriverBehindCar,
    // The driver stands at z = 14.5, so the capsule begins at 14.2, which is 4.2 m past the car's
    // skin at 10.
    DriverBeyondPierce,
    // The crate is a living HitEntity like the driver and stands in the same place; only its layer
    // differs.
    CrateBehindCar,
};
// Which of the scene's entities the result must name. Nobody stands for a null entity, which does
// not mean that nothing was hit: the shooter's own collider also gives it.
enum class Who { Nobody, Target, Car };

struct CastCase {
    std::string name;
    Scene scene;
    TargetType type;
    Who entity;
    // Where the hit point lies along z, and where the ray's length ends (the car's skin when the
    // shot reaches a driver behind it); the ray starts at z = -2.
    float hitZ;
    // The test compares RayLength with endZ + 2. A miss ends at 48 for a length of 50, while the
    // driver hit at 11.7 has endZ = 10 for a length of 12.
    float endZ;
};
// GoogleTest finds this function through the parameter's namespace and uses it to print the case
// by name in its messages.
void PrintTo(const CastCase& c, std::ostream* os) {
    *os << c.name;
}

class ShotCasts : public Aiming, public ::testing::WithParamInterface<CastCase> {};

// Builds one scene, fires the same 50 m ray through it and checks every part of the result against
// the case. The scenes differ in one thing at a time, so a failing case points at one rule.
TEST_P(ShotCasts, ReportWhatTheRayFound) {
    const CastCase& c = GetParam();
    HitEntity* target = nullptr;
    VehicleStatus* car = nullptr;
    switch (c.scene) {
        case Scene::Sky:
        case Scene::Shooter:
            break;
        case Scene::DeadBody:
            target = Body("Body", {0.0f, 0.0f, 10.0f}, Faction::Civilian);
            // Dying leaves the capsule standing in the ray's way. The body is still the reported
            // entity, but the type falls from Enemy to Default.
            target->Die();
            break;
        case Scene::Pedestrian:
            target = Body("Pedestrian", {0.0f, 0.0f, 10.0f}, Faction::Civilian);
            break;
        case Scene::FriendlyPedestrian:
            target = Body("Pedestrian", {0.0f, 0.0f, 10.0f}, Faction::Civilian);
            // Same body and same place as the scene before; the changed relation alone turns the
            // result from Enemy to Default.
            FactionsManager::Instance()->ChangePlayerRelations(Faction::Civilian, Relations::Friendly);
            break;
        case Scene::DriverBehindCar:
            car = Car(10.0f);
            target = Body("Driver", {0.0f, 0.0f, 12.0f}, Faction::Civilian);
            break;
        case Scene::FriendlyDriverBehindCar:
            car = Car(10.0f);
            target = Body("Driver", {0.0f, 0.0f, 12.0f}, Faction::Civilian);
            // Unlike a friend in the open, a friendly driver reached through the car still comes
            // back as Enemy.
            FactionsManager::Instance()->ChangePlayerRelations(Faction::Civilian, Relations::Friendly);
            break;
        case Scene::DriverBeyondPierce:
            car = Car(10.0f);
            target = Body("Driver", {0.0f, 0.0f, 14.5f}, Faction::Civilian);
            break;
        case Scene::CrateBehindCar:
            car = Car(10.0f);
            target = Body("Crate", {0.0f, 0.0f, 12.0f}, Faction::Civilian, 0);
            break;
    }
    // The shooter's capsule lies on the line at z = -0.3 and would stop the ray before anything
    // else. Switched off, it can still be passed as the owner of the shot.
    if (c.scene != Scene::Shooter) shooter->gameObject()->SetActive(false);
    Step();

    const Vector3 from{0.0f, 1.0f, -2.0f};
    const CastResult& r = targets->ShootFromAt(shooter, from, {0.0f, 0.0f, 1.0f}, 50.0f);
    // The returned reference points into the manager, so the next cast overwrites what it shows. A
    // caller that needs two results must read or copy the first before it casts again.
    EXPECT_EQ(&r, &targets->castResult) << "every cast fills the one shared result";
    EXPECT_EQ(r.TargetType, c.type);
    // The branches share a type because a VehicleStatus is itself a HitEntity; a car hit on its
    // skin is reported as the entity.
    const HitEntity* expected = c.entity == Who::Target ? target : c.entity == Who::Car ? car : nullptr;
    EXPECT_EQ(r.HitEntity.get(), expected);
    EXPECT_NEAR(r.HitPosition.z, c.hitZ, kHitTol);
    EXPECT_NEAR(r.RayLength, c.endZ - from.z, kHitTol);
    // HitVector is the direction of flight, not the surface normal, which would point back towards
    // -z here.
    EXPECT_NEAR(r.HitVector.z, 1.0f, kTol);
    // A null TargetObject is the mark of a miss. The entity cannot serve for that, as a hit on
    // one's own collider has an object but no entity.
    EXPECT_EQ(r.TargetObject.get() == nullptr, c.type == TargetType::None);
}

INSTANTIATE_TEST_SUITE_P(
    Aiming, ShotCasts,
    ::testing::Values(
        CastCase{"SkyIsAMissAtFullLength", Scene::Sky, TargetType::None, Who::Nobody, 48.0f, 48.0f},
        CastCase{"OwnColliderHarmsNobody", Scene::Shooter, TargetType::Default, Who::Nobody, -0.3f, -0.3f},
        CastCase{"DeadBodyIsNoEnemy", Scene::DeadBody, TargetType::Default, Who::Target, 9.7f, 9.7f},
        CastCase{"NeutralPedestrianIsAnEnemy", Scene::Pedestrian, TargetType::Enemy, Who::Target, 9.7f, 9.7f},
        CastCase{"FriendIsSpared", Scene::FriendlyPedestrian, TargetType::Default, Who::Target, 9.7f, 9.7f},
        CastCase{"DriverBehindTheCarIsHit", Scene::DriverBehindCar, TargetType::Enemy, Who::Target, 11.7f,
                 10.0f},
        CastCase{"DriversSideIsNotAsked", Scene::FriendlyDriverBehindCar, TargetType::Enemy, Who::Target,
                 11.7f, 10.0f},
        CastCase{"DriverBeyondFourMetresIsSafe", Scene::DriverBeyondPierce, TargetType::Enemy, Who::Car,
                 10.0f, 10.0f},
        CastCase{"OnlyTheCharacterLayerIsPierced", Scene::CrateBehindCar, TargetType::Enemy, Who::Car, 10.0f,
                 10.0f}),
    [](const ::testing::TestParamInfo<CastCase>& info) { return info.param.name; });

// The aimed shot leaves the muzzle for what the camera sees through the crosshair.
TEST_F(Aiming, AimedShotIntoTheSkyEndsAtTheWeaponsReach) {
    Vector3 direction;
    // The first call is checked in full before the second one, because both references name the
    // same shared result.
    const CastResult& r = targets->ShootFromCamera(shooter, Vector3::zero(), direction, 0.0f, gun, false);
    EXPECT_EQ(r.TargetType, TargetType::None);
    EXPECT_NEAR(r.RayLength, camera->farClipPlane, kTol) << "length 0 is the far clip distance";

    // The short form takes its length from the gun's AttackDistance, and it does not fall back to
    // the far clip distance as the form above does with length 0.
    const CastResult& atReach = targets->ShootFromCamera(shooter, Vector3::zero(), gun);
    EXPECT_EQ(atReach.TargetType, TargetType::None);
    EXPECT_NEAR(atReach.RayLength, 80.0f, kTol);
    const Vector3 muzzle = gun->Muzzle->position();
    const Vector3 origin = RayOrigin(atReach);
    EXPECT_NEAR((origin - muzzle).Magnitude(), 0.0f, kTol);
    // Toward the point at the far clip distance on the camera's ray through the crosshair.
    const Ray view = camera->ScreenPointToRay(targets->CurrCrosshairPosition());
    // The aim point lies 300 m out although the shot itself ends after 80. The shorter reach cuts
    // the ray but does not change its direction.
    const Vector3 aim = (view.GetPoint(camera->farClipPlane) - muzzle).Normalized();
    // Two unit vectors have a dot product of 1 when they are parallel; the tolerance of 1e-5
    // allows about a quarter of a degree.
    EXPECT_NEAR(Vector3::Dot(atReach.HitVector, aim), 1.0f, 1e-5f);
}

TEST_F(Aiming, AimedShotHitsWhatTheCrosshairCovers) {
    // The wall's near face is at z = 19.5, inside the gun's reach of 80, and is wide enough to
    // fill the view's centre.
    Wall({0.0f, 1.4f, 20.0f}, {10.0f, 10.0f, 1.0f});
    Step();
    const Ray view = camera->ScreenPointToRay(targets->CurrCrosshairPosition());
    RaycastHit seen;
    // An independent ray from the camera gives the point to compare with. The shot starts at the
    // muzzle instead, so agreement shows that it converges on what the crosshair covers.
    ASSERT_TRUE(Physics::Raycast(view, seen, 300.0f));
    const CastResult& r = targets->ShootFromCamera(shooter, Vector3::zero(), gun);
    EXPECT_EQ(r.TargetType, TargetType::Default);
    EXPECT_NEAR((r.HitPosition - seen.point).Magnitude(), 0.0f, 1e-2f);
}

// Scatter is added to the unit direction, and the sum is made unit length again. For a straight
// shot along z, (0.1, 0, 1) becomes about (0.0995, 0, 0.995), a bend of nearly 6 degrees.
TEST_F(Aiming, ScatterBendsTheShot) {
    Vector3 straight;
    // The direction is written to the caller's own vector, so it survives the second cast, which
    // the shared result would not.
    targets->ShootFromCamera(shooter, Vector3::zero(), straight, 0.0f, gun, false);
    Vector3 bent;
    const Vector3 scatter{0.1f, 0.0f, 0.0f};
    const CastResult& r = targets->ShootFromCamera(shooter, scatter, bent, 0.0f, gun, false);
    EXPECT_NEAR((bent - (straight + scatter).Normalized()).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((r.HitVector - bent).Magnitude(), 0.0f, 1e-5f);
}

TEST_F(Aiming, HumanoidShotStartsAtTheHoldHeightBesideTheOwner) {
    shooter->transform().SetRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    Step();
    // Read after the turn, in the shooter's own space. The gun is a child of the shooter and turns
    // with it, so the sideways part stays 0.8.
    const Vector3 side = shooter->transform().InverseTransformPoint(gun->Muzzle->position());
    Vector3 direction;
    // The last argument asks for the humanoid start. Of the muzzle's place only the sideways
    // distance is kept: height becomes 1 and forward becomes 0, so (0.8, 1.4, 0.5) gives a start
    // at (0.8, 1, 0) in the shooter's space.
    const CastResult& r = targets->ShootFromCamera(shooter, Vector3::zero(), direction, 50.0f, gun, true);
    const Vector3 expected = shooter->transform().TransformPoint({side.x, 1.0f, 0.0f});
    EXPECT_NEAR((RayOrigin(r) - expected).Magnitude(), 0.0f, kTol);
}

// A wall close beside the camera: what the crosshair covers lies behind the gun.
struct BackwardsCase {
    std::string name;
    bool ignoreMuzzleDirection;
};
void PrintTo(const BackwardsCase& c, std::ostream* os) {
    *os << c.name;
}
class AimPointBehindTheMuzzle : public Aiming, public ::testing::WithParamInterface<BackwardsCase> {};

TEST_P(AimPointBehindTheMuzzle, FollowsTheCameraUnlessTheGunIgnoresIt) {
    gun->IgnoreMuzzleDirection = GetParam().ignoreMuzzleDirection;
    // The near face at z = -1.6 is 1.4 m in front of the camera but 2.1 m behind the muzzle at
    // 0.5, so the way from the muzzle to the aim point leads backwards.
    Wall({0.8f, 1.4f, -1.5f}, {0.4f, 0.4f, 0.2f});
    Step();
    Vector3 direction;
    targets->ShootFromCamera(shooter, Vector3::zero(), direction, 0.0f, gun, false);
    const Vector3 forward = camera->transform().forward();
    // With the flag set the shot goes straight to the aim point, even backwards, which makes the
    // dot product negative. Without it the shot takes the camera's forward direction.
    if (GetParam().ignoreMuzzleDirection) {
        EXPECT_LT(Vector3::Dot(direction, gun->Muzzle->forward()), 0.0f) << "straight at the aim point";
    } else {
        EXPECT_NEAR((direction - forward).Magnitude(), 0.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Aiming, AimPointBehindTheMuzzle,
                         ::testing::Values(BackwardsCase{"CameraForward", false},
                                           BackwardsCase{"IgnoredMuzzleDirection", true}),
                         [](const ::testing::TestParamInfo<BackwardsCase>& info) { return info.param.name; });

TEST_F(Aiming, AShotFromAtAndAtStartWhereTheyAreTold) {
    // This result is checked before ShootAt runs, since that call fills the same object again.
    const CastResult& from = targets->ShootFromAt(shooter, {5.0f, 2.0f, 5.0f}, {1.0f, 0.0f, 0.0f}, 10.0f);
    EXPECT_NEAR((RayOrigin(from) - Vector3{5.0f, 2.0f, 5.0f}).Magnitude(), 0.0f, kTol);
    shooter->transform().SetPosition({3.0f, 0.0f, 3.0f});
    shooter->transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Step();
    // ShootAt is given no start and begins 1 m above the owner's position: an owner at (3, 0, 3)
    // shoots from (3, 1, 3).
    const CastResult& at = targets->ShootAt(shooter, {0.0f, 0.0f, 1.0f}, 10.0f);
    EXPECT_NEAR((RayOrigin(at) - Vector3{3.0f, 1.0f, 3.0f}).Magnitude(), 0.0f, kTol)
        << "the hold point is a world offset, not turned with the owner";
}

// Collects the error lines logged while it lives.
class ErrorLog {
public:
    ErrorLog() {
        // The sink keeps a pointer to this object, so the object must stay where it is until the
        // destructor removes the sink.
        token_ = Log::AddSink([this](const LogLine& line) {
            if (line.level == LogLevel::Error) lines.push_back(line.text);
        });
    }
    ~ErrorLog() { Log::RemoveSink(token_); }
    std::vector<std::string> lines;

private:
    int token_ = 0;
};

// Neither a gun nor a player is set, so there is no muzzle to start from. The miss is measured
// from the camera: its end is the point 40 m along the view ray.
TEST_F(Aiming, NoRangedWeaponIsALoggedMissAlongTheCameraRay) {
    ErrorLog errors;
    Vector3 direction;
    const CastResult& r =
        targets->ShootFromCamera(shooter, Vector3::zero(), direction, 40.0f, nullptr, false);
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(r.TargetType, TargetType::None);
    EXPECT_EQ(r.HitEntity.get(), nullptr);
    const Ray view = camera->ScreenPointToRay(targets->CurrCrosshairPosition());
    EXPECT_NEAR((r.HitPosition - view.GetPoint(40.0f)).Magnitude(), 0.0f, kTol);
    EXPECT_NEAR(r.RayLength, 40.0f, kTol);
}

TEST_F(Aiming, WithoutAGunGivenThePlayersRangedWeaponInHandShoots) {
    GameObject* hero = GameObject::Create("Hero");
    auto* hands = hero->AddComponent<WeaponController>();
    auto* me = hero->AddComponent<Player>();
    me->SetEnabled(false);
    targets->player = me;
    hands->currentWeapon = gun;
    {
        // The block ends this log's life before the fists are tried, so each of the two logs
        // counts the errors of its own cast.
        ErrorLog errors;
        const CastResult& r = targets->ShootFromCamera(shooter, Vector3::zero(), nullptr);
        EXPECT_TRUE(errors.lines.empty());
        EXPECT_NEAR((RayOrigin(r) - gun->Muzzle->position()).Magnitude(), 0.0f, kTol);
    }
    // A weapon in hand that is not ranged counts as none: the cast logs one error and reports a
    // miss.
    hands->currentWeapon = Fists::Create(hero);
    ErrorLog errors;
    const CastResult& r = targets->ShootFromCamera(shooter, Vector3::zero(), nullptr);
    EXPECT_EQ(errors.lines.size(), 1u) << "fists do not shoot";
    EXPECT_EQ(r.TargetType, TargetType::None);
}

TEST_F(Aiming, AGunWithoutAMuzzleShootsFromItsOwner) {
    // Destroy takes effect with the following step, and the gun's reference to the muzzle then
    // reads as null; the assertion below confirms that before the shot.
    Object::Destroy(gun->Muzzle->gameObject());
    shooter->transform().SetPosition({1.0f, 0.0f, 2.0f});
    Step();
    ASSERT_EQ(gun->Muzzle.get(), nullptr);
    const CastResult& r = targets->ShootFromCamera(shooter, Vector3::zero(), gun);
    // The start is the owner's position itself, at the feet, without the 1 m that ShootAt adds.
    EXPECT_NEAR((RayOrigin(r) - shooter->transform().position()).Magnitude(), 0.0f, kTol);
}

// The search looks along the crosshair's home twice a second and takes any living entity.
struct SearchCase {
    std::string name;
    bool dead;
    bool friendly;
    bool managerEnabled;
    bool found;
};
void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}
class AutoAimSearch : public Aiming, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(AutoAimSearch, TakesALivingEntityUnderTheHome) {
    const SearchCase& c = GetParam();
    HitEntity* enemy = EnemyUnderHome(20.0f, {0.0f, 1.2f, 0.0f});
    if (c.friendly)
        FactionsManager::Instance()->ChangePlayerRelations(Faction::Civilian, Relations::Friendly);
    if (c.dead) enemy->Die();
    // Starts with a target already set, so a null at the end proves that it was cleared. That
    // covers the disabled manager too, which must drop its target instead of keeping an old one.
    targets->AutoAimTarget = &shooter->transform();
    targets->SetEnabled(c.managerEnabled);
    // Longer than the half second between searches, so an enabled manager has searched at least
    // once.
    StepSeconds(0.6f);
    EXPECT_EQ(targets->AutoAimTarget.get(), c.found ? &enemy->transform() : nullptr);
    if (c.found) {
        EXPECT_NEAR((targets->TargetLocalOffset() - Vector3{0.0f, 1.2f, 0.0f}).Magnitude(), 0.0f, kTol);
    }
}

INSTANTIATE_TEST_SUITE_P(Aiming, AutoAimSearch,
                         ::testing::Values(SearchCase{"LivingEntity", false, false, true, true},
                                           SearchCase{"FactionsAreNotAsked", false, true, true, true},
                                           SearchCase{"DeadBody", true, false, true, false},
                                           SearchCase{"DisabledManager", false, false, false, false}),
                         [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

// The enemy is found within 0.55 s and then moved 30 m aside. Three frames add about 0.05 s, short
// of the next search; another 0.5 s goes past it, and the target is dropped.
TEST_F(Aiming, TheSearchRunsTwiceASecondNotEachFrame) {
    HitEntity* enemy = EnemyUnderHome(20.0f);
    const Vector3 spot = enemy->transform().position();
    StepSeconds(0.55f);
    ASSERT_EQ(targets->AutoAimTarget.get(), &enemy->transform());
    enemy->transform().SetPosition(spot + Vector3{30.0f, 0.0f, 0.0f});
    Step(3);
    EXPECT_EQ(targets->AutoAimTarget.get(), &enemy->transform()) << "kept until the next search";
    StepSeconds(0.5f);
    EXPECT_EQ(targets->AutoAimTarget.get(), nullptr);
}

TEST_F(Aiming, NoCrosshairMeansNoAutoAim) {
    GameObject* other = GameObject::Create("BareTargets");
    auto* bare = other->AddComponent<TargetManager>();
    bare->Camera = camera;
    // Set by hand so that the false read below can only come from the manager switching it off.
    bare->UseAutoAim = true;
    EnemyUnderHome(20.0f);
    StepSeconds(0.6f);
    EXPECT_FALSE(bare->UseAutoAim);
    EXPECT_EQ(bare->AutoAimTarget.get(), nullptr) << "no search runs";
}

TEST_F(Aiming, TheSwitchIsSavedAndPutsTheCrosshairHome) {
    auto* toggle = GameObject::Create("AutoAimToggle")->AddComponent<Toggle>();
    targets->AutoAimToggle = toggle;
    EXPECT_TRUE(targets->UseAutoAim) << "on by default";
    RectTransform* image = ui_detail::RectTransformOf(*crosshair->gameObject());
    const Vector2 centre = home->position();
    // The switch starts on, so the first change must give false and the second true.
    for (const bool expected : {false, true}) {
        // Pushes the crosshair away from home each round, so that its return is the work of the
        // switch.
        image->SetPosition(centre + Vector2{200.0f, 50.0f});
        targets->ChangeAutoAim();
        EXPECT_EQ(targets->UseAutoAim, expected);
        EXPECT_EQ(toggle->isOn(), expected);
        // The second argument is what an absent key yields. Passing the opposite of the expected
        // value makes a missing save fail the check.
        EXPECT_EQ(BaseProfile::ResolveValue<bool>(TargetManager::AutoAimKey, !expected), expected);
        Step();
        EXPECT_NEAR((image->position() - centre).Magnitude(), 0.0f, kTol) << "auto-aim " << expected;
    }
    // Leaves the saved value at off, which differs from the default, so the next manager's false
    // must come from the save.
    targets->ChangeAutoAim();
    auto* next = GameObject::Create("NextTargets")->AddComponent<TargetManager>();
    // The new manager needs a crosshair and a home of its own wiring, or it would switch auto-aim
    // off for want of them and prove nothing about the save.
    next->CrosshairImage = crosshair;
    next->CrosshairStart = home;
    Step();
    EXPECT_FALSE(next->UseAutoAim) << "read back from the save";
}

// The crosshair on a target: its goal, its colour, hidden in melee.
struct CrosshairCase {
    std::string name;
    bool useAutoAim;
    bool colorCrosshair;
    bool target;
    // A negative alpha is no real colour and stands for "the crosshair's normal colour", which the
    // test body knows and the case table does not.
    Color colour;
};
void PrintTo(const CrosshairCase& c, std::ostream* os) {
    *os << c.name;
}
class CrosshairColour : public Aiming, public ::testing::WithParamInterface<CrosshairCase> {};

TEST_P(CrosshairColour, ShowsTheTarget) {
    const CrosshairCase& c = GetParam();
    const Color normal{0.2f, 0.9f, 0.3f, 1.0f};
    targets->CrosshairColor = normal;
    if (c.target) EnemyUnderHome(20.0f);
    targets->UseAutoAim = c.useAutoAim;
    targets->ColorCrosshair = c.colorCrosshair;
    StepSeconds(0.6f);
    // The case with auto-aim off still expects a target: the search goes on, and only the
    // colouring depends on the switch.
    ASSERT_EQ(targets->AutoAimTarget.get() != nullptr, c.target);
    const Color expected = c.colour.a < 0.0f ? normal : c.colour;
    EXPECT_EQ(crosshair->color(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Aiming, CrosshairColour,
    ::testing::Values(CrosshairCase{"RedOnATarget", true, true, true, Color::red()},
                      CrosshairCase{"NormalWithoutATarget", true, true, false, Color{0, 0, 0, -1}},
                      CrosshairCase{"NormalWhenNotColouring", true, false, true, Color{0, 0, 0, -1}},
                      CrosshairCase{"NormalWithAutoAimOff", false, true, true, Color{0, 0, 0, -1}}),
    [](const ::testing::TestParamInfo<CrosshairCase>& info) { return info.param.name; });

TEST_F(Aiming, TheCrosshairSlidesOntoTheTargetAndBackHome) {
    // Aimed at well to the right of where the search ray met it.
    HitEntity* enemy = EnemyUnderHome(20.0f, {4.0f, 1.0f, 0.0f});
    StepSeconds(0.6f);
    ASSERT_EQ(targets->AutoAimTarget.get(), &enemy->transform());
    // The goal is the target's position plus its offset, put on the screen. The enemy is not
    // turned, so the local offset can be added in world space.
    const Vector3 onScreen =
        camera->WorldToScreenPoint(enemy->transform().position() + targets->TargetLocalOffset());
    const Vector2 goal{onScreen.x, onScreen.y};
    const Vector2 centre = home->position();
    auto distanceTo = [&](Vector2 p) {
        const Vector3 now = targets->CurrCrosshairPosition();
        return (Vector2{now.x, now.y} - p).Magnitude();
    };
    const float start = distanceTo(goal);
    // Makes sure there is a real distance to cover, so the check for less than 70 percent of it
    // means movement and not rounding.
    ASSERT_GT(start, 50.0f);
    StepSeconds(0.5f);
    EXPECT_LT(distanceTo(goal), start * 0.7f) << "part of the way after half a second";
    StepSeconds(8.0f);
    EXPECT_LT(distanceTo(goal), 1.0f);
    EXPECT_NEAR((targets->RopeAimPosition() - targets->CurrCrosshairPosition()).Magnitude(), 0.0f, kTol);

    // The target stays under the home ray, yet the crosshair returns: this flag overrules the
    // target.
    targets->MoveCrosshair = false;
    StepSeconds(8.0f);
    EXPECT_LT(distanceTo(centre), 1.0f) << "home while the player fires";
}

// Hiding works on the image component's enabled flag, so the crosshair's object stays active.
TEST_F(Aiming, AHiddenCrosshairIsDisabled) {
    targets->HideCrosshair = true;
    Step();
    EXPECT_FALSE(crosshair->enabled());
    targets->HideCrosshair = false;
    Step();
    EXPECT_TRUE(crosshair->enabled());
}

}  // namespace
}  // namespace vc
