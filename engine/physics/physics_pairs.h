#pragma once
// Internal to engine/physics: the pairs a physics step found touching, and the enter, stay and exit
// events made by comparing them with the last step's (physics_world_pairs.cpp).
#include <cstdint>
#include <vector>

#include "engine/physics/physics_world.h"

namespace engine {

struct PhysicsWorld::PairRecord {
    std::uint64_t key = 0;
    Ref<Collider> a, b;  // a has the lower id
    bool trigger = false;
    std::uint32_t firstContact = 0;
    std::uint32_t contactCount = 0;
    float impulse = 0.0f;  // along the first normal, on a
    Vector3 velocityA, velocityB;
};

struct PhysicsWorld::Event {
    enum Kind { Enter, Stay, Exit } kind;
    bool trigger;
    bool fromPrevious;
    std::uint32_t record;
};

struct PhysicsWorld::PairImpl {
    struct Contact {
        Vector3 point;
        Vector3 normalOnA;  // from b toward a
        float separation;
    };
    std::vector<PairRecord> current, previous;
    std::vector<Contact> contacts, previousContacts;
    std::vector<Event> events;
    std::vector<Event> dispatching;  // the copy a dispatch walks (keeps its capacity)
    std::vector<Event> sorted;       // the ordering step's scratch (keeps its capacity)
    Collision scratch;
};

}  // namespace engine
