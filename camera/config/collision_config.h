#pragma once
// CollisionConfig: the camera collision's tuning table (ray tolerances, clip speeds, algorithm).
#include "camera/config/config.h"

namespace vc {

class CollisionConfig : public Config {
public:
    const char* ClassName() const override { return "CollisionConfig"; }
    void LoadDefault() override;
};

}  // namespace vc
