#include "content/population_builder.h"

#include "world/traffic_manager.h"

namespace vc {

GameObject* BuildPopulation(TrafficManager&, const PopulationOptions&) {
    return nullptr;
}

GameObject* BuildNpcTemplate(std::string_view, HumanoidBehaiviour) {
    return nullptr;
}

}  // namespace vc
