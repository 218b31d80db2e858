#pragma once
// QwestList: the owner of one quest set. Quests and tasks are plain objects linked to each other by raw
// pointers (task links, parent quest, follow-ups); the list owns every one of them, so the links stay
// valid for as long as the list lives. `quests` is the set in document order; objects made with
// AddQwest/AddTask are owned but placed nowhere until the caller links them.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace vc {

class Qwest;
class BaseTask;

class QwestList {
public:
    std::vector<Qwest*> quests;  // the list, in document order

    QwestList() = default;
    QwestList(const QwestList&) = delete;
    QwestList& operator=(const QwestList&) = delete;
    QwestList(QwestList&&) noexcept = default;
    QwestList& operator=(QwestList&&) noexcept = default;
    ~QwestList() = default;

    // A new quest owned here; NOT appended to `quests`.
    Qwest* AddQwest();

    // A new task of kind T owned here.
    template <class T>
    T* AddTask() {
        T* task = Own(std::make_unique<T>());
        ownedTasks_.push_back(task);
        return task;
    }

    bool empty() const { return quests.empty(); }
    size_t size() const { return quests.size(); }

    // Every quest and task owned here, in the order they were made.
    const std::vector<Qwest*>& OwnedQwests() const { return ownedQwests_; }
    const std::vector<BaseTask*>& OwnedTasks() const { return ownedTasks_; }

private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;

    template <class T>
    T* Own(std::unique_ptr<T> object) {
        T* raw = object.get();
        owned_.emplace_back(object.release(), [](void* p) { delete static_cast<T*>(p); });
        return raw;
    }

    std::vector<Holder> owned_;
    std::vector<Qwest*> ownedQwests_;
    std::vector<BaseTask*> ownedTasks_;
};

}  // namespace vc
