#pragma once
// InputManager: owns the input record (one Input per InputType), refreshes it once per frame through
// the current input preset, and answers readers with a value or their default while it is not valid.
#include <type_traits>
#include <variant>
#include <vector>

#include "camera/input/game_input.h"
#include "camera/input/input_group.h"
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class InputManager : public GameBehaviour {
public:
    // The kept manager; when none is set, the one under the camera root, else a new one on its
    // "CameraInput" child.
    static InputManager* Instance();

    // Once per frame, before the camera mode runs.
    void GameUpdate();

    Input& GetInput(InputType type) { return inputs[static_cast<std::size_t>(type)]; }

    // Asking for another type than the record holds (a bool for Move) is a programming error and
    // throws std::bad_variant_access.
    template <class T>
    T GetInput(InputType type, T defaultValue) const {
        static_assert(std::is_same_v<T, bool> || std::is_same_v<T, Vector2>, "the record holds bools and 2D vectors");
        const Input& record = inputs[static_cast<std::size_t>(type)];
        if (!record.Valid) return defaultValue;
        return std::get<T>(record.Value);
    }

    // A kind no preset component offers changes nothing.
    void SetInputPreset(::vc::InputPreset preset);
    void EnableInputGroup(InputGroup group, bool enable);

    ::vc::InputPreset InputPreset = ::vc::InputPreset::ThirdPerson;
    InputArray inputs{};
    std::vector<Ref<GameInput>> GameInputs;
    Ref<GameInput> currInput;

    static inline SceneInstance<InputManager> instance;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace vc
