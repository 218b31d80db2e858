// Touches: phases across frames, finger ids, motion since the last frame, taps shorter than a frame.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_event_sink.h"
#include "engine/ui/event_system.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// Finger and focus events are fed straight to InputEventSink, already in bottom-left pixels, and
// read back through Input and EventSystem. Everything fed between two Steps belongs to one frame,
// so the order of the Finger and Step calls decides which phase is seen. GetTouch takes an index
// into the current list; the fingerId inside is a small number that stands in for the platform's
// id.
void Finger(InputEvent::Type type, std::int64_t id, Vector2 position) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.position = position;
    InputEventSink::Feed(e);
}

constexpr auto kDown = InputEvent::Type::FingerDown;
constexpr auto kMove = InputEvent::Type::FingerMotion;
constexpr auto kUp = InputEvent::Type::FingerUp;

}  // namespace

class InputTouch : public HeadlessWorld {};

TEST_F(InputTouch, AFingerGoesThroughItsPhasesFrameByFrame) {
    EXPECT_EQ(Input::touchCount(), 0);
    Finger(kDown, 9001, {100, 200});
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(100, 200));
    EXPECT_EQ(t.deltaPosition, Vector2(0, 0));

    Finger(kMove, 9001, {110, 190});  // still the frame it came down
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    // The early move to (110, 190) is used up with its frame: the next one starts from there with
    // no motion.
    Step();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, Vector2(0, 0));

    Finger(kMove, 9001, {115, 190});
    Finger(kMove, 9001, {130, 180});
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // Measured from (110, 190), where the frame began: 130 - 110 = 20 and 180 - 190 = -10. The
    // last event alone would give 15 for x.
    EXPECT_EQ(t.deltaPosition, Vector2(20, -10));  // the whole frame's motion

    Step();
    Finger(kUp, 9001, {130, 180});
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    // An ended touch stays readable for the rest of its frame and leaves the list at the next
    // Step.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTouch, ATapShorterThanAFrameIsSeenAsBeganThenEnded) {
    Finger(kDown, 1, {5, 5});
    Finger(kUp, 1, {5, 5});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The lift came in the same frame as the press, so it is held back until now; otherwise a
    // reader polling once a frame would miss one of the two phases.
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTouch, FingerIdsAreSmallAndReusedOnceAFingerIsGone) {
    Finger(kDown, 500, {1, 1});
    Finger(kDown, 600, {2, 2});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Step();
    Finger(kUp, 500, {1, 1});
    Finger(kDown, 700, {3, 3});  // the lifted finger is still reported this frame
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::GetTouch(2).fingerId, 2);
    Step();
    // Finger 500 has left, which frees id 0. The list is now 600, 700, 800, so the new touch has
    // index 2 but fingerId 0: index and id must not be mixed up.
    Finger(kDown, 800, {4, 4});
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::GetTouch(2).fingerId, 0);

    // Motion and lifts of fingers never seen coming down change nothing.
    Finger(kMove, 12345, {9, 9});
    Finger(kUp, 12345, {9, 9});
    EXPECT_EQ(Input::touchCount(), 3);
}

TEST_F(InputTouch, LosingFocusCancelsTouchesAndBadIndicesAreLogged) {
    Finger(kDown, 1, {5, 5});
    Step();
    InputEvent lost;
    lost.type = InputEvent::Type::FocusLost;
    // The event names no finger. The touch ends as Canceled rather than Ended, and is still listed
    // until the next Step.
    InputEventSink::Feed(lost);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    LogCapture log;
    const Touch none = Input::GetTouch(0);
    // An index past the end gives a touch with id -1, since 0 is a real finger's id.
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_TRUE(log.Contains("no touch at index 0"));
}

TEST_F(InputTouch, TouchesAndTheLeftButtonReachTheUiAsPointers) {
    Finger(kDown, 77, {120, 40});
    // The pointer is asked for as 0, not by the platform's 77, and it is there without a Step.
    const PointerEventData* finger = EventSystem::current()->GetPointer(0);
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->position, Vector2(120, 40));

    InputEvent click;
    click.type = InputEvent::Type::MouseButtonDown;
    click.mouseButton = 0;
    click.position = {300, 200};
    InputEventSink::Feed(click);
    // The mouse has a pointer id of its own, so it can be down together with finger 0.
    const PointerEventData* mouse = EventSystem::current()->GetPointer(EventSystem::kMousePointerId);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->position, Vector2(300, 200));
    // The mouse is never a touch of its own.
    EXPECT_EQ(Input::touchCount(), 1);
}
