#pragma once
// BaseListScriptable<T>: a list data asset. Content fills m_Details; users read it by index. An index
// out of range is the caller's error, as with any vector.
#include <cstddef>
#include <utility>
#include <vector>

namespace vc {

template <class T>
class BaseListScriptable {
public:
    std::vector<T> m_Details;

    int Count() const { return static_cast<int>(m_Details.size()); }
    // Valid until the list grows or is cleared.
    T& Item(int index) { return m_Details[static_cast<std::size_t>(index)]; }
    const T& Item(int index) const { return m_Details[static_cast<std::size_t>(index)]; }
    void Add(T entry) { m_Details.push_back(std::move(entry)); }
    void Clear() { m_Details.clear(); }
};

}  // namespace vc
