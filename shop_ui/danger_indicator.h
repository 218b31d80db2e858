#pragma once
// DangerIndicator: the HUD's blinking warning line ("You are too high", ...). Activate shows it with
// a message (a shown warning keeps its message); Deactivate hides it.
#include <string>
#include <string_view>

#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace engine {
class Text;
}

namespace vc {

class DangerIndicator : public GameBehaviour {
public:
    // Blinks per second.
    static constexpr float BlinkRate = 2.0f;

    static DangerIndicator* Instance() { return instance_.GetOrFind(true); }

    // The panel shown and hidden, and the line that carries the message.
    Ref<GameObject> Panel;
    Ref<Text> Message;

    void Activate(std::string_view message);
    void Deactivate();
    bool IsShown() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override { instance_.Forget(this); }

private:
    static inline SceneInstance<DangerIndicator> instance_;
    float shownFor_ = 0.0f;
};

}  // namespace vc
