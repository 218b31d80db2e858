/*
 * Builds two kinds of template that fit together: controller objects shared between NPCs, and one
 * NPC object per look and ride. BuildNpcControllerTemplates has to run first, because BuildNpc
 * reads the simple and smart templates plus one pedestrian template from its result and stores
 * pointers to their controller components. A ride is carried as an index from 0 to 3 that picks
 * the name, the behaviour, the prop kind and the slot in the riders array, so those four orders
 * must agree. Within BuildNpc the order of steps matters too: the model comes before the ragdoll
 * copied from it, and HumanoidNPC before the voice that is attached to it.
 */
#include "content/npc/npc_builder.h"

#include <string>

#include "characters/ragdolls/ragdoll_status.h"
#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "characters/sensors/water_sensor.h"
#include "content/humanoid/humanoid_rig.h"
#include "content/humanoid/npc_controller.h"
#include "content/npc/ride_props.h"
#include "content/physics_layers.h"
#include "content/ragdoll/humanoid_ragdoll.h"
#include "content/sound_clips.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "world/status/body_part_damage_reciever.h"
#include "world/npc/dummy_npc_sensor.h"
#include "world/npc/humanoid_npc.h"
#include "world/status/humanoid_status_npc.h"
#include "world/npc/pedestrian_humanoid_controller.h"
#include "world/npc/simple_humanoid_controller.h"
#include "world/npc/smart_humanoid_controller.h"
#include "world/npc/specific_npc_links.h"
#include "world/npc/talking_object.h"

namespace vc {

namespace {

constexpr float kCapsuleHeight = 1.8f;
constexpr float kCapsuleRadius = 0.3f;
// With a height of 1.8 the capsule runs from 0.85 - 0.9 = -0.05 to 1.75, so its lower end dips
// slightly below the model's origin.
constexpr Vector3 kCapsuleCentre{0.0f, 0.85f, 0.0f};
// The obstacle box starts just beyond the capsule and reaches 0.8 m ahead, chest high.
constexpr Vector3 kSensorCentre{0.0f, 0.9f, kCapsuleRadius + 0.05f + 0.4f};
// Around the centre above, this covers 0.3 to 1.5 in height and 0.35 to 1.15 ahead, and is as wide
// as the capsule (0.6). A change to the depth here needs the 0.4 in the centre changed to half of
// it, or the box overlaps the capsule or leaves a wider gap.
constexpr Vector3 kSensorSize{0.6f, 1.2f, 0.8f};
// The probe sphere spans 0.8 to 1.2 above the root, so water lower than 0.8 does not touch it.
constexpr float kWaterProbeHeight = 1.0f;
constexpr float kWaterProbeRadius = 0.2f;

// Indexed by the result of RideIndex, and in the same order as RidePropKind, kRides and the riders
// array.
constexpr std::string_view kRideNames[] = {"SkateBoard", "HoverBoard", "Gyro", "SmallBicycle"};

// Gives the slot of a ride in the tables, or -1 for any other behaviour, which BuildNpc takes to
// mean walking.
int RideIndex(HumanoidBehaiviour ride) {
    switch (ride) {
        case HumanoidBehaiviour::SkateBoard:
            return 0;
        case HumanoidBehaiviour::HoverBoard:
            return 1;
        case HumanoidBehaiviour::Gyro:
            return 2;
        case HumanoidBehaiviour::SmallBicycle:
            return 3;
        default:
            return -1;
    }
}

// A disabled animator: only its state machine is used, installed on the NPC's animator at Init.
Animator* AddAnimationSet(GameObject& controller, std::shared_ptr<const AnimatorController> set) {
    auto* animator = controller.AddComponent<Animator>();
    animator->SetController(std::move(set));
    animator->SetEnabled(false);
    return animator;
}

// The offset ahead of the NPC is in the collider's centre, while the sensor object itself stays at
// the controller's origin. As a trigger the box reports overlaps without pushing what it meets.
DummyNPCSensor* AddObstacleSensor(GameObject& controller) {
    GameObject* sensor = GameObject::Create("ObstacleSensor", &controller);
    sensor->set_layer(Layers::NPCSensor);
    auto* box = sensor->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter(kSensorCentre);
    box->SetSize(kSensorSize);
    return sensor->AddComponent<DummyNPCSensor>();
}

// Makes a template with one controller of type T, its animation set and an obstacle box. The
// compile-time branch lets T lack the ObstacleSensor and RotateSpeed fields: types outside the
// SimpleHumanoidController family still get the box as a child, but no pointer to it is stored
// here.
template <class T>
T* ControllerTemplate(std::string name, std::shared_ptr<const AnimatorController> set) {
    GameObject* object = GameObject::CreateTemplate(std::move(name));
    auto* controller = object->AddComponent<T>();
    controller->AnimatorWithController = AddAnimationSet(*object, std::move(set));
    if constexpr (std::is_base_of_v<SimpleHumanoidController, T>) {
        controller->ObstacleSensor = AddObstacleSensor(*object);
        controller->RotateSpeed = 2.0f;
    } else {
        AddObstacleSensor(*object);
    }
    return controller;
}

// 'ride' must be 0 to 3, since it indexes two tables and is cast to RidePropKind. With prefix
// "Npc", ride 3 gives "NpcPedestrianOnSmallBicycle" at 4 m/s, and ride 2 gives
// "NpcPedestrianOnGyro" at 3 m/s.
PedestrianHumanoidController* RiderTemplate(std::string_view prefix, int ride) {
    static constexpr HumanoidBehaiviour kRides[] = {HumanoidBehaiviour::SkateBoard,
                                                    HumanoidBehaiviour::HoverBoard, HumanoidBehaiviour::Gyro,
                                                    HumanoidBehaiviour::SmallBicycle};
    auto* rider = ControllerTemplate<PedestrianHumanoidController>(
        std::string(prefix) + "PedestrianOn" + std::string(kRideNames[ride]), humanoid::NpcRideController());
    const auto kind = static_cast<RidePropKind>(ride);
    rider->behaiviour = kRides[ride];
    rider->speed = kind == RidePropKind::SmallBicycle ? kBicycleSpeed : kBoardSpeed;
    RidePropTargets targets;
    // This call fills 'targets', so the limb fields can only be copied after it. They stay null
    // for the skateboard and the hoverboard, which have no limb targets.
    rider->behvObject = BuildRideProp(*rider->gameObject(), kind, &targets);
    rider->dummyPropObject = BuildLoosePropTemplate(kind);
    rider->leftHand = targets.leftHand;
    rider->rightHand = targets.rightHand;
    rider->leftFoot = targets.leftFoot;
    rider->rightFoot = targets.rightFoot;
    rider->footRotation = targets.footRotation;
    return rider;
}

// Needs HumanoidNPC on the root already, as the last line writes to it. Clip names are joined from
// the phrase and the pitch, so a high voice loads "VoiceAlarmHigh" for the alarm.
void AddVoice(GameObject& root, bool high) {
    GameObject* voice = GameObject::Create("Voice", &root);
    auto* source = voice->AddComponent<AudioSource>();
    source->spatialBlend = 1.0f;
    source->minDistance = 3.0f;
    source->maxDistance = 40.0f;
    auto* talking = voice->AddComponent<TalkingObject>();
    const std::string pitch = high ? "High" : "Low";
    const struct {
        TalkingObject::PhraseType type;
        const char* clip;
        float chance;
    } kPhrases[] = {
        {TalkingObject::PhraseType::Greeting, "VoiceGreeting", 0.5f},
        {TalkingObject::PhraseType::Alarm, "VoiceAlarm", 1.0f},
        {TalkingObject::PhraseType::RunOut, "VoiceRunOut", 0.8f},
        {TalkingObject::PhraseType::Attack, "VoiceAttack", 0.8f},
    };
    for (const auto& p : kPhrases) {
        TalkingObject::Phrase& phrase = talking->Phrases.emplace_back();
        phrase.Type = p.type;
        phrase.Clips.push_back(SoundClips::Get(std::string(p.clip) + pitch));
        phrase.ChanceToProc = p.chance;
    }
    root.GetComponent<HumanoidNPC>()->NPCPhrases = talking;
}

// On this layer the probe meets water volumes only, so ground, people and vehicles do not set it
// off.
WaterSensor* AddWaterSensor(GameObject& root) {
    GameObject* object = GameObject::Create("WaterSensor", &root);
    object->set_layer(Layers::NPCWaterProbe);
    object->transform().SetLocalPosition({0.0f, kWaterProbeHeight, 0.0f});
    auto* probe = object->AddComponent<SphereCollider>();
    probe->SetRadius(kWaterProbeRadius);
    probe->SetIsTrigger(true);
    return object->AddComponent<WaterSensor>();
}

Faction FactionOf(NpcKind kind) {
    switch (kind) {
        case NpcKind::Gang:
            return Faction::Gang;
        case NpcKind::Police:
            return Faction::Police;
        default:
            return Faction::Civilian;
    }
}

// The coward flag counts for civilians only; gang members and police are aggressive whatever it
// says.
ActionType TemperOf(const NpcLookSpec& look) {
    if (look.kind != NpcKind::Civilian) return ActionType::Agressive;
    return look.coward ? ActionType::Coward : ActionType::Neutral;
}

// Returns the first match in the hierarchy, inactive objects included, or null. BuildNpc uses the
// result at once, so the rig must contain all four bones it asks for.
Transform* Bone(GameObject& model, std::string_view name) {
    for (Transform* t : model.GetComponentsInChildren<Transform>(true))
        if (t->name() == name) return t;
    return nullptr;
}

}  // namespace

NpcControllerTemplates BuildNpcControllerTemplates(std::string_view prefix) {
    NpcControllerTemplates t;
    const std::string p(prefix);
    t.simple =
        ControllerTemplate<SimpleHumanoidController>(p + "SimpleController", humanoid::NpcWalkController())
            ->gameObject();
    t.walker = ControllerTemplate<PedestrianHumanoidController>(p + "PedestrianWalker",
                                                                humanoid::NpcWalkController())
                   ->gameObject();
    t.smart =
        ControllerTemplate<SmartHumanoidController>(p + "SmartController", humanoid::NpcWalkController())
            ->gameObject();
    // Slot i holds the rider for ride index i, which is how BuildNpc looks it up.
    for (int ride = 0; ride < 4; ++ride)
        t.riders[static_cast<std::size_t>(ride)] = RiderTemplate(p, ride)->gameObject();
    return t;
}

GameObject* BuildNpc(const NpcLookSpec& look, HumanoidBehaiviour ride,
                     const NpcControllerTemplates& controllers, GameObject& ragdolls) {
    const int rideIndex = RideIndex(ride);
    std::string name(look.name);
    // "GangGreen" on a gyro becomes "GangGreenOnGyro", and its ragdoll "GangGreenOnGyroRagdoll"; a
    // walker keeps the plain look name.
    if (rideIndex >= 0) name += "On" + std::string(kRideNames[rideIndex]);
    GameObject* root = GameObject::CreateTemplate(name);
    root->set_layer(Layers::Character);

    auto* body = root->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    GameObject* model = humanoid::BuildHumanoid(*root, look.look);
    // The capsule sits on the model, not the root, so the damage receiver added to the model below
    // shares its object.
    auto* capsule = model->AddComponent<CapsuleCollider>();
    capsule->SetHeight(kCapsuleHeight);
    capsule->SetRadius(kCapsuleRadius);
    capsule->SetCenter(kCapsuleCentre);
    auto* animator = root->AddComponent<Animator>();
    animator->SetAvatar(humanoid::HumanoidAvatar());
    animator->SetController(humanoid::NpcWalkController());
    animator->applyRootMotion = true;

    auto* npc = root->AddComponent<HumanoidNPC>();
    auto* status = root->AddComponent<HumanoidStatusNPC>();
    auto* links = root->AddComponent<SpecificNPCLinks>();
    status->Faction = FactionOf(look.kind);
    status->MainCollider = capsule;
    status->RagdollDestroyTime = kRagdollDestroyTime;
    // When no ragdoll is built, both the ragdoll and the wake-up link are left unset and the NPC
    // is still completed.
    if (GameObject* ragdoll = BuildHumanoidRagdoll(*model, &ragdolls.transform())) {
        ragdoll->set_name(name + "Ragdoll");
        status->Ragdoll = ragdoll;
        if (auto* wakeUper = ragdoll->GetComponentInChildren<RagdollWakeUper>(true))
            status->RagdollWakeUper = wakeUper->gameObject();
    }
    // Shots and blows land on the model's capsule; the status on the root takes them. Added after
    // the ragdoll copied the model, so a ragdoll's hits never reach the template's status.
    model->AddComponent<BodyPartDamageReciever>()->RerouteEntity = status;

    links->Hips = Bone(*model, humanoid::kHips)->gameObject();
    links->Head = Bone(*model, humanoid::kHead)->gameObject();
    links->LeftHand = Bone(*model, humanoid::kLeftHand)->gameObject();
    links->RightHand = Bone(*model, humanoid::kRightHand)->gameObject();
    links->ModelColliders.push_back(capsule);
    links->SmartActionType = TemperOf(look);

    npc->NPCRigidbody = body;
    npc->NPCAnimator = animator;
    npc->RootModel = model;
    npc->SpecificNpcLinks = links;
    npc->StatusNpc = status;
    npc->WaterSensor = AddWaterSensor(*root);
    // The NPC and its status share one sensor, so both react to the same probe.
    status->WaterSensor = npc->WaterSensor;
    AddVoice(*root, look.highVoice);

    GameObject* pedestrian =
        rideIndex >= 0 ? controllers.riders[static_cast<std::size_t>(rideIndex)] : controllers.walker;
    // These point at components on the shared templates, not at copies, so a change to a
    // controller template affects every NPC template linked to it. Only the Pedestrian entry
    // depends on the ride.
    npc->Controllers = {
        {NPCControllerType::Simple, controllers.simple->GetComponent<BaseControllerNPC>()},
        {NPCControllerType::Pedestrian, pedestrian->GetComponent<BaseControllerNPC>()},
        {NPCControllerType::Smart, controllers.smart->GetComponent<BaseControllerNPC>()},
    };
    return root;
}

}  // namespace vc
