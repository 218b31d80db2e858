#include "content/camera_rig.h"

#include <cmath>
#include <string>
#include <type_traits>

#include "camera/collision/camera_collision.h"
#include "camera/camera_instance.h"
#include "camera/camera_manager.h"
#include "camera/config/car_config.h"
#include "camera/effects/camera_effect.h"
#include "camera/effects/spring_effect.h"
#include "camera/config/collision_config.h"
#include "camera/modes/dead_camera_mode.h"
#include "camera/config/dead_config.h"
#include "camera/effects/earthquake.h"
#include "camera/effects/effect_manager.h"
#include "camera/effects/explosion_cfx.h"
#include "camera/effects/fall.h"
#include "camera/effects/fire_kick.h"
#include "camera/modes/fly_camera_mode.h"
#include "camera/config/fly_config.h"
#include "camera/input/input_manager.h"
#include "camera/effects/no.h"
#include "camera/modes/shop_camera_mode.h"
#include "camera/effects/sprint_shake.h"
#include "camera/effects/stomp.h"
#include "camera/modes/third_person_camera_mode_big.h"
#include "camera/config/third_person_config_big.h"
#include "camera/input/third_person_input.h"
#include "camera/modes/vehicle_camera_mode.h"
#include "camera/effects/yes.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"

namespace vc {
namespace {

// The on-foot camera as this game frames it: the built-in table looks at the target's feet from
// 2 m at ground height; the scene's text lifts the look point to the shoulders, stands the camera
// back and tips it a little down, in every on-foot mode alike. It is the config's resource text,
// so a file in the data folder still overrides it key by key.
constexpr float kLookHeight = 1.4f;
constexpr float kDistance = 4.0f;
constexpr float kPitch = 12.0f;

std::string OnFootSceneText() {
    Config::ModeTable table;
    ThirdPersonConfigBIG::BuildTable(table);
    std::string text = "{";
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (i > 0) text += ",";
        text += "\"" + table.at(i).first + "\":{"
                "\"TargetOffset\":[\"Vector3\",0," + std::to_string(kLookHeight) + ",0],"
                "\"Distance\":[\"Range\"," + std::to_string(kDistance) + ",0,10],"
                "\"DefaultYRotation\":[\"Range\"," + std::to_string(kPitch) + ",-80,80]}";
    }
    return text + "}";
}

template <class ConfigT, class ModeT>
ModeT* AddMode(GameObject* root, const char* name) {
    GameObject* host = GameObject::Create(name, root);
    if constexpr (!std::is_void_v<ConfigT>) host->AddComponent<ConfigT>();
    return host->AddComponent<ModeT>();
}

// A timed effect's length and fades, and a spring effect's spring, in seconds and the spring's units.
struct Timeline {
    float length = 1.0f, fadeIn = 0.0f, fadeOut = 0.0f;
};
struct SpringTuning {
    float mass = 1.0f, distance = 0.0f, strength = 0.0f, damping = 0.0f;
};

void SetTimeline(CameraEffect* effect, Timeline t) {
    effect->Length = t.length;
    effect->FadeIn = t.fadeIn;
    effect->FadeOut = t.fadeOut;
}

void SetSpring(SpringEffect* effect, SpringTuning s) {
    effect->Mass = s.mass;
    effect->Distance = s.distance;
    effect->Strength = s.strength;
    effect->Damping = s.damping;
}

template <class Effect>
Effect* AddShake(GameObject* host, float size, float speed) {
    auto* shake = host->AddComponent<Effect>();
    shake->Size = size;
    shake->Speed = speed;
    return shake;
}

template <class Effect>
void AddNod(GameObject* host, float angle, float speed) {
    auto* nod = host->AddComponent<Effect>();
    nod->Angle = angle;
    nod->Speed = speed;
}

// The effects sit on their own "EffectManager" object with the values this game's camera is tuned
// to. Every spring has a positive mass, and the kick's rise is shorter than its length, so no step
// divides by zero.
void AddEffects(GameObject* root) {
    GameObject* host = GameObject::Create("EffectManager", root);
    host->AddComponent<EffectManager>();

    // A light sway of half a degree at a running pace, not a blur.
    AddShake<SprintShake>(host, 0.5f, 30.0f);
    SetTimeline(AddShake<Earthquake>(host, 1.5f, 40.0f), {.length = 3.0f, .fadeIn = 0.5f, .fadeOut = 1.0f});

    // A jolt and a push along the line to the blast that rings out over its 1.2 s (about 1.6 Hz,
    // lightly damped).
    auto* blast = host->AddComponent<ExplosionCFX>();
    SetSpring(blast, {.mass = 1.0f, .distance = 0.6f, .strength = 100.0f, .damping = 5.0f});
    blast->Size = 2.0f;
    blast->Speed = 80.0f;
    SetTimeline(blast, {.length = 1.2f, .fadeIn = 0.0f, .fadeOut = 0.6f});

    // A bounce upward that settles within its 0.8 s.
    auto* stomp = host->AddComponent<Stomp>();
    SetSpring(stomp, {.mass = 1.0f, .distance = 0.3f, .strength = 150.0f, .damping = 8.0f});
    SetTimeline(stomp, {.length = 0.8f, .fadeIn = 0.0f, .fadeOut = 0.4f});

    // A hard landing: three frames of push give a dip of about 0.2 m a seventh of a second later,
    // then the spring brings the camera back; the impact speed caps the dip.
    auto* fall = host->AddComponent<Fall>();
    SetSpring(fall, {.mass = 1.0f, .distance = 0.0f, .strength = 80.0f, .damping = 10.0f});
    fall->Force = 1.2f;
    fall->ForceFrames = 3;
    SetTimeline(fall, {.length = 1.0f, .fadeIn = 0.0f, .fadeOut = 0.5f});

    // The view tips up fast and eases back down.
    auto* kick = host->AddComponent<FireKick>();
    kick->KickTime = 0.06f;
    SetTimeline(kick, {.length = 0.35f, .fadeIn = 0.0f, .fadeOut = 0.0f});

    AddNod<Yes>(host, 3.0f, 12.0f);
    AddNod<No>(host, 3.0f, 12.0f);
}

// "Main Camera", placed where the on-foot camera will stand, so the first frame already frames the
// target.
Camera* AddMainCamera(GameObject* root, const CameraRigOptions& options) {
    GameObject* cameraObject = GameObject::Create("Main Camera", root);
    cameraObject->set_tag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->farClipPlane = options.farClipPlane;
    cameraObject->AddComponent<AudioListener>();
    if (options.target != nullptr) {
        const Transform* target = options.target;
        const Vector3 look = target->position() + Vector3::up() * kLookHeight;
        const Vector3 back = Vector3{target->forward().x, 0.0f, target->forward().z}.Normalized();
        const float pitch = kPitch * Mathf::Deg2Rad;
        cameraObject->transform().SetPosition(look - back * (kDistance * std::cos(pitch)) +
                                              Vector3::up() * (kDistance * std::sin(pitch)));
        cameraObject->transform().LookAt(look);
    }
    return camera;
}

// The collision and the effects wake before the manager, whose creation initialises the home mode,
// which takes the collision singleton.
void AddCollisionEffectsAndInput(GameObject* root) {
    GameObject* collision = GameObject::Create("CameraCollision", root);
    collision->AddComponent<CollisionConfig>();
    collision->AddComponent<CameraCollision>();
    AddEffects(root);
    // The input record with the game's preset (the preset first: the record takes the presets on
    // its object when it wakes).
    GameObject* input = GameObject::Create("CameraInput", root);
    input->AddComponent<ThirdPersonInput>();
    input->AddComponent<InputManager>();
}

// One object per mode with its table beside it; gives the on-foot mode, the home mode.
ThirdPersonCameraModeBIG* AddModes(GameObject* root) {
    auto* onFoot = AddMode<ThirdPersonConfigBIG, ThirdPersonCameraModeBIG>(root, "ThirdPersonBig");
    // Set before the table is built, which happens when the rig wakes.
    auto* onFootConfig = onFoot->gameObject()->GetComponent<ThirdPersonConfigBIG>();
    onFootConfig->ResourceAsset = OnFootSceneText();
    onFootConfig->hasResourceAsset = true;
    AddMode<FlyConfig, FlyCameraMode>(root, "Fly");
    AddMode<CarConfig, VehicleCameraMode>(root, "Vehicle");
    AddMode<DeadConfig, DeadCameraMode>(root, "Dead");
    AddMode<void, ShopCameraMode>(root, "Shop");
    return onFoot;
}

}  // namespace

GameObject* BuildCameraRig(const CameraRigOptions& options) {
    GameObject* root = GameObject::Create(CameraInstance::RootName, options.parent);
    // Everything wakes together at the end, in child order.
    root->SetActive(false);

    Camera* camera = AddMainCamera(root, options);
    AddCollisionEffectsAndInput(root);
    ThirdPersonCameraModeBIG* onFoot = AddModes(root);

    // Last child: its creation walks the modes above, so they must exist and be awake.
    GameObject* managerObject = GameObject::Create("CameraManager", root);
    auto* manager = managerObject->AddComponent<CameraManager>();
    manager->OrlenCamera = camera;
    manager->ActivateModeOnStart = onFoot;
    manager->CameraTarget = options.target;

    root->SetActive(true);
    return root;
}

}  // namespace vc
