#pragma once
// EnabledList<T>: the enabled components of one kind that the renderer walks each frame. Adding
// and removing cost O(1) (the last entry fills the hole), so pooled objects churning costs nothing.
#include <vector>

namespace engine {

template <class T>
class EnabledList {
public:
    // 'slot' is the component's own index field, -1 while it is not listed.
    void Add(T* item, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(items_.size());
        items_.push_back(item);
        slots_.push_back(&slot);
    }
    void Remove(int& slot) {
        if (slot < 0 || slot >= static_cast<int>(items_.size())) return;
        const int last = static_cast<int>(items_.size()) - 1;
        items_[slot] = items_[last];
        slots_[slot] = slots_[last];
        *slots_[slot] = slot;
        items_.pop_back();
        slots_.pop_back();
        slot = -1;
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
    std::vector<int*> slots_;
};

}  // namespace engine
