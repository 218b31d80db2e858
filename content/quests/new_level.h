#pragma once
// NewLevel: the built-in story quests, made in code: "Tasko____" (get to work) and the car trade
// "Car business" -> "Steal a car 1" -> "Steal a car 2", whose last follow-up leads back to
// "Tasko____". The game plays the quests of its quest data; tools/quests writes this set as
// content/data/QwestData.json.
#include <string>
#include <string_view>

#include "missions/qwest_list.h"

namespace vc {

class NewLevel {
public:
    // A new set on every call, the quests in chain order ("Tasko____", "Car business",
    // "Steal a car 1", "Steal a car 2") with their follow-ups and parents linked.
    static QwestList GetNewLevels();

    static constexpr std::string_view kDataFileName = "QwestData.json";
    // The bundled quest data written from this set: content/data/QwestData.json of the source tree.
    static std::string BundledDataPath();
};

}  // namespace vc
