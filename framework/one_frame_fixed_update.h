#pragma once
// OneFrameFixedUpdate: tells whether a physics step falls in the same rendered frame as the previous
// call, and counts the steps of that frame.
#include "engine/core/time.h"
#include "engine/prelude.h"

namespace vc {

class OneFrameFixedUpdate {
public:
    // True (and counts one more step) when the frame is the one of the previous call; otherwise
    // records the frame, resets the count to 1 and returns false.
    bool IsSameFrameCountFrame() {
        const int frame = Time::frameCount();
        if (frame == _prevFrame) {
            ++_fixedCounts;
            return true;
        }
        _fixedCounts = 1;
        _prevFrame = frame;
        return false;
    }
    // The same test without counting.
    bool IsSameFrame() {
        const int frame = Time::frameCount();
        if (frame == _prevFrame) return true;
        _prevFrame = frame;
        return false;
    }
    int FixedCounts() const { return _fixedCounts; }

private:
    int _prevFrame = 0;
    int _fixedCounts = 1;
};

}  // namespace vc
