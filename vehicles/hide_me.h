#pragma once
// HideMe: hides its models while the player sits in a vehicle (a roof over the seat, say).
#include <vector>

#include "engine/prelude.h"

namespace vc {

class HideMe : public GameBehaviour {
public:
    std::vector<Ref<GameObject>> Models;
    bool isHiden = false;

protected:
    void Update() override;
};

}  // namespace vc
