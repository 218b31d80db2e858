// The physics world's pairs: what touched in this step, the enter, stay and exit events against the
// last step, and the contact and trigger callbacks they send.
#include <algorithm>
#include <exception>

#include "engine/core/game_behaviour.h"
#include "engine/core/log.h"
#include "engine/core/runtime_impl.h"
#include "engine/physics/physics_pairs.h"

namespace engine {

using detail::PhysObject;
using detail::PhysOf;

namespace {

// Points closer than this count as touching for contact callbacks.
constexpr float kContactSlop = 0.01f;

Vector3 VelocityOf(const PhysObject* p, const btCollisionObject* o) {
    if (p == nullptr || p->body == nullptr) return {};
    if (p->single != nullptr) {
        // A trigger riding on a body.
        if (p->body->body == nullptr) return {};
        return FromBt(p->body->body->getLinearVelocity());
    }
    (void)o;
    return p->body->owner->isKinematic() ? FromBt(p->body->body->getLinearVelocity())
                                         : FromBt(p->body->velocityBefore);
}

bool BoxesOverlap(const btCollisionObject* a, const btCollisionObject* b) {
    const btBroadphaseProxy* pa = a->getBroadphaseHandle();
    const btBroadphaseProxy* pb = b->getBroadphaseHandle();
    if (pa == nullptr || pb == nullptr) return true;
    return TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax);
}

template <class F>
void ForReceivers(GameObject* g, std::uint16_t bit, F&& call) {
    if (g == nullptr) return;
    Ref<GameObject> alive(g);
    for (std::size_t i = 0; alive.get() != nullptr && i < g->components().size(); ++i) {
        // Every contact and trigger pair asks each component: a flag, not a cast.
        GameBehaviour* mb = RuntimeAccess::AsBehaviour(g->components()[i]);
        if (mb == nullptr || (mb->callbackMask() & bit) == 0 || !mb->isActiveAndEnabled()) continue;
        try {
            call(mb);
        } catch (const std::exception& e) {
            Log::Error({"contact callback of ", mb->name(), " failed: ", e.what()});
        } catch (...) {
            Log::Error({"contact callback of ", mb->name(), " failed"});
        }
    }
}

// The receiving side's objects: the collider's own, then its rigid body's when that is another.
template <class F>
void ForSide(const Ref<Collider>& self, std::uint16_t bit, F&& call) {
    Collider* c = self.get();
    if (c == nullptr) return;
    GameObject* own = c->gameObject();
    Rigidbody* rb = c->attachedRigidbody();
    Ref<GameObject> bodyObject(rb != nullptr && rb->gameObject() != own ? rb->gameObject() : nullptr);
    ForReceivers(own, bit, call);
    if (GameObject* g = bodyObject.get()) ForReceivers(g, bit, call);
}

}  // namespace

void PhysicsWorld::GatherPairs() {
    PairImpl& pi = *pairs_;
    std::swap(pi.current, pi.previous);
    std::swap(pi.contacts, pi.previousContacts);
    pi.current.clear();
    pi.contacts.clear();
    CollectPairs();
    MergeEvents();
}

[[gnu::always_inline]] inline void PhysicsWorld::CollectPairs() {
    PairImpl& pi = *pairs_;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* man = dispatcher_->getManifoldByIndexInternal(m);
        const int n = man->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = man->getBody0();
        const btCollisionObject* o1 = man->getBody1();
        const PhysObject* p0 = PhysOf(o0);
        const PhysObject* p1 = PhysOf(o1);
        if (p0 == nullptr || p1 == nullptr) continue;
        // The broadphase drops a pair a few steps after its boxes part, and until then the manifold
        // keeps its old points: an object moved by hand straight out through the far face keeps a
        // point whose depth only grows. Boxes apart means apart.
        if (!BoxesOverlap(o0, o1)) continue;
        const bool trigger = p0->trigger || p1->trigger;
        const std::size_t firstRecord = pi.current.size();
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = man->getContactPoint(j);
            const float dist = pt.getDistance();
            if (trigger ? dist > 0.0f : dist > kContactSlop) continue;
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (c0 == nullptr || c1 == nullptr || c0 == c1) continue;
            const std::uint32_t id0 = c0->state_->id;
            const std::uint32_t id1 = c1->state_->id;
            const bool swap = id1 < id0;
            const std::uint64_t key =
                swap ? (std::uint64_t(id1) << 32 | id0) : (std::uint64_t(id0) << 32 | id1);
            PairRecord* rec = nullptr;
            for (std::size_t r = firstRecord; r < pi.current.size(); ++r) {
                if (pi.current[r].key == key) rec = &pi.current[r];
            }
            if (rec == nullptr) {
                PairRecord fresh;
                fresh.key = key;
                fresh.a = swap ? c1 : c0;
                fresh.b = swap ? c0 : c1;
                fresh.trigger = trigger;
                const Vector3 v0 = VelocityOf(p0, o0);
                const Vector3 v1 = VelocityOf(p1, o1);
                fresh.velocityA = swap ? v1 : v0;
                fresh.velocityB = swap ? v0 : v1;
                pi.current.push_back(fresh);
                rec = &pi.current.back();
            }
            if (trigger) continue;
            // Bullet's normal points from body1 toward body0.
            const Vector3 normal = FromBt(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            const Vector3 point =
                (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            rec->impulse += pt.getAppliedImpulse();
            // Contacts of one record stay together: records of a manifold are few, so append in place.
            if (rec->contactCount == 0) rec->firstContact = static_cast<std::uint32_t>(pi.contacts.size());
            if (rec->firstContact + rec->contactCount == pi.contacts.size()) {
                pi.contacts.push_back({point, normal, dist});
                ++rec->contactCount;
            }
        }
    }
    std::sort(pi.current.begin(), pi.current.end(), [](const PairRecord& x, const PairRecord& y) {
        return x.trigger != y.trigger ? !x.trigger : x.key < y.key;
    });
    // A pair seen twice (two manifolds of one compound pair) keeps its first record.
    pi.current.erase(std::unique(pi.current.begin(), pi.current.end(),
                                 [](const PairRecord& x, const PairRecord& y) {
                                     return x.key == y.key && x.trigger == y.trigger;
                                 }),
                     pi.current.end());
}

[[gnu::always_inline]] inline void PhysicsWorld::MergeEvents() {
    PairImpl& pi = *pairs_;
    // Merge with the previous step: collisions first, then triggers, each ordered by key.
    pi.events.clear();
    std::size_t i = 0, k = 0;
    auto less = [](const PairRecord& x, const PairRecord& y) {
        return x.trigger != y.trigger ? !x.trigger : x.key < y.key;
    };
    while (i < pi.current.size() || k < pi.previous.size()) {
        if (k >= pi.previous.size() || (i < pi.current.size() && less(pi.current[i], pi.previous[k]))) {
            pi.events.push_back({Event::Enter, pi.current[i].trigger, false, static_cast<std::uint32_t>(i)});
            ++i;
        } else if (i >= pi.current.size() || less(pi.previous[k], pi.current[i])) {
            pi.events.push_back({Event::Exit, pi.previous[k].trigger, true, static_cast<std::uint32_t>(k)});
            ++k;
        } else {
            pi.events.push_back({Event::Stay, pi.current[i].trigger, false, static_cast<std::uint32_t>(i)});
            ++i;
            ++k;
        }
    }
    // Contacts before triggers, each kind in its own order. Through a kept list: a stable sort would
    // allocate its buffer on every step.
    pi.sorted.clear();
    for (const Event& e : pi.events) {
        if (!e.trigger) pi.sorted.push_back(e);
    }
    for (const Event& e : pi.events) {
        if (e.trigger) pi.sorted.push_back(e);
    }
    std::swap(pi.events, pi.sorted);
}

void PhysicsWorld::Dispatch() {
    PairImpl& pi = *pairs_;
    // Receivers share the other side's pointers: an object destroyed at once by one of them goes
    // only when every callback of the step has been sent.
    const CallbackScope scope;
    // Events are copied out, so callbacks that touch the world cannot disturb the walk.
    pi.dispatching = pi.events;
    for (const Event& e : pi.dispatching) {
        const std::vector<PairRecord>& list = e.fromPrevious ? pi.previous : pi.current;
        if (e.record >= list.size()) continue;
        const PairRecord rec = list[e.record];
        if (e.trigger) {
            for (int side = 0; side < 2; ++side) {
                const Ref<Collider>& self = side == 0 ? rec.a : rec.b;
                Collider* other = (side == 0 ? rec.b : rec.a).get();
                ForSide(self, detail::kOnTrigger, [&](GameBehaviour* mb) {
                    if (e.kind == Event::Enter)
                        mb->OnTriggerEnter(other);
                    else if (e.kind == Event::Stay)
                        mb->OnTriggerStay(other);
                    else
                        mb->OnTriggerExit(other);
                });
            }
            continue;
        }
        const auto& contacts = e.fromPrevious ? pi.previousContacts : pi.contacts;
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider>& self = side == 0 ? rec.a : rec.b;
            if (self.get() == nullptr) continue;
            Collider* other = (side == 0 ? rec.b : rec.a).get();
            const float sign = side == 0 ? 1.0f : -1.0f;
            Collision& col = pi.scratch;
            col.collider = other;
            col.rigidbody = other != nullptr ? other->attachedRigidbody() : nullptr;
            col.gameObject = col.rigidbody != nullptr ? col.rigidbody->gameObject()
                                                      : (other != nullptr ? other->gameObject() : nullptr);
            col.transform = col.gameObject != nullptr ? &col.gameObject->transform() : nullptr;
            col.relativeVelocity = side == 0 ? rec.velocityB - rec.velocityA : rec.velocityA - rec.velocityB;
            col.contacts.clear();
            col.impulse = Vector3::zero();
            if (e.kind != Event::Exit) {
                for (std::uint32_t j = 0; j < rec.contactCount && rec.firstContact + j < contacts.size();
                     ++j) {
                    const auto& ct = contacts[rec.firstContact + j];
                    col.contacts.push_back({ct.point, ct.normalOnA * sign, ct.separation, self.get(), other});
                }
                if (!col.contacts.empty()) col.impulse = col.contacts.front().normal * rec.impulse;
            }
            ForSide(self, detail::kOnCollision, [&](GameBehaviour* mb) {
                if (e.kind == Event::Enter)
                    mb->OnCollisionEnter(col);
                else if (e.kind == Event::Stay)
                    mb->OnCollisionStay(col);
                else
                    mb->OnCollisionExit(col);
            });
        }
    }
}

}  // namespace engine
