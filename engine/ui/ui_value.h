#pragma once
// How the UI learns that something it shows changed: every setter that alters what is laid out or
// drawn bumps one version number (the current Runtime's), and the frame's UI work (layout, the draw
// list) runs again only when it has moved. UiValue is a plain setting of a UI component (a font size,
// a shape, a layout group's spacing) that bumps the version when assigned a new value; it reads like
// the value itself.
#include <cstdint>

#include "engine/core/runtime_state.h"

namespace engine {

namespace ui_detail {
// The current Runtime's version, bumped by every change that can alter what the UI shows.
inline std::uint64_t UiVersion() {
    return detail::CurrentState().uiVersion;
}
inline void MarkUiChanged() {
    ++detail::CurrentState().uiVersion;
}
}  // namespace ui_detail

template <class T>
class UiValue {
public:
    UiValue() = default;
    // Implicit, so a setting is declared and assigned like the plain value.
    UiValue(const T& value) : value_(value) {}
    UiValue(const UiValue&) = default;
    UiValue& operator=(const UiValue& other) { return *this = other.value_; }
    UiValue& operator=(const T& value) {
        if (!(value == value_)) {
            value_ = value;
            ui_detail::MarkUiChanged();
        }
        return *this;
    }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    // Reads a member of a compound setting (cellSize->x); write the whole value to change it.
    const T* operator->() const { return &value_; }

private:
    T value_{};
};

}  // namespace engine
