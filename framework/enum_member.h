#pragma once
// EnumMember: one named member of an enumeration, for the tables that give saved keys and stored
// text the members' names.
#include <string_view>

namespace vc {

template <class E>
struct EnumMember {
    std::string_view name;
    E value;
};

}  // namespace vc
