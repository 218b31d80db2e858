// Interpolated bodies: the transform shows a pose between the last two physics poses during the
// frame, and holds the true pose while the fixed steps run. A transform moved by hand since the
// last drawn pose is a teleport: it stands, and both physics poses become it.
#include "engine/physics/physics_world.h"

namespace engine {

using detail::BodyState;

namespace {

bool Same(Vector3 p, Quaternion r, Vector3 q, Quaternion s) {
    return p == q && r.x == s.x && r.y == s.y && r.z == s.z && r.w == s.w;
}

}  // namespace

void PhysicsWorld::SetInterpolated(BodyState& b, bool on) {
    if (b.interpolated == on) return;
    b.interpolated = on;
    if (b.owner->gameObject() == nullptr) {
        // Being made: the first build gives the poses.
        if (on) interpolated_.push_back(&b);
        return;
    }
    if (on) {
        interpolated_.push_back(&b);
        const Transform& t = b.owner->transform();
        b.prevPos = b.currPos = t.position();
        b.prevRot = b.currRot = t.rotation();
        b.hasDrawn = false;
        return;
    }
    std::erase(interpolated_, &b);
    // Leaves the true pose behind, unless the transform was moved by hand.
    Transform& t = b.owner->transform();
    if (b.hasDrawn && Same(t.position(), t.rotation(), b.drawnPos, b.drawnRot))
        t.SetPositionAndRotation(b.currPos, b.currRot);
    b.hasDrawn = false;
}

// After every step's write-back: the pose the step left becomes the newest physics pose.
void PhysicsWorld::NotePhysicsPose(BodyState& b) {
    const Transform& t = b.owner->transform();
    const bool jump = b.teleported;
    b.prevPos = jump ? t.position() : b.currPos;
    b.prevRot = jump ? t.rotation() : b.currRot;
    b.currPos = t.position();
    b.currRot = t.rotation();
    b.teleported = false;
}

void PhysicsWorld::RestoreTruePoses() {
    for (BodyState* b : interpolated_) {
        if (!b->hasDrawn) continue;
        b->hasDrawn = false;
        Transform& t = b->owner->transform();
        if (!Same(t.position(), t.rotation(), b->drawnPos, b->drawnRot)) continue;  // moved by hand
        const bool untouched = Same(b->currPos, b->currRot, b->cachedPos, b->cachedRot);
        t.SetPositionAndRotation(b->currPos, b->currRot);
        // Rounding through a parent's pose is no move by hand.
        if (untouched) {
            b->cachedPos = t.position();
            b->cachedRot = t.rotation();
        }
    }
}

void PhysicsWorld::Interpolate(float alpha) {
    for (BodyState* b : interpolated_) {
        if (!b->live || b->body == nullptr || b->owner->gameObject() == nullptr) continue;
        Transform& t = b->owner->transform();
        const Vector3 p = t.position();
        const Quaternion r = t.rotation();
        const bool atDrawn = b->hasDrawn && Same(p, r, b->drawnPos, b->drawnRot);
        if (!atDrawn && !Same(p, r, b->currPos, b->currRot)) {
            // Set by hand: no smear from the old pose to the new one.
            b->prevPos = b->currPos = p;
            b->prevRot = b->currRot = r;
        }
        if (Same(b->prevPos, b->prevRot, b->currPos, b->currRot) && !atDrawn) {
            b->hasDrawn = false;
            continue;
        }
        t.SetPositionAndRotation(Vector3::LerpUnclamped(b->prevPos, b->currPos, alpha),
                                 Quaternion::Slerp(b->prevRot, b->currRot, alpha));
        b->drawnPos = t.position();
        b->drawnRot = t.rotation();
        b->hasDrawn = true;
    }
}

}  // namespace engine
