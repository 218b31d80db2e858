#pragma once
// IEvent: the game-wide event sink that hands game events to quests and achievements. The default
// sink drops every event; the mission system installs the real one.
namespace vc {

class IEvent {
public:
    virtual ~IEvent() = default;
    // Hands the new player level to every unfinished achievement.
    virtual void GetLevelEvent(int /*level*/) {}
};

}  // namespace vc
