#include "world/metro_manager.h"

#include "world/metro.h"

namespace vc {

// Later ones keep the first.
void MetroManager::Awake() {
    instance_.KeepFirst(this);
}

void MetroManager::OnDestroy() {
    instance_.Forget(this);
}

}  // namespace vc
