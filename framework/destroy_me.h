#pragma once
// DestroyMe: destroys its own object DestroyTime whole seconds after it starts.
#include "engine/prelude.h"

namespace vc {

class DestroyMe : public GameBehaviour {
public:
    int DestroyTime = 0;

protected:
    void Start() override { Object::Destroy(gameObject(), static_cast<float>(DestroyTime)); }
};

}  // namespace vc
