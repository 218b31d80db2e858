#pragma once
// DestroyObject: destroys its own object 'time' seconds after it starts.
#include "engine/prelude.h"

namespace vc {

class DestroyObject : public GameBehaviour {
public:
    float time = 3.0f;

protected:
    void Start() override { Object::Destroy(gameObject(), time); }
};

}  // namespace vc
