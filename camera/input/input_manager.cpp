/*
 * Holds one record per input type and lets the current preset refill them each frame. Awake
 * prepares this by numbering the records, collecting the preset components, choosing the starting
 * one and enabling the records, since a disabled record refuses writes. GameUpdate then clears the
 * valid flags, changes preset if InputPreset asks for another, and hands the records to the
 * preset.
 */
#include "camera/input/input_manager.h"

#include <string>

#include "camera/camera_instance.h"

namespace vc {

InputManager* InputManager::Instance() {
    if (InputManager* kept = instance.get()) return kept;
    // The camera rig hosts the manager on its "CameraInput" child, made on first use.
    InputManager* found = CameraInstance::CreateInstance<InputManager>("CameraInput");
    instance.Keep(found);
    return found;
}

void InputManager::Awake() {
    instance.Keep(this);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        inputs[i] = Input{};
        // Slot i must carry type i, because readers and presets find a record by casting its type
        // to an index.
        inputs[i].Type = static_cast<InputType>(i);
    }
    GameInputs.clear();
    for (GameInput* preset : GetComponents<GameInput>()) GameInputs.emplace_back(preset);
    // Searches GameInputs, so the list has to be filled first.
    SetInputPreset(InputPreset);
    EnableInputGroup(InputGroup::All, true);
}

void InputManager::OnDestroy() {
    instance.Forget(this);
}

void InputManager::GameUpdate() {
    GameInput* current = currInput.get();
    // Without a preset every reader gets its default.
    if (current == nullptr) return;
    // The outgoing preset's flag decides the clearing on a switch; with it off, earlier values
    // stay valid.
    if (current->ResetInputArray) {
        for (Input& record : inputs) record.Valid = false;
    }
    // A preset chosen by writing InputPreset takes over here; an unavailable one is tried each frame.
    if (current->PresetType() != InputPreset) {
        SetInputPreset(InputPreset);
        current = currInput.get();
        if (current == nullptr) return;
    }
    current->UpdateInput(inputs);
}

void InputManager::SetInputPreset(::vc::InputPreset preset) {
    for (const Ref<GameInput>& candidate : GameInputs) {
        GameInput* p = candidate.get();
        if (p != nullptr && p->PresetType() == preset) {
            currInput = candidate;
            InputPreset = preset;
            return;
        }
    }
}

// Works on the half-open range first to last: CameraMove gives 0 to 6, Character 6 to 24, and None
// stays empty at 0 to 0. Disabling leaves Valid alone, so a value already written can still be
// read until the next clearing.
void InputManager::EnableInputGroup(InputGroup group, bool enable) {
    std::size_t first = 0;
    std::size_t last = 0;  // one past the end
    switch (group) {
        case InputGroup::CameraMove:
            first = static_cast<std::size_t>(InputType::Pan);
            last = static_cast<std::size_t>(InputType::Aim) + 1;
            break;
        case InputGroup::Character:
            first = static_cast<std::size_t>(InputType::Fire);
            last = kInputTypeCount;
            break;
        case InputGroup::All:
            last = kInputTypeCount;
            break;
        case InputGroup::None:
            break;
    }
    for (std::size_t i = first; i < last; ++i) inputs[i].Enabled = enable;
}

}  // namespace vc
