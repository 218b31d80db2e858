/*
 * Maps a progress type to its profile key through a table built on the first call and handed out
 * by reference.
 */
#include "framework/save/progress_holder.h"

#include <array>

namespace vc {

const std::string& ProgressHolder::InfoKey(PlayerInfoType infoType) {
    // Built once: values change and are saved often.
    static const std::array<std::string, kPlayerInfoTypeCount + 1> keys = [] {
        std::array<std::string, kPlayerInfoTypeCount + 1> built;
        for (PlayerInfoType type : kAllPlayerInfoTypes)
            built[static_cast<int>(type)] =
                std::string(PlayerInfoTypeName(type)) + std::string(SavedInfoSubstring);
        return built;
    }();
    // Values outside 0 to 9 share the extra last slot, which stays an empty string.
    const int index = static_cast<int>(infoType);
    return keys[index >= 0 && index < kPlayerInfoTypeCount ? index : kPlayerInfoTypeCount];
}

}  // namespace vc
