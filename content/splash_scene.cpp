#include "content/scene_registry.h"

#include "engine/core/game_object.h"
#include "engine/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/pre_splash.h"
#include "framework/splash_new.h"

namespace vc {

void BuildSplashScene() {
    EnsureStartupObjects();
    GameObject* root = GameObject::Create("Splash");
    root->SetActive(false);

    GameObject::Create("PreSplash", root)->AddComponent<InternetCheck::PreSplash>();

    GameObject* canvas = GameObject::Create("Canvas", root);
    auto* bar =
        GameObject::Create("LoadingBar", canvas)->AddComponent<Slider>(0.0f, SplashNew::kBarFull, 0.0f);
    auto* info = GameObject::Create("InfoText", canvas)->AddComponent<Text>();
    auto* skip = GameObject::Create("SkipButton", canvas)->AddComponent<Button>();
    GameObject::Create("Label", skip->gameObject())->AddComponent<Text>("Skip");

    auto* splash = GameObject::Create("SplashNew", root)->AddComponent<SplashNew>();
    splash->loadingBar = bar;
    splash->infoText = info;
    skip->onClick.Add([splash = Ref<SplashNew>(splash)] {
        if (auto* s = splash.get()) s->Menu();
    });

    root->SetActive(true);
}

}  // namespace vc
