#pragma once
// MarkForMiniMap: a mark the minimap shows at its object's position (a quest start). So far only
// whether its icon is shown; drawing it comes with the map.
#include "engine/prelude.h"

namespace vc {

class MarkForMiniMap : public GameBehaviour {
public:
    void ShowIcon() { iconShown_ = true; }
    void HideIcon() { iconShown_ = false; }
    bool IconShown() const { return iconShown_; }

private:
    bool iconShown_ = false;
};

}  // namespace vc
