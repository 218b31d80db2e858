/*
 * Feeds one faction's standing with the player to two sliders, either as stars or as the signed
 * value. Setup fixes the ranges and UpdateValues the positions; without a relation manager the
 * standing counts as 0.
 */
#include "world/factions/current_relations_view.h"

#include <cmath>

#include "engine/ui/slider.h"
#include "world/factions/player_relations.h"
#include "world/factions/relation_manager.h"

namespace vc {

void CurrentRelationsView::Setup() {
    const float low = m_ClampInverted ? 0.0f : PlayerRelations::HostileRelationsTreshold;
    const float high = m_ClampInverted ? MaxStars : PlayerRelations::FriendlyRelationsTreshold;
    if (engine::Slider* slider = RelationSlider.get()) slider->SetRange(low, high);
    if (engine::Slider* slider = RelationSubSlider.get()) slider->SetRange(low, high);
}

void CurrentRelationsView::UpdateValues() {
    const float value =
        m_RelationManager ? m_RelationManager->GetPlayerRelations(m_ObservedFaction).RelationValue : 0.0f;
    float main = value;
    float sub = value;
    if (m_ClampInverted) {
        // A standing of -5 gives 5 / 2 = 2.5 on the sub-slider and 2 on the main one.
        sub = std::abs(value / PlayerRelations::OneStarWeight);
        main = std::floor(sub);
    }
    if (engine::Slider* slider = RelationSlider.get()) slider->SetValue(main);
    if (engine::Slider* slider = RelationSubSlider.get()) slider->SetValue(sub);
}

}  // namespace vc
