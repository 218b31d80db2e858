// The game's relation tables, the scene's factions manager built on them and the HUD's star bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/damage/hit_entity.h"
#include "content/faction_tables.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/save/base_profile.h"
#include "support/headless_world.h"
#include "world/factions/current_relations_view.h"
#include "world/factions/factions_manager.h"
#include "world/factions/game_event.h"
#include "world/factions/relation_manager.h"

namespace vc {
namespace {

// Checks the player's standing with the factions in three stages: the relation tables as built,
// the factions manager that starts from them, and the star bar that shows the police standing. The
// first test reads the tables alone, with no scene object. The other two hang a manager under a
// root object and change its standings through crimes, attacks or direct relation changes, then
// read the result back from the manager or from the bar's sliders. Saved standings have to be in
// the profile before the manager is added, because it takes them up as it wakes.
class FactionTables : public HeadlessWorld {};

TEST_F(FactionTables, ThePoliceProtectCiviliansSoldiersAndThemselvesAndFightTheOutlaws) {
    const std::shared_ptr<RelationManager> tables = BuildRelationTables();
    const struct {
        Faction faction;
        Relations withPolice;
    } cases[] = {
        {Faction::Civilian, Relations::Friendly},   {Faction::Police, Relations::Friendly},
        {Faction::Military, Relations::Friendly},   {Faction::Gang, Relations::Hostile},
        {Faction::Mafia, Relations::Hostile},       {Faction::Yakuza, Relations::Hostile},
        {Faction::BossMafia, Relations::Hostile},   {Faction::Rednecks, Relations::Hostile},
        {Faction::Transformer, Relations::Neutral},
    };
    // Both directions are asked for, since a relation entered only from one side would leave the
    // two factions disagreeing about each other.
    for (const auto& c : cases) {
        EXPECT_EQ(tables->GetNpcRelations(c.faction, Faction::Police), c.withPolice)
            << kFactionMembers.Name(c.faction);
        EXPECT_EQ(tables->GetNpcRelations(Faction::Police, c.faction), c.withPolice)
            << kFactionMembers.Name(c.faction);
    }
    // A pair without the police, so the outlaws' hostility is checked against their victims too.
    EXPECT_EQ(tables->GetNpcRelations(Faction::Gang, Faction::Civilian), Relations::Hostile);

    // A standing of 0 for every faction but none and the player.
    std::vector<Faction> listed;
    for (int i = 0; i < tables->CountPlayerRelations(); ++i) {
        EXPECT_FLOAT_EQ(tables->GetPlayerRelation(i).RelationValue, 0.0f);
        listed.push_back(tables->GetPlayerRelation(i).NpcFaction);
    }
    // Built in the order of kFactionMembers and compared as whole vectors, so a missing, repeated
    // or reordered entry fails. A faction added to the enum fails here too until the tables list
    // it.
    std::vector<Faction> expected;
    for (const EnumMember<Faction>& m : kFactionMembers)
        if (m.value != Faction::NoneFaction && m.value != Faction::Player) expected.push_back(m.value);
    EXPECT_EQ(listed, expected);
}

TEST_F(FactionTables, TheManagerWakesWithThemAndTheSavedStandings) {
    // Two parallel arrays: the value at an index belongs to the faction at the same index, so Gang
    // gets -2 and Police -8.
    BaseProfile::StoreArray(
        std::vector<int>{static_cast<int>(Faction::Gang), static_cast<int>(Faction::Police)},
        FactionsManager::PlayerRelationsFactionsArrayName);
    BaseProfile::StoreArray(std::vector<float>{-2.0f, -8.0f},
                            FactionsManager::PlayerRelationsValuesArrayName);
    GameObject* root = GameObject::Create("Game");
    FactionsManager* factions = AddFactionsManager(root);
    ASSERT_NE(factions, nullptr);
    // The manager sits on a child object of its own, not on the root passed in.
    EXPECT_EQ(factions->transform().parent(), &root->transform());
    EXPECT_EQ(FactionsManager::Instance(), factions);
    ASSERT_NE(factions->m_RelationChangeEvent, nullptr);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Gang), -2.0f);
    // The saved -8 is not taken up for the police, who start again at 0, while the gang's -2 above
    // shows that the arrays were read.
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), 0.0f);

    // A crime on a civilian costs the police and everyone who stands with them.
    GameObject* person = GameObject::Create("Walker");
    HitEntity* civilian = person->AddComponent<HitEntity>();
    civilian->Faction = Faction::Civilian;
    factions->PlayerAttackHuman(civilian);
    // All three stood at 0, so one attack costs one point each. The gang, hostile to the police,
    // keeps its -2.
    for (Faction f : {Faction::Police, Faction::Civilian, Faction::Military})
        EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(f), -1.0f) << kFactionMembers.Name(f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Gang), -2.0f);
}

TEST_F(FactionTables, TheStarBarFillsWithEachCrimeAndEmptiesWhenThePoliceForget) {
    GameObject* root = GameObject::Create("Game");
    FactionsManager* factions = AddFactionsManager(root);
    GameObject* canvas = UiFactory::CreateCanvas("Canvas", root)->gameObject();
    CurrentRelationsView* view = BuildWantedHud(*canvas, *factions);
    ASSERT_NE(view, nullptr);
    engine::Slider* whole = view->RelationSlider.get();
    engine::Slider* part = view->RelationSubSlider.get();
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(part, nullptr);
    // Both sliders run to 5, one unit for each star.
    EXPECT_FLOAT_EQ(whole->maxValue(), 5.0f);
    EXPECT_FLOAT_EQ(part->maxValue(), 5.0f);
    // The bar only displays the standing; a finger must not be able to drag it.
    EXPECT_FALSE(whole->interactable);

    // Five star marks along the bar, which hangs from the top right corner.
    Transform* bar = canvas->transform().Find("WantedStars");
    ASSERT_NE(bar, nullptr);
    int marks = 0;
    // Only children with a Text count as marks, so the bar may hold other parts as well.
    for (int i = 0; i < bar->childCount(); ++i)
        if (bar->GetChild(i)->GetComponent<Text>() != nullptr) ++marks;
    EXPECT_EQ(marks, 5);
    EXPECT_EQ(bar->GetComponent<RectTransform>()->anchorMin(), (Vector2{1.0f, 1.0f}));

    // Each crime adds half a star: three bring the part slider to 1.5, while the whole slider
    // shows just the one completed star. No frame is stepped in between, so the sliders have to
    // follow within the call itself.
    for (int i = 0; i < 3; ++i) factions->CommitedACrime();
    EXPECT_FLOAT_EQ(part->value(), 1.5f);
    EXPECT_FLOAT_EQ(whole->value(), 1.0f);
    // Turning hostile fills the bar at once, whatever had been gathered before; turning neutral
    // empties both sliders.
    factions->ChangePlayerRelations(Faction::Police, Relations::Hostile);
    EXPECT_FLOAT_EQ(whole->value(), 5.0f);
    factions->ChangePlayerRelations(Faction::Police, Relations::Neutral);
    EXPECT_FLOAT_EQ(part->value(), 0.0f);
    EXPECT_FLOAT_EQ(whole->value(), 0.0f);
}

}  // namespace
}  // namespace vc
