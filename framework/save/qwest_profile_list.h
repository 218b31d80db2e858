#pragma once
// QwestProfileList: the saved keys of the quest progress, by member name.
#include <array>

#include "framework/enum_member.h"

namespace vc {

enum class QwestProfileList {
    QwestStatus = 0,
    QwestArrow = 1,
};

inline constexpr auto kQwestProfileListMembers = MakeEnumNames<QwestProfileList>({
    {"QwestStatus", QwestProfileList::QwestStatus},
    {"QwestArrow", QwestProfileList::QwestArrow},
});

}  // namespace vc
