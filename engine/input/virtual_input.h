#pragma once
// VirtualInput: the named axes and buttons that the on-screen controls write and the game reads.
// One writer per axis name: a control registers the axis (getting a VirtualAxis handle), writes it
// while it is enabled and removes it when disabled. A second registration of a taken name is refused
// with a logged error; that handle waits and becomes the writer once the name is free again. Buttons
// are pressed and released by name. An absent axis reads 0, an absent button false. "Down" and "up"
// last one frame: a change made during a frame reads true for the rest of that frame, a change made
// between two frames (after one is drawn, before the next begins) for the whole next frame.
#include <cstdint>
#include <string_view>

namespace engine {

// A registration of one axis name. Copying gives an empty handle (so a cloned control never writes
// its original's axis); moving hands the registration over; destroying it removes the axis.
class VirtualAxis {
public:
    VirtualAxis() = default;
    ~VirtualAxis();
    VirtualAxis(const VirtualAxis&) {}
    VirtualAxis& operator=(const VirtualAxis& other);
    VirtualAxis(VirtualAxis&& other) noexcept;
    VirtualAxis& operator=(VirtualAxis&& other) noexcept;

    // Ignored unless this handle is the axis's writer; non-finite values are written as 0.
    void Update(float value) const;
    void Remove();
    // This handle is the writer of its name.
    bool IsOwner() const;
    // Registered (writing or waiting for the name).
    bool IsRegistered() const;
    float GetValue() const;
    std::string_view name() const;

private:
    friend class VirtualInput;
    int slot_ = -1;
    std::uint32_t generation_ = 0;
};

class VirtualInput {
public:
    static VirtualAxis RegisterVirtualAxis(std::string_view name);
    static bool AxisExists(std::string_view name);
    static float GetAxis(std::string_view name);

    static void PressButton(std::string_view name);
    static void ReleaseButton(std::string_view name);
    static bool ButtonExists(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
};

}  // namespace engine
