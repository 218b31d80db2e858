/*
 * Keeps named axes and buttons in the shared InputState and gives out axis handles that hold just
 * a slot index and a generation. A registration either owns its name or waits for it; only an
 * owner can write a value, and removing the owner passes the name on. Handle calls go through
 * SlotOf, which turns away a handle whose slot was freed or reused, or whose state a new Runtime
 * has replaced. Buttons need no handle: the first press creates them, and they are found by name.
 */
#include "engine/input/virtual_input.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_state.h"

namespace engine {

namespace {

std::uint32_t g_nextGeneration = 1;  // never reset, so handles from an earlier run stay stale

// If slot 2 was generation 5, was removed and then reused as 6, the handle (2, 5) gets null. The
// pointer leads into a vector, so don't keep it across a registration, which may grow that vector.
detail::AxisSlot* SlotOf(int slot, std::uint32_t generation) {
    // 0 marks a free slot, so an empty handle must not be compared with one.
    if (slot < 0 || generation == 0) return nullptr;
    auto& axes = detail::State().axes;
    if (static_cast<std::size_t>(slot) >= axes.size()) return nullptr;
    detail::AxisSlot& s = axes[static_cast<std::size_t>(slot)];
    return s.generation == generation ? &s : nullptr;
}

// Ownership and name are taken out first because resetting the slot wipes them; the reset also
// sets the generation to 0, which frees it.
void Unregister(int slot, std::uint32_t generation) {
    detail::AxisSlot* s = SlotOf(slot, generation);
    if (s == nullptr) return;
    detail::InputState& st = detail::State();
    const bool wasOwner = s->owner;
    std::string name = std::move(s->name);
    *s = {};
    // A waiting slot has no entry in `axisOwners`, so the current owner is left alone.
    if (!wasOwner) return;
    st.axisOwners.erase(name);
    // The longest-waiting refused registration takes the name over, starting from 0.
    int next = -1;
    for (std::size_t i = 0; i < st.axes.size(); ++i) {
        const detail::AxisSlot& w = st.axes[i];
        // Age is judged by `order`, as slots are reused and the index says nothing about it: with
        // 7 waiting in slot 0 and 4 in slot 3, slot 3 takes over.
        if (w.generation != 0 && !w.owner && w.name == name &&
            (next < 0 || w.order < st.axes[static_cast<std::size_t>(next)].order)) {
            next = static_cast<int>(i);
        }
    }
    if (next >= 0) {
        st.axes[static_cast<std::size_t>(next)].owner = true;
        st.axes[static_cast<std::size_t>(next)].value = 0.0f;
        st.axisOwners.emplace(std::move(name), next);
    }
}

// The transparent hash lets a string_view be looked up without building a string.
detail::EdgeState* FindButton(std::string_view name) {
    auto& buttons = detail::State().buttons;
    auto it = buttons.find(name);
    return it == buttons.end() ? nullptr : &it->second;
}

}  // namespace

VirtualAxis::~VirtualAxis() { Remove(); }

// A registration is not shared: assigning from another handle drops this one's own and leaves it
// unregistered.
VirtualAxis& VirtualAxis::operator=(const VirtualAxis& other) {
    if (this != &other) Remove();
    return *this;
}

// The source is emptied so that its destructor doesn't free the slot that now belongs here.
VirtualAxis::VirtualAxis(VirtualAxis&& other) noexcept : slot_(other.slot_), generation_(other.generation_) {
    other.slot_ = -1;
    other.generation_ = 0;
}

VirtualAxis& VirtualAxis::operator=(VirtualAxis&& other) noexcept {
    if (this != &other) {
        Remove();
        slot_ = other.slot_;
        generation_ = other.generation_;
        other.slot_ = -1;
        other.generation_ = 0;
    }
    return *this;
}

void VirtualAxis::Update(float value) const {
    detail::AxisSlot* s = SlotOf(slot_, generation_);
    if (s == nullptr || !s->owner) return;
    // NaN and infinities become 0 so that they don't reach the readers.
    s->value = std::isfinite(value) ? value : 0.0f;
}

void VirtualAxis::Remove() {
    if (generation_ == 0) return;
    Unregister(slot_, generation_);
    slot_ = -1;
    generation_ = 0;
}

bool VirtualAxis::IsOwner() const {
    const detail::AxisSlot* s = SlotOf(slot_, generation_);
    return s != nullptr && s->owner;
}

bool VirtualAxis::IsRegistered() const { return SlotOf(slot_, generation_) != nullptr; }

float VirtualAxis::GetValue() const {
    const detail::AxisSlot* s = SlotOf(slot_, generation_);
    return s != nullptr && s->owner ? s->value : 0.0f;
}

// The view points into the slot; removing the axis or registering another can invalidate it.
std::string_view VirtualAxis::name() const {
    const detail::AxisSlot* s = SlotOf(slot_, generation_);
    return s != nullptr ? std::string_view(s->name) : std::string_view();
}

// Reuses the first free slot or appends one. The handle is registered even when the name is taken:
// it then waits, and IsOwner tells the difference.
VirtualAxis VirtualInput::RegisterVirtualAxis(std::string_view name) {
    detail::InputState& st = detail::State();
    std::size_t index = st.axes.size();
    for (std::size_t i = 0; i < st.axes.size(); ++i) {
        if (st.axes[i].generation == 0) {
            index = i;
            break;
        }
    }
    if (index == st.axes.size()) st.axes.emplace_back();
    detail::AxisSlot& s = st.axes[index];
    s.name.assign(name);
    s.value = 0.0f;
    s.generation = g_nextGeneration++;
    // After 4294967295 the counter wraps to 0, which would read as a free slot, so it is skipped.
    if (g_nextGeneration == 0) g_nextGeneration = 1;
    s.order = ++st.axisOrder;
    s.owner = st.axisOwners.find(name) == st.axisOwners.end();
    if (s.owner) {
        st.axisOwners.emplace(s.name, static_cast<int>(index));
    } else {
        Log::Error("VirtualInput: there is already a virtual axis named " + s.name +
                   " registered; this one writes nothing until that one is removed");
    }
    VirtualAxis handle;
    handle.slot_ = static_cast<int>(index);
    handle.generation_ = s.generation;
    return handle;
}

bool VirtualInput::AxisExists(std::string_view name) {
    const auto& owners = detail::State().axisOwners;
    return owners.find(name) != owners.end();
}

float VirtualInput::GetAxis(std::string_view name) {
    detail::InputState& st = detail::State();
    auto it = st.axisOwners.find(name);
    return it == st.axisOwners.end() ? 0.0f : st.axes[static_cast<std::size_t>(it->second)].value;
}

// The entry stays after release, so ButtonExists remains true for the rest of the run. Pressing a
// held button makes no new down edge.
void VirtualInput::PressButton(std::string_view name) {
    auto& buttons = detail::State().buttons;
    auto it = buttons.find(name);
    if (it == buttons.end()) it = buttons.emplace(std::string(name), detail::EdgeState{}).first;
    it->second.Set(true, detail::InputFrame());
}

void VirtualInput::ReleaseButton(std::string_view name) {
    // Releasing a button nobody pressed changes nothing.
    if (detail::EdgeState* b = FindButton(name)) b->Set(false, detail::InputFrame());
}

bool VirtualInput::ButtonExists(std::string_view name) { return FindButton(name) != nullptr; }

bool VirtualInput::GetButton(std::string_view name) {
    const detail::EdgeState* b = FindButton(name);
    return b != nullptr && b->held;
}

// Still true if the button was released within the same input frame, since a release stamps only
// `upFrame`.
bool VirtualInput::GetButtonDown(std::string_view name) {
    const detail::EdgeState* b = FindButton(name);
    return b != nullptr && b->downFrame == detail::InputFrame();
}

bool VirtualInput::GetButtonUp(std::string_view name) {
    const detail::EdgeState* b = FindButton(name);
    return b != nullptr && b->upFrame == detail::InputFrame();
}

}  // namespace engine
