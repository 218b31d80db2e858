#pragma once
// RenderSettings: the scene-wide look: ambient light, fog and the colour behind everything. The sun
// is a Light component; the far clip is the camera's farClipPlane.
#include "engine/math/color.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    // Linear fog: none before the start distance, full at the end distance (metres from the eye).
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
    // Exponential fogs.
    static inline float fogDensity = 0.01f;
    static inline Color ambientLight{0.35f, 0.37f, 0.42f, 1.0f};
    // What the screen shows where nothing is drawn.
    static inline Color backgroundColor{0.47f, 0.62f, 0.80f, 1.0f};

    // Back to the values above (tests and scene loads start from a known look).
    static void Reset() {
        fog = false;
        fogMode = FogMode::Linear;
        fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
        fogStartDistance = 0.0f;
        fogEndDistance = 300.0f;
        fogDensity = 0.01f;
        ambientLight = {0.35f, 0.37f, 0.42f, 1.0f};
        backgroundColor = {0.47f, 0.62f, 0.80f, 1.0f};
    }
};

}  // namespace engine
