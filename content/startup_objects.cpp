#include "content/scene_registry.h"

#include "characters/player_info_manager.h"
#include "engine/prelude.h"
#include "framework/main_thread_executer.h"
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
    // Progress first: the game scene's level manager reads it when it wakes.
    EnsureKept<PlayerInfoManager>("PlayerInfoManager");
    EnsureKept<MainThreadExecuter>("MainThreadExecuter");
    EnsureKept<MaxAdsManager>("MaxAdsManager");
}

}  // namespace vc
