/*
 * Keeps a list of touched occluders and moves each one's alpha a step per frame. UpdateObject adds
 * an object or renews its timer; Update fades it down while the timer is fresh, then back up, and
 * drops it once its own alpha is restored. An object therefore stays faded only as long as
 * UpdateObject keeps being called for it.
 */
#include "camera/collision/transparency_manager.h"

#include <cmath>
#include <limits>

#include "camera/camera_instance.h"
#include "camera/math.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"


namespace vc {

namespace {
constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();
// Far below what a screen can show (1/255 per alpha step).
constexpr float kBackTolerance = 1e-5f;
}  // namespace

// Awake registers the new component in instance_, which is where later calls find it.
TransparencyManager* TransparencyManager::Instance() {
    if (TransparencyManager* existing = instance_.get()) return existing;
    return CameraInstance::CreateInstance<TransparencyManager>("TransparencyManager");
}

TransparencyManager* TransparencyManager::Existing() { return instance_.get(); }

void TransparencyManager::Awake() {
    instance_.Keep(this);
    objects.reserve(16);
}

void TransparencyManager::OnDestroy() {
    instance_.Forget(this);
}

TransparencyManager::Entry* TransparencyManager::Find(const GameObject* obj) {
    // Both tests matter: a destroyed object's reference reads as null and would match a null
    // argument, but its key, never null, does not.
    for (Entry& e : objects)
        if (e.key == obj && e.obj.get() == obj) return &e;
    return nullptr;
}

const TransparencyManager::Entry* TransparencyManager::Find(const GameObject* obj) const {
    for (const Entry& e : objects)
        if (e.key == obj && e.obj.get() == obj) return &e;
    return nullptr;
}

// The original alpha is read only on first touch. Reading it again on a later touch would store a
// half-faded value as the one to return to.
void TransparencyManager::UpdateObject(GameObject* obj) {
    if (obj == nullptr) return;
    if (Entry* e = Find(obj)) {
        e->state.fadeIn = true;
        e->state.fadeoutTimer = 0.0f;
        return;
    }
    Entry entry;
    entry.obj = obj;
    entry.key = obj;
    entry.state.originalAlpha = GetAlpha(obj);
    entry.state.fadeIn = true;
    entry.state.fadeoutTimer = 0.0f;
    objects.push_back(entry);
}

void TransparencyManager::Update() {
    const float dt = Time::deltaTime();
    // The index moves on only when an entry is kept, since erasing shifts the next entry into the
    // same slot.
    for (std::size_t i = 0; i < objects.size();) {
        Entry& e = objects[i];
        GameObject* obj = e.obj.get();
        if (obj == nullptr) {
            // A destroyed occluder has nothing left to fade back.
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        TransObject& t = e.state;
        t.fadeoutTimer += dt;
        // Fading back begins once touches have stopped for more than 0.1 seconds: at 0.016 per
        // frame the sixth update reaches 0.096 and still fades down, the seventh reaches 0.112 and
        // turns around.
        if (t.fadeoutTimer > fadeoutTimerMax) t.fadeIn = false;
        float a = GetAlpha(obj);
        if (t.fadeIn) {
            // TransparencyMax is the alpha the object is faded to, not an upper limit on it.
            a = Math::SmoothDamp(a, TransparencyMax, fadeVelocity, TransparencyFadeIn, kNoSpeedLimit, dt);
        } else {
            a = Math::SmoothDamp(a, t.originalAlpha, fadeVelocity, TransparencyFadeOut, kNoSpeedLimit, dt);
            // The smoothing step can settle one float step short of its target and stay there,
            // which would keep the object faded (and tracked) for good: close enough is back.
            if (std::fabs(a - t.originalAlpha) < kBackTolerance) {
                // Sets the exact original value, removing the last small difference. It has to
                // come before the erase, which invalidates t.
                SetAlpha(obj, t.originalAlpha);
                objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
                // The rest wait for the next frame.
                return;
            }
        }
        SetAlpha(obj, a);
        ++i;
    }
}

// Gives objects still in the middle of a fade their own alpha back; destroyed ones are skipped.
void TransparencyManager::OnApplicationQuit() {
    for (const Entry& e : objects) {
        if (GameObject* obj = e.obj.get()) SetAlpha(obj, e.state.originalAlpha);
    }
}

// An object without a mesh renderer reads as fully opaque, and SetAlpha leaves it alone.
float TransparencyManager::GetAlpha(const GameObject* obj) {
    if (obj == nullptr) return 1.0f;
    const MeshRenderer* renderer = obj->GetComponent<MeshRenderer>();
    return renderer != nullptr ? renderer->alpha() : 1.0f;
}

void TransparencyManager::SetAlpha(GameObject* obj, float alpha) {
    if (obj == nullptr) return;
    // Only this object's tint: buildings sharing its material keep their own alpha.
    if (MeshRenderer* renderer = obj->GetComponent<MeshRenderer>()) renderer->SetAlpha(alpha);
}

bool TransparencyManager::IsTracked(const GameObject* obj) const { return Find(obj) != nullptr; }

// The pointer leads into the objects list, so it must not be kept across UpdateObject or Update,
// which can move or remove entries.
const TransparencyManager::TransObject* TransparencyManager::Tracked(const GameObject* obj) const {
    const Entry* e = Find(obj);
    return e != nullptr ? &e->state : nullptr;
}

}  // namespace vc
