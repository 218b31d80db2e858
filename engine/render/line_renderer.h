#pragma once
// LineRenderer: a strip through a list of points, drawn as a ribbon that faces the camera (route
// lines, ropes, laser beams). Width and colour run from the start values to the end values along
// the line. All lines of a frame are drawn together in one blended draw.
#include <vector>

#include "engine/core/game_behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/enabled_list.h"

namespace engine {

class LineRenderer : public GameBehaviour {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& other)
        : GameBehaviour(other),
          startWidth(other.startWidth),
          endWidth(other.endWidth),
          startColor(other.startColor),
          endColor(other.endColor),
          useWorldSpace(other.useWorldSpace),
          loop(other.loop),
          positions_(other.positions_) {}
    LineRenderer& operator=(const LineRenderer&) = delete;

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    // False: the points are in the object's own space and move with it.
    bool useWorldSpace = true;
    // Joins the last point back to the first.
    bool loop = false;

    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(Color color) { startColor = endColor = color; }

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; a negative count counts as 0.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (GetPosition gives the origin).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }
    const std::vector<Vector3>& positions() const { return positions_; }

    // The current runtime's.
    static const std::vector<LineRenderer*>& enabledLines();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vector3> positions_;
    EnabledList<LineRenderer>::Slot slot_;
};

}  // namespace engine
