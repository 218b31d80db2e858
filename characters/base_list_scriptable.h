#pragma once
// BaseListScriptable<T>: a list data asset. m_Details is absent until the asset data fills it, and Add
// is ignored while it is absent. An index out of range is the caller's error.
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace vc {

template <class T>
class BaseListScriptable {
public:
    virtual ~BaseListScriptable() = default;

    std::optional<std::vector<T>> m_Details;

    T& operator[](std::size_t index) { return (*m_Details)[index]; }
    const T& operator[](std::size_t index) const { return (*m_Details)[index]; }
    // Valid until the list grows or is cleared.
    T& Item(int index) { return (*m_Details)[static_cast<std::size_t>(index)]; }
    const T& Item(int index) const { return (*m_Details)[static_cast<std::size_t>(index)]; }
    int Count() const { return m_Details ? static_cast<int>(m_Details->size()) : 0; }
    void Clear() {
        if (m_Details) m_Details->clear();
    }
    void Add(T obj) {
        if (m_Details) m_Details->push_back(std::move(obj));
    }
};

}  // namespace vc
