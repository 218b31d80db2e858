#pragma once
// PlayerTrace: the "player" trace channel: each time game time passes a whole second while a player
// exists, one line with the time, where the player is (its ragdoll's hips while one stands in), its
// move and animation states, whether it is grounded or ragdolled, its health, its stamina, the kind
// of vehicle it is in ("none" on foot) and its money.
#include <cstddef>
#include <span>

#include "engine/prelude.h"

namespace vc {

class Player;

class PlayerTrace : public GameBehaviour {
public:
    // The line's text after "trace player " into 'out'; its length.
    static std::size_t Describe(std::span<char> out, Player& player, float time);

protected:
    void Start() override;
    void Update() override;

private:
    double last_ = 0.0;
};

}  // namespace vc
