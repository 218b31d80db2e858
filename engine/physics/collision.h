#pragma once
// Collision: what a contact callback receives about the other side of a touching pair: its collider,
// rigid body, game object and transform, the contact points, the relative velocity before the step
// and the impulse that separated them. A side destroyed before an exit could be sent reads as null.
#include <vector>

#include "engine/math/vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    // Points from the other collider toward the receiving one.
    Vector3 normal;
    // Negative while the shapes overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The other rigid body's object when it has one, else the other collider's object.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;
    // Velocity of the other side minus this side's, as they met.
    Vector3 relativeVelocity;
    // Total impulse of the step on this side.
    Vector3 impulse;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
};

}  // namespace engine
