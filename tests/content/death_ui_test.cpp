// The death screen, the respawn sites of the generated city wired into the death handling, and the
// charred ragdoll of a blast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/death/player_die_manager.h"
#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "content/city/city_builder.h"
#include "content/death_ragdolls.h"
#include "content/death_ui.h"
#include "content/ragdoll/humanoid_ragdoll.h"
#include "engine/anim/animator.h"
#include "engine/core/instantiate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/flow/menu_panel_manager.h"
#include "support/headless_world.h"

namespace vc {
namespace {

class DeathUi : public HeadlessWorld {};

// Builds the panel twice on one canvas, first without a panel manager and then with one, and
// checks the links each build returns.
TEST_F(DeathUi, ThePanelHoldsAClearBlackScreenUnderAnEmptyMessage) {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    // A sibling that is there first gives the order check below its meaning: on an empty canvas
    // the panel would be last wherever it was inserted.
    UiFactory::CreateStretched("Controls", canvas->gameObject());
    const UILinks links = BuildDeathUi(*canvas->gameObject());
    ASSERT_NE(links.MenuManager.get(), nullptr) << "a panel manager of its own without one given";
    ASSERT_NE(links.DeadPanel.get(), nullptr);
    ASSERT_NE(links.BlackScreen.get(), nullptr);
    ASSERT_NE(links.DeadMessageText.get(), nullptr);
    Transform& panel = links.DeadPanel->transform();
    EXPECT_FALSE(panel.gameObject()->activeSelf()) << "shut until a death";
    EXPECT_EQ(panel.parent(), &canvas->transform());
    // Later siblings draw over earlier ones, so the last index puts the panel on top.
    EXPECT_EQ(panel.GetSiblingIndex(), canvas->transform().childCount() - 1) << "drawn over the HUD";
    EXPECT_EQ(links.BlackScreen->transform().parent(), &panel);
    EXPECT_EQ(links.DeadMessageText->transform().parent(), &panel);
    EXPECT_LT(links.BlackScreen->transform().GetSiblingIndex(),
              links.DeadMessageText->transform().GetSiblingIndex())
        << "the message stays readable on black";
    const Color black = links.BlackScreen->color();
    // Already black but with zero alpha, so the screen hides nothing until its alpha is raised.
    EXPECT_EQ(black, Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(links.DeadMessageText->text(), "");

    // A panel manager given is the one used.
    auto* menu = canvas->gameObject()->AddComponent<MenuPanelManager>();
    // Compares the pointer itself, so a build that made its own manager despite the argument would
    // fail.
    EXPECT_EQ(BuildDeathUi(*canvas->gameObject(), menu).MenuManager.get(), menu);
}

TEST_F(DeathUi, TheCitysRespawnSitesAreWiredInTheirOrder) {
    // Only the places and names of the sites matter here, so the city is built without colliders.
    GameObject* city = CityBuilder::Build(CityGenerator::Generate(), {.colliders = false});
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    const UILinks links = BuildDeathUi(*canvas->gameObject());
    auto* die = GameObject::Create("PlayerDieManager")->AddComponent<PlayerDieManager>();
    GameObject* templates = GameObject::CreateTemplate("Templates");
    const std::vector<RagdolChanger> ragdolls = BuildDeathRagdolls(*templates);
    // Comes last because it takes the city, the screen's links and the ragdolls, which must all
    // exist by now.
    WirePlayerDieManager(*die, *city, links, ragdolls);

    // An unset reference becomes "none", so a missing site shows up as a readable mismatch instead
    // of a null dereference.
    auto nameOf = [](const Ref<Transform>& t) {
        return t.get() != nullptr ? t->name() : std::string("none");
    };
    EXPECT_EQ(nameOf(die->HospitalRessurectPoint), "HospitalSpawnPoint");
    EXPECT_EQ(nameOf(die->PoliceRessurectPoint), "PoliceSpawnPoint");
    std::vector<std::string> ports;
    for (const Ref<Transform>& port : die->Ports) ports.push_back(nameOf(port));
    // Whole lists are compared, so an extra, missing or swapped port fails as well as a wrong one.
    EXPECT_EQ(ports, (std::vector<std::string>{"Port", "PortDock_1", "PortDock_2", "PortDock_3"}));
    EXPECT_FLOAT_EQ(die->BlackScreenLevel, 1.0f);
    EXPECT_EQ(die->DeadMessage, death_ui::kDeadMessage);
    EXPECT_EQ(die->Links.BlackScreen.get(), links.BlackScreen.get());
    ASSERT_EQ(die->RagdolChangers.size(), 1u);
    // Goes through the manager's own lookup by damage type, which shows that the wired entry can
    // be found and not just that it was stored.
    EXPECT_NE(die->GetSpecificRagdoll(DamageType::Explosion), nullptr);
}

TEST_F(DeathUi, ABlastLeavesACharredRagdollThePoolsCanClone) {
    GameObject* templates = GameObject::CreateTemplate("Templates");
    const std::vector<RagdolChanger> changers = BuildDeathRagdolls(*templates);
    // Asserted before the entry is indexed, as is the inner list below.
    ASSERT_EQ(changers.size(), 1u);
    EXPECT_EQ(changers[0].LastHitDamageType, DamageType::Explosion);
    ASSERT_EQ(changers[0].ChangedRagdoll.size(), 1u);
    GameObject* ragdoll = changers[0].ChangedRagdoll[0].get();
    ASSERT_NE(ragdoll, nullptr);
    // The ragdoll must itself be a template: it is the source for clones, not a body lying in the
    // world.
    EXPECT_TRUE(ragdoll->isTemplate());
    EXPECT_NE(RagdollHips(*ragdoll), nullptr);
    EXPECT_NE(ragdoll->GetComponentInChildren<RagdollWakeUper>(true), nullptr);
    EXPECT_EQ(GameObject::Find("CharredMould"), nullptr) << "the mould is gone";
    // Clones the template and looks for the hips again on the copy, since a clone without them
    // would be no use as a ragdoll.
    GameObject* clone = Instantiate(ragdoll);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(RagdollHips(*clone), nullptr);
    // No check follows: these two frames pass if the clone's components can start and update
    // without failing.
    Step(2);
}

}  // namespace
}  // namespace vc
