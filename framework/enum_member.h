#pragma once
// EnumMember and EnumNames: the members of an enumeration with their names, for the saved keys and the
// stored text that use the names. Every enumeration's names go through one EnumNames table, built at
// compile time, with lookups both ways and a walk in table order.
#include <array>
#include <cstddef>
#include <string_view>

namespace vc {

template <class E>
struct EnumMember {
    std::string_view name;
    E value{};
};

template <class E, std::size_t N>
class EnumNames {
public:
    constexpr explicit EnumNames(const EnumMember<E> (&members)[N]) {
        for (std::size_t i = 0; i < N; ++i) members_[i] = members[i];
    }

    // The member's name; `fallback` for a value the table does not hold.
    constexpr std::string_view Name(E value, std::string_view fallback = "") const {
        for (const EnumMember<E>& m : members_) {
            if (m.value == value) return m.name;
        }
        return fallback;
    }
    // The same as a C string: the names are string literals, so each ends in a zero.
    constexpr const char* NameText(E value, const char* fallback = "") const {
        for (const EnumMember<E>& m : members_) {
            if (m.value == value) return m.name.data();
        }
        return fallback;
    }
    // The member with exactly this name; false when there is none.
    constexpr bool Find(std::string_view name, E& out) const {
        for (const EnumMember<E>& m : members_) {
            if (m.name == name) {
                out = m.value;
                return true;
            }
        }
        return false;
    }
    // The members' values in table order.
    constexpr std::array<E, N> Values() const {
        std::array<E, N> values{};
        for (std::size_t i = 0; i < N; ++i) values[i] = members_[i].value;
        return values;
    }

    static constexpr std::size_t size() { return N; }
    constexpr const EnumMember<E>* begin() const { return members_.data(); }
    constexpr const EnumMember<E>* end() const { return members_.data() + N; }

private:
    std::array<EnumMember<E>, N> members_{};
};

// MakeEnumNames<E>({{"A", E::A}, ...}): the table's size comes from the list.
template <class E, std::size_t N>
constexpr EnumNames<E, N> MakeEnumNames(const EnumMember<E> (&members)[N]) {
    return EnumNames<E, N>(members);
}

}  // namespace vc
