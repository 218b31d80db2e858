#pragma once
// Weapon: the base of every weapon; so far the hooks a controller calls when it takes a weapon up
// and puts it away.
#include "engine/prelude.h"

namespace vc {

class Weapon : public GameBehaviour {
public:
    virtual void Init() {}
    virtual void DeInit() {}
};

}  // namespace vc
