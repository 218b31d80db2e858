#pragma once
// AnalyticsEvents: the quest flow's analytics events ("Start OpenWorld : 3", ...), sent by name with no
// parameters. Until the analytics service is connected each one is a diagnostic line "analytics: <name>".
// Sending never throws: a failing service costs the event, never the game.
#include <string_view>

namespace vc {

class AnalyticsEvents {
public:
    static void Send(std::string_view name) noexcept;
};

}  // namespace vc
