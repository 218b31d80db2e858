#pragma once
// Spring: a damped spring around rest point 0, stepped with semi-implicit Euler; the spring camera
// effects read its displacement each frame.
namespace vc {

class Spring {
public:
    float mass = 0.0f;
    float distance = 0.0f;
    float springConstant = 0.0f;
    float damping = 0.0f;
    float acceleration = 0.0f;
    float velocity = 0.0f;
    float springForce = 0.0f;

    void Setup(float mass, float distance, float springConstant, float damping);
    void AddForce(float f) { velocity += f; }
    // One step of dt seconds; the new displacement.
    float Calculate(float dt);

private:
    bool warned_ = false;
};

}  // namespace vc
