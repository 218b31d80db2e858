#include "services/analytics_events.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace vc {

void AnalyticsEvents::Send(std::string_view name) noexcept {
    try {
        std::string line = "analytics: ";
        line += name;
        engine::Log::Info(line);
    } catch (const std::exception&) {
        // The event is lost; the game goes on.
    }
}

}  // namespace vc
