#include "content/camera_rig.h"

#include <cmath>
#include <string>
#include <type_traits>

#include "camera/collision/camera_collision.h"
#include "camera/camera_instance.h"
#include "camera/camera_manager.h"
#include "camera/config/car_config.h"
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

// The effects sit on their own "EffectManager" object with the values this game's camera is tuned
// to. Every spring has a positive mass, and the kick's rise is shorter than its length, so no step
// divides by zero.
void AddEffects(GameObject* root) {
    GameObject* host = GameObject::Create("EffectManager", root);
    host->AddComponent<EffectManager>();

    // A light sway of half a degree at a running pace, not a blur.
    auto* sprint = host->AddComponent<SprintShake>();
    sprint->Size = 0.5f;
    sprint->Speed = 30.0f;

    auto* quake = host->AddComponent<Earthquake>();
    quake->Size = 1.5f;
    quake->Speed = 40.0f;
    quake->Length = 3.0f;
    quake->FadeIn = 0.5f;
    quake->FadeOut = 1.0f;

    // A jolt and a push along the line to the blast that rings out over its 1.2 s (about 1.6 Hz,
    // lightly damped).
    auto* blast = host->AddComponent<ExplosionCFX>();
    blast->Mass = 1.0f;
    blast->Distance = 0.6f;
    blast->Strength = 100.0f;
    blast->Damping = 5.0f;
    blast->Size = 2.0f;
    blast->Speed = 80.0f;
    blast->Length = 1.2f;
    blast->FadeIn = 0.0f;
    blast->FadeOut = 0.6f;

    // A bounce upward that settles within its 0.8 s.
    auto* stomp = host->AddComponent<Stomp>();
    stomp->Mass = 1.0f;
    stomp->Distance = 0.3f;
    stomp->Strength = 150.0f;
    stomp->Damping = 8.0f;
    stomp->Length = 0.8f;
    stomp->FadeIn = 0.0f;
    stomp->FadeOut = 0.4f;

    // A hard landing: three frames of push give a dip of about 0.2 m a seventh of a second later,
    // then the spring brings the camera back; the impact speed caps the dip.
    auto* fall = host->AddComponent<Fall>();
    fall->Mass = 1.0f;
    fall->Distance = 0.0f;
    fall->Strength = 80.0f;
    fall->Damping = 10.0f;
    fall->Force = 1.2f;
    fall->ForceFrames = 3;
    fall->Length = 1.0f;
    fall->FadeIn = 0.0f;
    fall->FadeOut = 0.5f;

    // The view tips up fast and eases back down.
    auto* kick = host->AddComponent<FireKick>();
    kick->KickTime = 0.06f;
    kick->Length = 0.35f;
    kick->FadeIn = 0.0f;
    kick->FadeOut = 0.0f;

    auto* yes = host->AddComponent<Yes>();
    yes->Angle = 3.0f;
    yes->Speed = 12.0f;
    auto* no = host->AddComponent<No>();
    no->Angle = 3.0f;
    no->Speed = 12.0f;
}

}  // namespace

GameObject* BuildCameraRig(const CameraRigOptions& options) {
    GameObject* root = GameObject::Create(CameraInstance::RootName, options.parent);
    // Everything wakes together at the end, in child order.
    root->SetActive(false);

    GameObject* cameraObject = GameObject::Create("Main Camera", root);
    cameraObject->set_tag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->farClipPlane = options.farClipPlane;
    cameraObject->AddComponent<AudioListener>();
    if (options.target != nullptr) {
        // Start where the on-foot camera will stand, so the first frame already frames the target.
        const Transform* target = options.target;
        const Vector3 look = target->position() + Vector3::up() * kLookHeight;
        const Vector3 back = Vector3{target->forward().x, 0.0f, target->forward().z}.Normalized();
        const float pitch = kPitch * Mathf::Deg2Rad;
        cameraObject->transform().SetPosition(look - back * (kDistance * std::cos(pitch)) +
                                              Vector3::up() * (kDistance * std::sin(pitch)));
        cameraObject->transform().LookAt(look);
    }

    // The collision and the effects wake before the manager, whose creation initialises the home
    // mode, which takes the collision singleton.
    GameObject* collision = GameObject::Create("CameraCollision", root);
    collision->AddComponent<CollisionConfig>();
    collision->AddComponent<CameraCollision>();
    AddEffects(root);
    // The input record with the game's preset (the preset first: the record takes the presets on
    // its object when it wakes).
    GameObject* input = GameObject::Create("CameraInput", root);
    input->AddComponent<ThirdPersonInput>();
    input->AddComponent<InputManager>();

    auto* onFoot = AddMode<ThirdPersonConfigBIG, ThirdPersonCameraModeBIG>(root, "ThirdPersonBig");
    // Set before the table is built, which happens when the rig wakes.
    auto* onFootConfig = onFoot->gameObject()->GetComponent<ThirdPersonConfigBIG>();
    onFootConfig->ResourceAsset = OnFootSceneText();
    onFootConfig->hasResourceAsset = true;
    AddMode<FlyConfig, FlyCameraMode>(root, "Fly");
    AddMode<CarConfig, VehicleCameraMode>(root, "Vehicle");
    AddMode<DeadConfig, DeadCameraMode>(root, "Dead");
    AddMode<void, ShopCameraMode>(root, "Shop");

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
