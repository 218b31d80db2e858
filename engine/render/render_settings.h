#pragma once
// RenderSettings: the scene-wide look: ambient light, fog and the colour behind everything. The sun
// is a Light component; the far clip is the camera's farClipPlane. The look belongs to the current
// Runtime, which starts from the defaults below; without a Runtime the reads give the defaults and
// a change stops the program with a message, as making an object does.
#include "engine/math/color.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    struct Values {
        bool fog = false;
        FogMode fogMode = FogMode::Linear;
        Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
        // Linear fog: none before the start distance, full at the end distance (metres from the eye).
        float fogStartDistance = 0.0f;
        float fogEndDistance = 300.0f;
        // Exponential fogs.
        float fogDensity = 0.01f;
        Color ambientLight{0.35f, 0.37f, 0.42f, 1.0f};
        // What the screen shows where nothing is drawn.
        Color backgroundColor{0.47f, 0.62f, 0.80f, 1.0f};
    };

    // The whole look at once (the renderer reads it once a frame).
    static const Values& current();

    static bool fog() { return current().fog; }
    static void SetFog(bool on) { Edit().fog = on; }
    static FogMode fogMode() { return current().fogMode; }
    static void SetFogMode(FogMode mode) { Edit().fogMode = mode; }
    static Color fogColor() { return current().fogColor; }
    static void SetFogColor(Color color) { Edit().fogColor = color; }
    static float fogStartDistance() { return current().fogStartDistance; }
    static void SetFogStartDistance(float metres) { Edit().fogStartDistance = metres; }
    static float fogEndDistance() { return current().fogEndDistance; }
    static void SetFogEndDistance(float metres) { Edit().fogEndDistance = metres; }
    static float fogDensity() { return current().fogDensity; }
    static void SetFogDensity(float density) { Edit().fogDensity = density; }
    static Color ambientLight() { return current().ambientLight; }
    static void SetAmbientLight(Color color) { Edit().ambientLight = color; }
    static Color backgroundColor() { return current().backgroundColor; }
    static void SetBackgroundColor(Color color) { Edit().backgroundColor = color; }

    // Back to the defaults (a scene that changed the look hands the plain one to the next).
    static void Reset() { Edit() = Values{}; }

private:
    static Values& Edit();
};

}  // namespace engine
