#pragma once
// GameInput: the base of the input presets; a preset fills the input record from the game's input
// once per refresh (InputManager::GameUpdate).
#include <array>
#include <utility>

#include "camera/input/input.h"
#include "camera/input/input_filter.h"
#include "camera/input/input_preset.h"
#include "engine/prelude.h"

namespace vc {

using InputArray = std::array<Input, kInputTypeCount>;

class GameInput : public GameBehaviour {
public:
    virtual InputPreset PresetType() const = 0;
    virtual void UpdateInput(InputArray& inputs) = 0;

    // Writes the record only while it is enabled; a disabled one stays invalid this frame.
    template <class V>
    static void SetInput(InputArray& inputs, InputType type, V value) {
        Input& record = inputs[static_cast<std::size_t>(type)];
        if (!record.Enabled) return;
        record.Value = std::move(value);
        record.Valid = true;
    }

    InputFilter mouseFilter{10, 0.5f};
    InputFilter padFilter{10, 0.6f};
    bool ResetInputArray = true;

protected:
    void Awake() override;
};

}  // namespace vc
