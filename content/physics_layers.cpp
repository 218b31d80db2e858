// The layer table and the collision matrix.
//
// Numbers the game code relies on: ragdolls default to 12 ("SmallDynamic" holds ragdoll bodies);
// the building guard's landing rays look for the ground on 8 ("Terrain"); thrown nets, balloons and
// bubbles stop on 8, 13, 14 and 15 (ground, characters, simple buildings, vehicles) and the plain net
// flies on through 15, so it never catches a vehicle; a player's ragdoll takes no hits from 13, the
// other characters; the map's icons live on 21 ("MiniMap").
//
// Matrix: UI and map icons touch nothing; ambient sound zones hear characters only (traffic would
// keep the zones playing); traffic stop boxes meet only vehicles and their sensors; vehicle sensors
// ignore one another; water volumes ignore static geometry and each other; an NPC's obstacle box
// sees characters and dynamic bodies only, never the ground or the buildings, and an NPC's water
// probe meets water volumes only; the player's quest sensors skip the city's statics, the water and
// the vehicle sensors (they look for triggers, people and vehicles), and each other. Everything else
// collides.
#include "content/physics_layers.h"

#include <initializer_list>

#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"

namespace vc {

namespace {

struct Named {
    int layer;
    const char* name;
};

constexpr Named kLayers[] = {
    {Layers::Default, "Default"},
    {Layers::TransparentFX, "TransparentFX"},
    {Layers::IgnoreRaycast, "Ignore Raycast"},
    {Layers::Water, "Water"},
    {Layers::UI, "UI"},
    {Layers::Terrain, "Terrain"},
    {Layers::TrafficPseudoObstacles, "TrafficPseudoObstacles"},
    {Layers::CollisionSensor, "CollisionSensor"},
    {Layers::AmbiantSound, "AmbiantSound"},
    {Layers::SmallDynamic, "SmallDynamic"},
    {Layers::Character, "Character"},
    {Layers::SimpleStaticObject, "SimpleStaticObject"},
    {Layers::BigDynamic, "BigDynamic"},
    {Layers::ComplexStaticObject, "ComplexStaticObject"},
    {Layers::NPCSensor, "NPCSensor"},
    {Layers::NPCWaterProbe, "NPCWaterProbe"},
    {Layers::PlayerSensor, "PlayerSensor"},
    {Layers::MiniMap, "MiniMap"},
};

void OnlyMeets(int layer, std::initializer_list<int> allowed) {
    for (int other = 0; other < engine::LayerMask::kLayerCount; ++other) {
        bool meet = false;
        for (int a : allowed) meet = meet || a == other;
        engine::Physics::IgnoreLayerCollision(layer, other, !meet);
    }
}

}  // namespace

void RegisterPhysicsLayers() {
    engine::LayerMask::ResetLayerNames();
    for (const Named& n : kLayers) engine::LayerMask::SetLayerName(n.layer, n.name);

    engine::Physics::ResetLayerCollisions();
    OnlyMeets(Layers::UI, {});
    OnlyMeets(Layers::MiniMap, {});
    OnlyMeets(Layers::AmbiantSound, {Layers::Character});
    OnlyMeets(Layers::NPCSensor, {Layers::Character, Layers::SmallDynamic, Layers::BigDynamic});
    OnlyMeets(Layers::NPCWaterProbe, {Layers::Water});
    OnlyMeets(Layers::TrafficPseudoObstacles, {Layers::BigDynamic, Layers::CollisionSensor});
    engine::Physics::IgnoreLayerCollision(Layers::CollisionSensor, Layers::CollisionSensor);
    for (int still :
         {Layers::Terrain, Layers::SimpleStaticObject, Layers::ComplexStaticObject, Layers::Water}) {
        engine::Physics::IgnoreLayerCollision(Layers::Water, still);
        engine::Physics::IgnoreLayerCollision(Layers::PlayerSensor, still);
    }
    engine::Physics::IgnoreLayerCollision(Layers::PlayerSensor, Layers::PlayerSensor);
    engine::Physics::IgnoreLayerCollision(Layers::PlayerSensor, Layers::CollisionSensor);
}

}  // namespace vc
