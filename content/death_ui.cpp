/*
 * Builds the death screen's widgets on a canvas, then hands them to the player's death manager
 * along with the city's respawn points and the ragdoll list. The two steps meet in UILinks:
 * BuildDeathUi returns it and WirePlayerDieManager stores it, so the screen has to be built first.
 * Nothing here opens the panel or runs the fade.
 */
#include "content/death_ui.h"

#include <string>

#include "content/ui_screens.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/flow/menu_panel_manager.h"

namespace vc {

namespace {

constexpr Color kBand{0.30f, 0.03f, 0.03f, 0.85f};
constexpr Color kMessage{0.95f, 0.88f, 0.86f, 1.0f};

// The named child of 'parent'; logged when missing.
Transform* Site(Transform& sites, std::string_view name) {
    Transform* found = sites.Find(name);
    if (found == nullptr) Log::Warning("death handling: no respawn site " + std::string(name));
    return found;
}

}  // namespace

UILinks BuildDeathUi(GameObject& canvas, MenuPanelManager* menu) {
    if (menu == nullptr) menu = canvas.AddComponent<MenuPanelManager>();
    Animator* panel = ui_screens::CreateAnimatedPanel("DeadPanel", &canvas);
    // The black lies under the band and the message, so they stay readable on a black screen.
    Image* black =
        UiFactory::CreateStretched("BlackScreen", panel->gameObject())->gameObject()->AddComponent<Image>();
    black->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The image takes presses over the whole screen even at zero alpha, while the band lets them
    // through to it.
    black->raycastTarget = true;
    UiFactory::CreatePanel("MessageBand", panel->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {4000.0f, 170.0f},
                           kBand)
        ->raycastTarget = false;
    Text* message = UiFactory::CreateText("DeadMessage", panel->gameObject(), "", {0.5f, 0.5f}, {0.0f, 0.0f},
                                          {1400.0f, 140.0f}, 96);
    message->fontStyle = FontStyle::Bold;
    message->SetColor(kMessage);
    return UILinks{.MenuManager = menu, .DeadPanel = panel, .BlackScreen = black, .DeadMessageText = message};
}

void WirePlayerDieManager(PlayerDieManager& manager, GameObject& cityRoot, const UILinks& links,
                          std::span<const RagdolChanger> ragdolls) {
    manager.Links = links;
    manager.BlackScreenLevel = death_ui::kBlackScreenLevel;
    manager.FadeSpeed = death_ui::kFadeSpeed;
    manager.DeadMessage = death_ui::kDeadMessage;
    // Replaces the old list, so the default empty span clears it.
    manager.RagdolChangers.assign(ragdolls.begin(), ragdolls.end());
    Transform* sites = cityRoot.transform().Find(death_ui::kSites);
    if (sites == nullptr) {
        Log::Warning("death handling: the city has no respawn sites");
        // What was assigned above stays in force; the respawn points and Ports keep their earlier
        // values.
        return;
    }
    manager.HospitalRessurectPoint = Site(*sites, death_ui::kHospitalSite);
    manager.PoliceRessurectPoint = Site(*sites, death_ui::kPoliceSite);
    // Emptied first so that wiring again does not add the ports twice. Missing ports are skipped,
    // so positions can shift: without "PortDock_1", "PortDock_2" lands at index 1 instead of 2.
    manager.Ports.clear();
    for (std::string_view name : death_ui::kPortSites) {
        if (Transform* port = Site(*sites, name)) manager.Ports.emplace_back(port);
    }
}

}  // namespace vc
