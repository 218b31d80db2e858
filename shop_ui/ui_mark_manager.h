#pragma once
// UIMarkManager: the screen's target marks. The static mark is the quest arrow: it points at
// TargetStaticMark while it is active. The quest engine sets both; the mark's drawing comes later.
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class UIMarkManager : public GameBehaviour {
public:
    // True while a mark manager lives in the scene.
    static bool InstanceExist() { return instance_.get() != nullptr; }
    // The scene's mark manager; null when there is none.
    static UIMarkManager* Instance() { return instance_.get(); }

    // What the quest arrow points at.
    Ref<Transform> TargetStaticMark;
    // The arrow's own object, shown while the static mark is active (optional).
    Ref<GameObject> StaticMark;

    void SetStaticMarkActive(bool active);
    bool StaticMarkActive() const { return staticMarkActive_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool staticMarkActive_ = false;
    static inline SceneInstance<UIMarkManager> instance_;
};

}  // namespace vc
