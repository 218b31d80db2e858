/*
 * Loads and stores two saved values through BaseProfile, with the getter and setter of each
 * sharing one key from the member table.
 */
#include "missions/qwest_profile.h"

#include "framework/save/base_profile.h"
#include "framework/save/qwest_profile_list.h"

namespace vc {

namespace {

std::string_view Key(QwestProfileList key) {
    return kQwestProfileListMembers.Name(key);
}

}  // namespace

// Returned by value: changes to the map are saved only when it is passed to SetQwestStatus.
std::map<std::string, bool> QwestProfile::QwestStatus() {
    // Damaged text is logged by the profile and replaced by the empty map.
    return BaseProfile::ResolveValue(Key(QwestProfileList::QwestStatus), std::map<std::string, bool>{});
}

void QwestProfile::SetQwestStatus(const std::map<std::string, bool>& status) {
    BaseProfile::StoreValue(status, Key(QwestProfileList::QwestStatus));
}

bool QwestProfile::QwestArrow() {
    return BaseProfile::ResolveValue(Key(QwestProfileList::QwestArrow), true);
}

void QwestProfile::SetQwestArrow(bool shown) {
    BaseProfile::StoreValue(shown, Key(QwestProfileList::QwestArrow));
}

}  // namespace vc
