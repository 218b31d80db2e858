#pragma once
// Internal to engine/physics (it includes Bullet): the Bullet world a PhysicsWorld steps. Bullet's own
// walks every collision object several times a step (boxes, kinematic poses, islands), though only
// rigid bodies and the triggers riding them change there: static colliders sleep for good and the
// sync moves them itself. This one walks the moving objects only, in the order of Bullet's object
// array, so a step comes out exactly as Bullet's would and standing colliders cost it nothing.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

class MovingObjectsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void updateAabbs() override;

protected:
    void saveKinematicState(btScalar timeStep) override;
    void calculateSimulationIslands() override;

private:
    void Forget(btCollisionObject* object);
    // Rigid bodies and every object not flagged static, by their place in the object array.
    const std::vector<btCollisionObject*>& Moving();

    std::vector<btCollisionObject*> moving_;
    bool reorder_ = false;  // an object came or went: places in the array moved
};

}  // namespace engine
