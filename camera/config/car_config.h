#pragma once
// CarConfig: the vehicle camera's tuning table (modes Default, Bike, ...); S exports it.
#include "camera/config/config.h"

namespace vc {

class CarConfig : public Config {
public:
    const char* ClassName() const override { return "CarConfig"; }
    void LoadDefault() override;
    // Replaces the blend step: the S key exports the tables; the live window shows while `view`.
    void Update() override;
    bool view = false;
    int id = 0;
};

}  // namespace vc
