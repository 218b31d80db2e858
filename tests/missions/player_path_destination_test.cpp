// The route line follows the destination it is given and lets go of one that is destroyed.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "missions/player_path.h"
#include "support/headless_world.h"

namespace vc {
namespace {

class PlayerPathDestination : public HeadlessWorld {};

TEST_F(PlayerPathDestination, TheRouteLineLeadsToTheDestinationSet) {
    PlayerPath::SetDestination(nullptr);  // no path in the scene: nothing
    auto* path = GameObject::Create("PlayerPath")->AddComponent<PlayerPath>();
    GameObject* marker = GameObject::Create("Marker");
    PlayerPath::SetDestination(&marker->transform());
    EXPECT_EQ(path->destination.get(), &marker->transform());
    Object::Destroy(marker);
    Step();
    EXPECT_EQ(path->destination.get(), nullptr);
}

}  // namespace
}  // namespace vc
