#pragma once
// QwestProfile: the saved quest progress over the save profile: which quests are done ("QwestStatus",
// the type-tagged JSON of a text-to-bool dictionary) and whether the quest arrow is shown
// ("QwestArrow", true unless switched off).
#include <map>
#include <string>

namespace vc {

class QwestProfile {
public:
    QwestProfile() = delete;

    // Quest Name -> true for the quests done. Nothing usable stored (damaged text included, which is
    // logged): an empty map, stored.
    static std::map<std::string, bool> QwestStatus();
    static void SetQwestStatus(const std::map<std::string, bool>& status);
    // True when nothing is stored (then stored).
    static bool QwestArrow();
    static void SetQwestArrow(bool shown);
};

}  // namespace vc
