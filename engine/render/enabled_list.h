#pragma once
// EnabledList<T>: the enabled components of one kind that the renderer walks each frame. Adding
// and removing cost O(1) (the last entry fills the hole), so pooled objects churning costs nothing;
// a list whose order is read (kKeepsOrder) closes the gap instead. Each component keeps a Slot: it
// knows the list it joined, leaves it when the component goes, and is let go by a list that goes
// first, so no list holds a component that is gone and no component points into a list that is gone.
#include <cstddef>
#include <vector>

namespace engine {

template <class T, bool kKeepsOrder = false>
class EnabledList {
public:
    class Slot {
    public:
        Slot() = default;
        // A copied component starts unlisted.
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot() { Leave(); }

        bool listed() const { return list_ != nullptr; }
        void Leave() {
            if (list_ != nullptr) list_->Remove(*this);
        }

    private:
        EnabledList* list_ = nullptr;
        std::size_t index_ = 0;
        friend class EnabledList;
    };

    EnabledList() = default;
    EnabledList(const EnabledList&) = delete;
    EnabledList& operator=(const EnabledList&) = delete;
    ~EnabledList() {
        for (Slot* slot : slots_) slot->list_ = nullptr;
    }

    void Add(T* item, Slot& slot) {
        if (slot.list_ == this) return;
        slot.Leave();
        slot.list_ = this;
        slot.index_ = items_.size();
        items_.push_back(item);
        slots_.push_back(&slot);
    }
    void Remove(Slot& slot) {
        if (slot.list_ != this) return;
        const std::size_t at = slot.index_;
        if constexpr (kKeepsOrder) {
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
            slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(at));
            for (std::size_t i = at; i < slots_.size(); ++i) slots_[i]->index_ = i;
        } else {
            items_[at] = items_.back();
            slots_[at] = slots_.back();
            slots_[at]->index_ = at;
            items_.pop_back();
            slots_.pop_back();
        }
        slot.list_ = nullptr;
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
    std::vector<Slot*> slots_;
};

}  // namespace engine
