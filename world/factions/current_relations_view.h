#pragma once
// CurrentRelationsView: the HUD bar of one standing (the police's: the wanted stars). As stars both
// sliders range 0..5, the sub-slider showing the continuous count and the main one the whole stars;
// otherwise both range -10..10 and show the signed standing.
#include <memory>

#include "engine/prelude.h"
#include "world/factions/faction.h"

namespace engine {
class Slider;
}

namespace vc {

class RelationManager;

class CurrentRelationsView : public GameBehaviour {
public:
    static constexpr float MaxStars = 5.0f;

    Ref<engine::Slider> RelationSlider;
    Ref<engine::Slider> RelationSubSlider;
    std::shared_ptr<RelationManager> m_RelationManager;
    bool m_ClampInverted = true;
    Faction m_ObservedFaction = Faction::Police;

    void Setup();
    void UpdateValues();

protected:
    void Awake() override { Setup(); }
    void OnEnable() override { UpdateValues(); }
};

}  // namespace vc
