/*
 * Wraps common scene-object operations so that a null object is ignored or yields false or a zero
 * vector. The hierarchy helpers either walk the transforms or gather components from the object
 * and its descendants.
 */
#include "camera/debug.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace vc {

using engine::GameObject;
using engine::Vector3;

void Debug::SetActive(GameObject* obj, bool status) {
    if (obj) obj->SetActive(status);
}

bool Debug::IsActive(const GameObject* obj) { return obj && obj->activeSelf(); }

// Writes the active flag of every descendant itself, so switching only the root back on later does
// not bring the children back.
void Debug::SetActiveRecursively(GameObject* obj, bool status) {
    if (!obj) return;
    engine::Transform& t = obj->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (engine::Transform* child = t.GetChild(i)) SetActiveRecursively(child->gameObject(), status);
    }
    obj->SetActive(status);
}

void Debug::SetVisible(GameObject* obj, bool status, bool includeInactive) {
    if (!obj) return;
    // Inactive objects are gathered too, then filtered by their state in the hierarchy unless
    // includeInactive asks for all of them.
    for (engine::MeshRenderer* r : obj->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (includeInactive || r->gameObject()->activeInHierarchy()) r->SetEnabled(status);
    }
}

void Debug::EnableCollider(GameObject* obj, bool status) {
    if (!obj) return;
    for (engine::Collider* c : obj->GetComponentsInChildren<engine::Collider>(false)) c->SetEnabled(status);
}

Vector3 Debug::GetCentroid(GameObject* obj) {
    if (!obj) return Vector3::zero();
    const auto renderers = obj->GetComponentsInChildren<engine::MeshRenderer>(true);
    if (renderers.empty()) return obj->transform().position();
    Vector3 sum;
    // Every renderer counts equally whatever its size: centres at x 0 and 10 give 5.
    for (engine::MeshRenderer* r : renderers) sum += r->bounds().center;
    return sum / static_cast<float>(renderers.size());
}

void Debug::Destroy(GameObject* obj) {
    if (obj) engine::Object::Destroy(obj);
}

void Debug::Log(std::string_view text) { engine::Log::Info(text); }

// A failed check only logs and execution carries on, so callers must still handle the bad case.
void Debug::Assert(bool condition, std::string_view message) {
    if (!condition) engine::Log::Error("Assert! " + std::string(message));
}

}  // namespace vc
