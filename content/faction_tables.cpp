#include "content/faction_tables.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "world/factions/current_relations_view.h"
#include "world/factions/factions_manager.h"
#include "world/factions/game_event.h"
#include "world/factions/game_event_listener.h"
#include "world/factions/relation_manager.h"

namespace vc {

namespace {

// Right of the top bar's buttons' column, under them (they reach 170 down), clear of the danger line.
constexpr Vector2 kStarsCorner{-40.0f, -190.0f};
constexpr Vector2 kStarsSize{420.0f, 72.0f};
constexpr int kStarCount = 5;
constexpr Color kWholeStars{1.00f, 0.78f, 0.18f, 1.0f};
constexpr Color kPartStars{1.00f, 0.92f, 0.65f, 0.40f};
constexpr Color kStarMark{0.06f, 0.07f, 0.10f, 0.90f};

void Pair(NpcRelationsList& pairs, Faction a, Faction b, Relations relations) {
    pairs.Add(NpcRelations{a, b, relations});
}

// A bar that only shows a value: no handle, no presses, the fill in the given colour.
Slider* StarSlider(std::string_view name, GameObject* parent, Color fill, bool showTrack) {
    Slider* slider = UiFactory::CreateSlider(name, parent, {0.5f, 0.5f}, {}, kStarsSize, 0.0f,
                                             CurrentRelationsView::MaxStars, 0.0f);
    slider->interactable = false;
    slider->GetComponent<Image>()->raycastTarget = false;
    if (Transform* handle = slider->transform().Find("HandleArea"))
        Object::DestroyImmediate(handle->gameObject());
    if (Transform* track = slider->transform().Find("Track")) {
        if (!showTrack) track->GetComponent<Image>()->SetColor(Color::clear());
        if (Transform* fillRect = track->Find("Fill")) fillRect->GetComponent<Image>()->SetColor(fill);
    }
    return slider;
}

}  // namespace

std::shared_ptr<RelationManager> BuildRelationTables() {
    PlayerRelationsList standings;
    standings.m_Details.emplace();
    for (const EnumMember<Faction>& m : kFactionMembers) {
        if (m.value == Faction::NoneFaction || m.value == Faction::Player) continue;
        standings.Add(PlayerRelations{m.value, 0.0f});
    }

    // Who the police protect (only attacks on them are crimes, and only they follow the police
    // standing): civilians, the police themselves and the military. The criminal factions are at war
    // with the police and prey on civilians; the gangs and the two syndicates are rivals, the boss's
    // men stand with the mafia. Every other pair is Neutral.
    NpcRelationsList pairs;
    pairs.m_Details.emplace();
    Pair(pairs, Faction::Civilian, Faction::Police, Relations::Friendly);
    Pair(pairs, Faction::Police, Faction::Police, Relations::Friendly);
    Pair(pairs, Faction::Military, Faction::Police, Relations::Friendly);
    Pair(pairs, Faction::Military, Faction::Civilian, Relations::Friendly);
    for (Faction outlaw :
         {Faction::Gang, Faction::Mafia, Faction::Yakuza, Faction::BossMafia, Faction::Rednecks})
        Pair(pairs, outlaw, Faction::Police, Relations::Hostile);
    Pair(pairs, Faction::Gang, Faction::Civilian, Relations::Hostile);
    Pair(pairs, Faction::Gang, Faction::Military, Relations::Hostile);
    Pair(pairs, Faction::Gang, Faction::Mafia, Relations::Hostile);
    Pair(pairs, Faction::Gang, Faction::Yakuza, Relations::Hostile);
    Pair(pairs, Faction::Mafia, Faction::Yakuza, Relations::Hostile);
    Pair(pairs, Faction::Mafia, Faction::BossMafia, Relations::Friendly);

    return std::make_shared<RelationManager>(std::move(standings), std::move(pairs));
}

FactionsManager* AddFactionsManager(GameObject* root) {
    GameObject* object = GameObject::Create("FactionsManager", root);
    // The tables must be in place when it wakes: it loads the saved standings into them.
    object->SetActive(false);
    auto* factions = object->AddComponent<FactionsManager>();
    factions->m_RelationManager = BuildRelationTables();
    factions->m_RelationChangeEvent = std::make_shared<GameEvent>();
    object->SetActive(true);
    return factions;
}

CurrentRelationsView* BuildWantedHud(GameObject& canvas, FactionsManager& factions) {
    RectTransform* bar =
        UiFactory::CreateRect("WantedStars", &canvas, {1.0f, 1.0f}, kStarsCorner, kStarsSize);
    GameObject* barObject = bar->gameObject();
    // The view sets its ranges as it wakes, so it wakes with its parts in place.
    barObject->SetActive(false);
    Slider* continuous = StarSlider("PartStars", barObject, kPartStars, true);
    Slider* whole = StarSlider("WholeStars", barObject, kWholeStars, false);
    const float step = kStarsSize.x / static_cast<float>(kStarCount);
    for (int i = 0; i < kStarCount; ++i) {
        const Vector2 at{step * (static_cast<float>(i) + 0.5f), 0.0f};
        Text* mark = UiFactory::CreateText("Star" + std::to_string(i + 1), barObject, "\xE2\x98\x85",
                                           {0.0f, 0.5f}, at, {step, kStarsSize.y}, 56);
        mark->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
        mark->SetColor(kStarMark);
    }

    auto* view = barObject->AddComponent<CurrentRelationsView>();
    view->RelationSlider = whole;
    view->RelationSubSlider = continuous;
    view->m_RelationManager = factions.m_RelationManager;
    if (!factions.m_RelationChangeEvent) factions.m_RelationChangeEvent = std::make_shared<GameEvent>();
    auto* listener = barObject->AddComponent<GameEventListener>();
    listener->Event = factions.m_RelationChangeEvent;
    listener->Response.Add([view = Ref<CurrentRelationsView>(view)] {
        if (CurrentRelationsView* v = view.get()) v->UpdateValues();
    });
    barObject->SetActive(true);
    return view;
}

}  // namespace vc
