#pragma once
// Event<Args...>: a list of callbacks raised together. Handlers may add or remove handlers (even
// themselves) while it is being raised. Copying an Event gives an empty one, so objects copied by
// Instantiate never call back into the original's listeners.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) {
        Clear();
        return *this;
    }
    Event(Event&& other) noexcept : handlers_(std::move(other.handlers_)), nextId_(other.nextId_) {}
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Clear();
            if (depth_ == 0) handlers_ = std::move(other.handlers_);
            nextId_ = std::max(nextId_, other.nextId_);
        }
        return *this;
    }

    // Returns an id for Remove (ids are never reused by one Event).
    int Add(Handler handler) {
        if (!handler) return 0;
        const int id = nextId_++;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }

    bool Remove(int id) {
        for (auto& h : handlers_) {
            if (h.id == id && id != 0) {
                h.id = 0;
                if (depth_ == 0) Compact();
                else dirty_ = true;
                return true;
            }
        }
        return false;
    }

    // Handlers added while raising wait for the next Invoke; removed ones are skipped at once. A
    // handler that destroys the event's owner at once (a button closing its own panel) holds that
    // until every handler has run.
    void Invoke(Args... args) {
        const std::size_t count = handlers_.size();
        if (count == 0) return;
        const CallbackScope scope;
        ++depth_;
        for (std::size_t i = 0; i < count && i < handlers_.size(); ++i) {
            if (handlers_[i].id != 0) handlers_[i].fn(args...);
        }
        if (--depth_ == 0 && dirty_) Compact();
    }

    void Clear() {
        if (depth_ == 0) {
            handlers_.clear();
        } else {
            for (auto& h : handlers_) h.id = 0;
            dirty_ = true;
        }
    }

    int Count() const {
        int n = 0;
        for (const auto& h : handlers_) n += h.id != 0 ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        int id;
        Handler fn;
    };

    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
        dirty_ = false;
    }

    std::vector<Entry> handlers_;
    int nextId_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
