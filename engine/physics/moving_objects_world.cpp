// The Bullet world over the moving objects only: Bullet's walks, restricted to what can change.
#include "engine/physics/moving_objects_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

namespace engine {

void MovingObjectsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    if (!object->isStaticObject()) moving_.push_back(object);
    reorder_ = true;
}

void MovingObjectsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    moving_.push_back(body);
    reorder_ = true;
}

void MovingObjectsWorld::removeRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    Forget(body);
}

void MovingObjectsWorld::removeCollisionObject(btCollisionObject* object) {
    btDiscreteDynamicsWorld::removeCollisionObject(object);
    Forget(object);
}

void MovingObjectsWorld::Forget(btCollisionObject* object) {
    std::erase(moving_, object);
    // The last object of the array took the removed one's place.
    reorder_ = true;
}

const std::vector<btCollisionObject*>& MovingObjectsWorld::Moving() {
    if (reorder_) {
        std::sort(moving_.begin(), moving_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        });
        reorder_ = false;
    }
    return moving_;
}

void MovingObjectsWorld::updateAabbs() {
    // Static objects never wake, so Bullet would skip them too; the sync updates a moved one's box.
    for (btCollisionObject* o : Moving()) {
        if (m_forceUpdateAllAabbs || o->isActive()) updateSingleAabb(o);
    }
}

void MovingObjectsWorld::saveKinematicState(btScalar timeStep) {
    for (btCollisionObject* o : Moving()) {
        btRigidBody* body = btRigidBody::upcast(o);
        if (body != nullptr && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) {
            body->saveKinematicState(timeStep);  // for the velocity of the next step
        }
    }
}

void MovingObjectsWorld::calculateSimulationIslands() {
    // Bullet's island pass over the moving objects. A static object would get island -1 and
    // companion -2 each time: it keeps -1 from its start, and the solver only asks for >= 0.
    btSimulationIslandManager& islands = *getSimulationIslandManager();
    btUnionFind& sets = islands.getUnionFind();
    const std::vector<btCollisionObject*>& moving = Moving();
    int index = 0;
    for (btCollisionObject* o : moving) {
        if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
        o->setCompanionId(-1);
        o->setHitFraction(1.0f);
    }
    islands.initUnionFind(index);
    islands.findUnions(getDispatcher(), this);
    auto uniteDynamic = [&sets](const btCollisionObject* a, const btCollisionObject* b) {
        if (a != nullptr && b != nullptr && !a->isStaticOrKinematicObject() &&
            !b->isStaticOrKinematicObject()) {
            sets.unite(a->getIslandTag(), b->getIslandTag());
        }
    };
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
        uniteDynamic(m_predictiveManifolds[i]->getBody0(), m_predictiveManifolds[i]->getBody1());
    }
    for (int i = 0; i < m_constraints.size(); ++i) {
        if (m_constraints[i]->isEnabled())
            uniteDynamic(&m_constraints[i]->getRigidBodyA(), &m_constraints[i]->getRigidBodyB());
    }
    index = 0;
    for (btCollisionObject* o : moving) {
        if (o->isStaticOrKinematicObject()) {
            o->setIslandTag(-1);
            o->setCompanionId(-2);
            continue;
        }
        o->setIslandTag(sets.find(index));
        sets.getElement(index).m_sz = o->getWorldArrayIndex();
        o->setCompanionId(-1);
        ++index;
    }
}

}  // namespace engine
