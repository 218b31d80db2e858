#pragma once
// NpcTrace: the "npcs" trace channel: each time game time passes a whole second, one line with the
// time, the pedestrians in use, how many of them fight or flee (their controller is Smart), the
// player's standing with the police and the wanted stars it gives.
#include <cstddef>
#include <span>

#include "engine/prelude.h"

namespace vc {

class TrafficManager;

class NpcTrace : public GameBehaviour {
public:
    // The scene's traffic manager, whose pedestrians the line counts.
    Ref<TrafficManager> Traffic;

    struct Counts {
        int pedestrians = 0;
        int smart = 0;
        float standing = 0.0f;
        int stars = 0;
    };

    // What the line reports now: the traffic manager's pedestrians (none without one) and the
    // scene's factions (a neutral standing without them).
    static Counts Count(const TrafficManager* traffic);
    // The line's text after "trace npcs " into 'out'; its length.
    static std::size_t Describe(std::span<char> out, float time, const Counts& counts);

protected:
    void Start() override;
    void Update() override;

private:
    double last_ = 0.0;
};

}  // namespace vc
