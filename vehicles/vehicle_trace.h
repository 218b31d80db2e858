#pragma once
// VehicleTrace: the "vehicle" trace channel: each time game time passes a whole second while the
// player has a last vehicle, one line with its model, whether a controller drives it, its position,
// speed in km/h, gear (counted from 1), grounded wheels and health.
#include <cstddef>
#include <span>

#include "engine/prelude.h"

namespace vc {

class DrivableVehicle;

class VehicleTrace : public GameBehaviour {
public:
    struct Sample {
        const char* model = "None";
        bool driven = false;
        Vector3 position;
        float speedKmh = 0.0f;
        int gear = 1;
        int grounded = 0;
        float health = 0.0f;
    };

    // What the line reports for that vehicle now.
    static Sample Read(const DrivableVehicle& vehicle);
    // The line's text after "trace vehicle " into 'out'; its length.
    static std::size_t Describe(std::span<char> out, float time, const Sample& sample);

protected:
    void Start() override;
    void Update() override;

private:
    double last_ = 0.0;
};

}  // namespace vc
