#pragma once
// Effect: the base of pooled effect components.
#include "engine/prelude.h"

namespace vc {

class Effect : public GameBehaviour {
public:
    virtual void Init() {}
    virtual void DeInit() {}
};

}  // namespace vc
