// Component name and tag forwarding; Behaviour's enabled flag.
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime_impl.h"

namespace engine {

// An unattached component answers with its own Object name; once attached, it reads and renames
// the game object, so the new name shows on each component there.
const std::string& Component::name() const { return gameObject_ != nullptr ? gameObject_->name() : Object::name(); }

void Component::set_name(std::string name) {
    if (gameObject_ != nullptr) gameObject_->set_name(std::move(name));
    else Object::set_name(std::move(name));
}

const std::string& Component::tag() const {
    // Static, because the returned reference must outlive the call.
    static const std::string untagged = "Untagged";
    return gameObject_ != nullptr ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const { return this->tag() == tag; }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The flag is stored before the runtime is told, and an unchanged value never reaches it.
    enabled_ = enabled;
    RuntimeAccess::BehaviourEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() != nullptr && gameObject()->activeInHierarchy(); }

}  // namespace engine
