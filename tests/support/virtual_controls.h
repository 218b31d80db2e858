#pragma once
// VirtualControls: what the on-screen controls would write, for tests: named axes held at a value and
// buttons pressed, all let go when it goes out of scope (before the runtime of the test ends).
#include <string>
#include <vector>

#include "engine/input/virtual_input.h"

class VirtualControls {
public:
    VirtualControls() = default;
    VirtualControls(const VirtualControls&) = delete;
    VirtualControls& operator=(const VirtualControls&) = delete;
    ~VirtualControls() { Clear(); }

    void SetAxis(const std::string& name, float value) {
        for (engine::VirtualAxis& axis : axes_) {
            if (axis.name() == name) {
                axis.Update(value);
                return;
            }
        }
        axes_.push_back(engine::VirtualInput::RegisterVirtualAxis(name));
        axes_.back().Update(value);
    }
    void Press(const std::string& name) {
        engine::VirtualInput::PressButton(name);
        pressed_.push_back(name);
    }
    void Release(const std::string& name) { engine::VirtualInput::ReleaseButton(name); }
    // Releases every pressed button and removes every axis.
    void Clear() {
        for (const std::string& name : pressed_) engine::VirtualInput::ReleaseButton(name);
        pressed_.clear();
        axes_.clear();
    }

private:
    std::vector<engine::VirtualAxis> axes_;
    std::vector<std::string> pressed_;
};
