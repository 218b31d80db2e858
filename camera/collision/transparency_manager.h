#pragma once
// TransparencyManager: fades see-through occluders between the camera and its look point down to a
// fixed alpha while the view touches them, and back to their own alpha once it no longer does. Only
// the object's own renderer tint changes, never the material it shares with other objects.
#include <vector>

#include "engine/core/ref.h"
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class TransparencyManager : public GameBehaviour {
public:
    struct TransObject {
        float originalAlpha = 1.0f;
        bool fadeIn = false;
        float fadeoutTimer = 0.0f;
    };

    static constexpr float fadeoutTimerMax = 0.1f;

    // Made on demand under the camera root.
    static TransparencyManager* Instance();
    // The instance when one exists, never making one.
    static TransparencyManager* Existing();

    void UpdateObject(GameObject* obj);
    static float GetAlpha(const GameObject* obj);
    static void SetAlpha(GameObject* obj, float alpha);

    bool IsTracked(const GameObject* obj) const;
    const TransObject* Tracked(const GameObject* obj) const;
    std::size_t TrackedCount() const { return objects.size(); }

    float TransparencyMax = 0.5f;
    float TransparencyFadeOut = 0.2f;
    float TransparencyFadeIn = 0.1f;

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    float fadeVelocity = 0.0f;
    struct Entry {
        Ref<GameObject> obj;
        GameObject* key = nullptr;
        TransObject state;
    };
    Entry* Find(const GameObject* obj);
    const Entry* Find(const GameObject* obj) const;

    // In the order the objects were first touched.
    std::vector<Entry> objects;
    static inline SceneInstance<TransparencyManager> instance_;
};

}  // namespace vc
