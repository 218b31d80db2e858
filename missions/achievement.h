#pragma once
// Achievement: the base of the achievements, components placed under the quest engine's object. Each
// hears the game events it counts (IEvent), keeps a progress record saved under its name and tells
// whether it is done; the quest engine sets them up, hands them the events while unfinished and saves
// them. The base counts nothing and is never done.
#include "engine/prelude.h"
#include "framework/i_event.h"

namespace vc {

class Achievement : public GameBehaviour, public IEvent {
public:
    // Set up before the records are loaded.
    virtual void Init() {}
    virtual void SaveAchiev() {}
    virtual void LoadAchiev() {}
    virtual bool IsDone() const { return false; }
};

}  // namespace vc
