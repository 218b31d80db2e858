#include "content/scene_registry.h"

#include "content/ui_screens.h"
#include "engine/core/game_object.h"
#include "engine/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/flow/pre_splash.h"
#include "framework/flow/splash.h"
#include "framework/flow/splash_new.h"

namespace vc {

void BuildSplashScene() {
    EnsureStartupObjects();
    GameObject* root = GameObject::Create("Splash");
    root->SetActive(false);

    GameObject::Create("PreSplash", root)->AddComponent<InternetCheck::PreSplash>();

    Canvas* canvas = ui_screens::CreateScreen(root);
    GameObject* screen = canvas->gameObject();
    Text* title = UiFactory::CreateText("Title", screen, "VANTAGE CITY", {0.5f, 0.5f}, {0.0f, 150.0f},
                                        {1400.0f, 160.0f}, 120);
    title->fontStyle = FontStyle::Bold;
    // The bar only shows progress: it takes no presses and keeps its full colour.
    Slider* bar = UiFactory::CreateSlider("LoadingBar", screen, {0.5f, 0.5f}, {0.0f, -120.0f},
                                          {1000.0f, 40.0f}, 0.0f, SplashNew::kBarFull, 0.0f);
    bar->interactable = false;
    bar->colors.disabledColor = Color::white();
    Text* info = UiFactory::CreateText("InfoText", screen, "", {0.5f, 0.5f}, {0.0f, -200.0f}, {1000.0f, 60.0f});
    info->SetColor(UiStyle::mutedText);
    auto* skip = UiFactory::CreateButton("SkipButton", screen, "Skip", {1.0f, 0.0f}, {-60.0f, 60.0f},
                                         {260.0f, 96.0f}, UiStyle::panelLight);

    auto* splash = GameObject::Create("SplashNew", root)->AddComponent<SplashNew>();
    splash->loadingBar = bar;
    splash->infoText = info;
    skip->onClick.Add([splash = Ref<SplashNew>(splash)] {
        if (auto* s = splash.get()) s->Menu();
    });
    // The older splash hook stays on the root: its "delaydya" starts the splash again, and nothing
    // in the game asks for it.
    root->AddComponent<Splash>();

    root->SetActive(true);
}

}  // namespace vc
