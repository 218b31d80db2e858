#include "content/scene_registry.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/prelude.h"
#include "services/max_ads_manager.h"

namespace vc {
namespace {

template <class T>
void EnsureKept(const char* name) {
    if (Object::FindObjectOfType<T>(true) != nullptr) return;
    GameObject* holder = GameObject::Create(name);
    holder->AddComponent<T>();
    Object::DontDestroyOnLoad(holder);
}

}  // namespace

void EnsureStartupObjects() {
    // TODO(startup): EnsureKept<PlayerInfoManager>("PlayerInfoManager") and
    // EnsureKept<MainThreadExecuter>("MainThreadExecuter") once their headers declare them components.
    EnsureKept<MaxAdsManager>("MaxAdsManager");
}

}  // namespace vc
