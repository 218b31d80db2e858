// UI pointer events: which element a point hits, several fingers at once, the order of the drag
// events, when a press becomes a click, and the controls that are driven by drags.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/prelude.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "support/headless_world.h"

namespace engine {
namespace {

// Writes every event it hears, as a stick of the game would receive them.
class Recorder : public GameBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Must be set before the first pointer reaches this object, as Note dereferences it without a
    // check. The vector belongs to the fixture, and several recorders share it, so it also shows
    // the order of events between elements.
    std::vector<std::string>* log = nullptr;
    // One entry reads "stick:down#3": the object's name, the event, then the pointer's id. The
    // expected lists below are built from this format, so changing it means changing all of them.
    void Note(const char* what, const PointerEventData& e) {
        log->push_back(name() + ":" + what + "#" + std::to_string(e.pointerId));
    }
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override {
        Note("drag", e);
        // Kept as copies because the tests read them after the finger has lifted.
        lastDelta = e.delta;
        lastPress = e.pressPosition;
    }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
    Vector2 lastDelta{}, lastPress{};
};

class UiEvents : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // Set before the canvas is made, so that the canvas meets a 1920 x 1080 screen from the
        // start and one canvas unit is one pixel.
        Renderer::SetCurrent(&screen);
        root = GameObject::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
    }
    void TearDown() override {
        // Drops pointers that a test left down before the objects they refer to go away with the
        // world.
        EventSystem::current()->Reset();
        // The current renderer is a plain pointer to a member of this fixture, so it has to be
        // cleared before the fixture is destroyed.
        Renderer::SetCurrent(nullptr);
        HeadlessWorld::TearDown();
    }
    // An image at a screen rectangle (the canvas is 1920 x 1080 at scale 1).
    static GameObject* Box(const char* name, GameObject* parent, Rect r) {
        GameObject* g = GameObject::Create(name, parent);
        auto* rt = g->AddComponent<RectTransform>();
        const UiFrame pf = ui_detail::FrameOf(*parent);
        // With both anchors and the pivot at the lower-left corner, the size delta is the size
        // itself and the position is the rectangle's lower-left corner.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(r.size());
        // This takes a screen point, not an offset from the parent: a box given {150, 150} under a
        // parent at {100, 100} lies at 150 on the screen, not at 250. It places the pivot, so the
        // pivot is set before it.
        rt->SetPosition(r.position());
        (void)pf;
        g->AddComponent<Image>();
        return g;
    }
    // Adds a recorder that writes to the shared log. The subclasses of Recorder are added by hand
    // in the tests and need their log set the same way.
    Recorder* Record(GameObject* g) {
        auto* r = g->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    // Returns false when the event is refused, as for a position that is not finite. Most tests
    // ignore the result and check what the handlers heard.
    static bool Inject(int id, PointerPhase phase, Vector2 p) {
        return EventSystem::InjectPointer(id, phase, p);
    }

    NullRenderer screen{1920, 1080};
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
    // Starts empty for each test, since gtest builds a new fixture object every time. A test that
    // checks the log twice has to clear it in between.
    std::vector<std::string> log;
};

TEST_F(UiEvents, TheTopmostTargetTakesThePoint) {
    GameObject* back = Box("back", root, {100, 100, 400, 400});
    GameObject* front = Box("front", root, {200, 200, 100, 100});
    GameObject* label = GameObject::Create("label", front);
    label->AddComponent<RectTransform>();
    label->AddComponent<Text>("Go");
    EventSystem* es = EventSystem::current();

    EXPECT_EQ(es->RaycastTopmost({250, 250}),
              front);  // later sibling over earlier; the label lets it through
    // Inside back (100 to 500 on both axes) but outside front (200 to 300).
    EXPECT_EQ(es->RaycastTopmost({150, 150}), back);
    EXPECT_EQ(es->RaycastTopmost({50, 50}), nullptr);

    // Switching off the target flag and hiding the whole object must have the same effect here:
    // the point goes on to back. Each is undone before the next step, so that the two are checked
    // apart.
    front->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(es->RaycastTopmost({250, 250}), back);
    front->GetComponent<Image>()->raycastTarget = true;
    front->SetActive(false);
    EXPECT_EQ(es->RaycastTopmost({250, 250}), back);
    front->SetActive(true);

    // A canvas sorted higher wins even though it was made later... or earlier.
    GameObject* overlay = GameObject::Create("Overlay");
    // The popup covers the whole screen, so from here on the order of the canvases decides who
    // gets a point that both could take.
    overlay->AddComponent<Canvas>()->SetSortingOrder(5);
    GameObject* popup = Box("popup", overlay, {0, 0, 1920, 1080});
    EXPECT_EQ(es->RaycastTopmost({250, 250}), popup);
    overlay->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(es->RaycastTopmost({250, 250}), front);
    // Even from the lower canvas the popup takes this point, because nothing in the first canvas
    // covers it.
    EXPECT_EQ(es->RaycastTopmost({1000, 1000}), popup);

    // A group that does not block lets the point fall through to what lies beneath.
    overlay->GetComponent<Canvas>()->SetSortingOrder(5);
    auto* group = overlay->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(es->RaycastTopmost({250, 250}), front);
    // The popup is on top again but lets points through, and no other element lies here, so the
    // result is null and not the popup.
    EXPECT_EQ(es->RaycastTopmost({1000, 1000}), nullptr);
}

TEST_F(UiEvents, MaskedAndRoundPartsDoNotTakePoints) {
    GameObject* view = Box("view", root, {100, 100, 200, 200});
    view->AddComponent<RectMask2D>();
    GameObject* inside = Box("inside", view, {150, 150, 400, 50});
    EventSystem* es = EventSystem::current();
    EXPECT_EQ(es->RaycastTopmost({250, 160}), inside);
    // x = 400 is within the child's own 150 to 550 but past the mask's right edge at 300. The view
    // does not take the point either, as it ends at the same edge.
    EXPECT_EQ(es->RaycastTopmost({400, 160}), nullptr);  // clipped away

    GameObject* knob = Box("knob", root, {1000, 500, 100, 100});
    knob->GetComponent<Image>()->shape = UiShape::Circle;
    EXPECT_EQ(es->RaycastTopmost({1050, 550}), knob);
    // The circle has its centre at (1050, 550) and a radius of 50. This point is 45 away on each
    // axis, about 64 in all, so it misses although it lies in the rectangle.
    EXPECT_EQ(es->RaycastTopmost({1005, 505}), nullptr);  // the square's corner, outside the circle
}

TEST_F(UiEvents, DragEventsComeInOrderAfterTheThreshold) {
    Record(Box("stick", root, {0, 0, 500, 500}));
    Inject(3, PointerPhase::Down, {100, 100});
    Inject(3, PointerPhase::Move, {105, 100});  // under the threshold: no drag yet
    // Now 20 from the press, which is enough. The same move gives both the begin and the first
    // drag event.
    Inject(3, PointerPhase::Move, {120, 100});
    Inject(3, PointerPhase::Move, {150, 110});
    Inject(3, PointerPhase::Up, {150, 110});
    // The release gives up, click, end and exit in that order. The click comes in spite of the
    // drag, because the element that was pressed is also the one under the release. The exit
    // follows since a lifted finger no longer hovers.
    EXPECT_EQ(log, (std::vector<std::string>{"stick:enter#3", "stick:down#3", "stick:begin#3", "stick:drag#3",
                                             "stick:drag#3", "stick:up#3", "stick:click#3", "stick:end#3",
                                             "stick:exit#3"}));
    auto* r = GameObject::Find("stick")->GetComponent<Recorder>();
    // The delta is measured from the previous move, (150, 110) minus (120, 100), while the press
    // position stays where the finger first came down.
    EXPECT_EQ(r->lastDelta, (Vector2{30, 10}));
    EXPECT_EQ(r->lastPress, (Vector2{100, 100}));
}

// A stick that wants to follow the finger from the first move.
class EagerStick : public Recorder {
public:
    void OnPointerDown(PointerEventData& e) override {
        Note("down", e);
        // The flag lives in the pointer's own data, so it has to be set in the down handler,
        // before the first move is measured against the threshold.
        e.useDragThreshold = false;
    }
};

TEST_F(UiEvents, AControlCanSkipTheDragThresholdAndBadPositionsAreRefused) {
    Box("stick", root, {0, 0, 500, 500})->AddComponent<EagerStick>()->log = &log;
    Inject(0, PointerPhase::Down, {100, 100});
    // A single pixel, less than the 5 that start no drag in the test above, yet here it must begin
    // one.
    Inject(0, PointerPhase::Move, {101, 100});
    LogCapture capture;
    EXPECT_FALSE(Inject(0, PointerPhase::Move, {NAN, 100}));
    EXPECT_TRUE(capture.Contains("without a finite position"));
    // A refused move leaves the pointer as it was, at the last good position.
    EXPECT_EQ(EventSystem::current()->GetPointer(0)->position, (Vector2{101, 100}));
    Inject(0, PointerPhase::Up, {101, 100});
    // There is one drag entry, from the one-pixel move: the refused move reached no handler.
    EXPECT_EQ(log, (std::vector<std::string>{"stick:enter#0", "stick:down#0", "stick:begin#0", "stick:drag#0",
                                             "stick:up#0", "stick:click#0", "stick:end#0", "stick:exit#0"}));
}

TEST_F(UiEvents, TwoFingersDriveTwoControlsIndependently) {
    Record(Box("left", root, {0, 0, 500, 500}));
    Record(Box("right", root, {1400, 0, 500, 500}));
    Inject(0, PointerPhase::Down, {100, 100});
    Inject(1, PointerPhase::Down, {1500, 100});
    // Fetched before the moves on purpose, to check below that the same record is updated in place
    // and not replaced.
    PointerEventData* first = EventSystem::current()->GetPointer(0);
    // An assert and not an expect, as the pointer is dereferenced further down.
    ASSERT_NE(first, nullptr);
    Inject(0, PointerPhase::Move, {200, 100});
    Inject(1, PointerPhase::Move, {1500, 300});
    // The first finger's record follows it, so a control may keep it while the finger is down.
    EXPECT_EQ(first->position, (Vector2{200, 100}));
    // The drag target belongs to the pointer: finger 0 holds left while finger 1 is dragging
    // right.
    EXPECT_EQ(first->pointerDrag(), GameObject::Find("left"));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(1));
    Inject(1, PointerPhase::Up, {1500, 300});
    // A cancel ends the press and the drag as a release does, with up, end and exit, but without
    // the click that finger 1 gets.
    Inject(0, PointerPhase::Cancel, {200, 100});
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(0));
    // Both controls write to one log, so this also shows that the events of each finger come at
    // once, in the order of the injected input, and are not grouped by control.
    EXPECT_EQ(log, (std::vector<std::string>{"left:enter#0", "left:down#0", "right:enter#1", "right:down#1",
                                             "left:begin#0", "left:drag#0", "right:begin#1", "right:drag#1",
                                             "right:up#1", "right:click#1", "right:end#1", "right:exit#1",
                                             "left:up#0", "left:end#0", "left:exit#0"}));
}

TEST_F(UiEvents, AClickNeedsTheReleaseOverThePressedButton) {
    auto* a = Box("a", root, {0, 0, 200, 200})->AddComponent<Button>();
    auto* b = Box("b", root, {300, 0, 200, 200})->AddComponent<Button>();
    int clicksA = 0, clicksB = 0;
    // The counters are captured by reference and the buttons outlive the test body, so nothing may
    // click them once the body has returned.
    a->onClick.Add([&] { ++clicksA; });
    b->onClick.Add([&] { ++clicksB; });

    Inject(0, PointerPhase::Down, {50, 50});
    EXPECT_TRUE(a->isPressed());
    // The release need not be at the pressed point, just over the same button: this one counts as
    // the first click.
    Inject(0, PointerPhase::Up, {60, 60});
    EXPECT_FALSE(a->isPressed());
    Inject(0, PointerPhase::Down, {50, 50});
    Inject(0, PointerPhase::Move, {350, 50});
    // Neither button clicks: a was pressed but not released on, b was released on but not pressed.
    Inject(0, PointerPhase::Up, {350, 50});  // released over the other button
    Inject(1, PointerPhase::Down, {350, 50});
    Inject(1, PointerPhase::Cancel, {350, 50});  // a cancelled touch never clicks
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);

    // A locked group or a non-interactable button takes the press but does nothing.
    auto* group = a->gameObject()->AddComponent<CanvasGroup>();
    // The group sits on the button's own object, and it locks the button while the button's own
    // flag stays true.
    group->interactable = false;
    Inject(0, PointerPhase::Down, {50, 50});
    Inject(0, PointerPhase::Up, {50, 50});
    EXPECT_EQ(clicksA, 1);
    group->interactable = true;
    a->interactable = false;
    // Click from code goes through no pointer, but it still respects the flag. The result tells
    // whether the click took place.
    EXPECT_FALSE(a->Click());
    a->interactable = true;
    EXPECT_TRUE(a->Click());
    // One click from the first tap and one from the call that returned true. The locked tap and
    // the refused call added nothing.
    EXPECT_EQ(clicksA, 2);
}

TEST_F(UiEvents, ACopyOfAHeldButtonStartsReleased) {
    auto* held = Box("held", root, {0, 0, 200, 200})->AddComponent<Button>();
    Inject(0, PointerPhase::Down, {50, 50});
    // Without a press that is really held, the checks on the copy would pass for the wrong reason.
    ASSERT_TRUE(held->isPressed());
    Button* copy = Instantiate(held);
    ASSERT_NE(copy, nullptr);
    // The press belongs to the pointer and the original. A copy that took over the pressed state
    // would have no release coming to end it, and would also stay in the pressed colour, which the
    // tint check below covers.
    EXPECT_FALSE(copy->isPressed());
    EXPECT_EQ(copy->CurrentTint(), copy->colors.normalColor);
    Inject(0, PointerPhase::Up, {50, 50});
}

TEST_F(UiEvents, TheMouseKeepsHoveringAfterItsRelease) {
    Record(Box("pad", root, {0, 0, 200, 200}));
    // The mouse hovers before any button is down, so the enter comes from this move and the press
    // adds no second one.
    Inject(EventSystem::kMousePointerId, PointerPhase::Move, {50, 50});
    Inject(EventSystem::kMousePointerId, PointerPhase::Down, {50, 50});
    Inject(EventSystem::kMousePointerId, PointerPhase::Up, {50, 50});
    // Unlike a finger, the mouse is still there after the release. The exit waits for the move
    // that leaves the pad.
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    Inject(EventSystem::kMousePointerId, PointerPhase::Move, {500, 500});
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
    EXPECT_EQ(log, (std::vector<std::string>{"pad:enter#-1", "pad:down#-1", "pad:up#-1", "pad:click#-1",
                                             "pad:exit#-1"}));
}

// Destroys its own object the moment the finger lifts, as a one-shot prompt might.
class VanishOnUp : public Recorder {
public:
    void OnPointerUp(PointerEventData& e) override {
        // The note comes first, because it uses the object's name and this component's log
        // pointer. After DestroyImmediate neither may be touched.
        Note("up", e);
        Object::DestroyImmediate(gameObject());
    }
};

// Goes away as soon as a pointer comes over it.
class VanishOnEnter : public Recorder {
public:
    void OnPointerEnter(PointerEventData& e) override {
        Note("enter", e);
        // Has to stay the last statement, as this component is destroyed along with its object.
        Object::DestroyImmediate(gameObject());
    }
};

TEST_F(UiEvents, EventsSurviveHandlersThatDestroyOrHideThings) {
    GameObject* shy = Box("shy", root, {1000, 0, 200, 200});
    // The parent records too, to show what it hears when its child vanishes in the middle of an
    // event.
    Record(shy);
    GameObject* shyChild = Box("shyChild", shy, {1000, 0, 100, 100});
    shyChild->AddComponent<VanishOnEnter>()->log = &log;
    Inject(0, PointerPhase::Down, {1050, 50});
    Inject(0, PointerPhase::Up, {1050, 50});
    EXPECT_EQ(GameObject::Find("shyChild"), nullptr);
    // The enter goes from the child up to its parent, and the parent still hears it after the
    // child is gone. The press that caused it reaches nobody: it is not handed on to the parent,
    // so there is no down, up or click. The destroyed child gets no exit.
    EXPECT_EQ(log, (std::vector<std::string>{"shyChild:enter#0", "shy:enter#0", "shy:exit#0"}));
    // Empties the log so that the next list holds the prompt's events alone.
    log.clear();

    GameObject* prompt = Box("prompt", root, {0, 0, 200, 200});
    prompt->AddComponent<VanishOnUp>()->log = &log;
    Inject(0, PointerPhase::Down, {50, 50});
    Inject(0, PointerPhase::Move, {80, 50});
    Inject(0, PointerPhase::Up, {80, 50});
    // The object is gone after its up handler, so the click, end and exit that would normally
    // follow are dropped.
    EXPECT_EQ(log, (std::vector<std::string>{"prompt:enter#0", "prompt:down#0", "prompt:begin#0",
                                             "prompt:drag#0", "prompt:up#0"}));

    // A button whose click closes its panel.
    GameObject* panel = Box("panel", root, {0, 0, 400, 400});
    auto* close = Box("close", panel, {0, 0, 100, 100})->AddComponent<Button>();
    // Hides the button's own parent while the button's click is still being handled.
    close->onClick.Add([panel] { panel->SetActive(false); });
    Inject(0, PointerPhase::Down, {50, 50});
    Inject(0, PointerPhase::Up, {50, 50});
    EXPECT_FALSE(panel->activeSelf());
    // A hidden button must not stay pressed, or it would still look held when the panel is shown
    // again.
    EXPECT_FALSE(close->isPressed());
    // The prompt that covered this point was destroyed above and the panel is hidden, so nothing
    // is left to hit.
    EXPECT_EQ(EventSystem::current()->RaycastTopmost({50, 50}), nullptr);
}

TEST_F(UiEvents, DraggingAScrollViewTakesThePressFromItsButtonAndClampsTheContent) {
    GameObject* view = Box("view", root, {100, 100, 400, 300});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = GameObject::Create("content", view);
    auto* crt = content->AddComponent<RectTransform>();
    // Anchored along the top edge over the full width, with the pivot at the top left: an anchored
    // y of 0 means the tops are aligned, and a positive y means the content has moved up.
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0, 1});
    // 900 high in a viewport of 300, which leaves 600 to scroll.
    crt->SetSizeDelta({0, 900});
    scroll->content = crt;
    auto* item = Box("item", content, {150, 300, 100, 60})->AddComponent<Button>();
    int clicks = 0;
    item->onClick.Add([&] { ++clicks; });
    // A normalized y of 1 is the top of the content and 0 is the bottom.
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f);

    // The content follows the finger from where the drag began (past the threshold), so it never jumps.
    Inject(0, PointerPhase::Down, {180, 320});
    // About 22 from the press, so this move passes the threshold and starts the drag. The view
    // measures from here, not from the press.
    Inject(0, PointerPhase::Move, {190, 340});
    // 200 above the point where the drag began. The finger is now above the view, whose top is at
    // 400, and the drag goes on.
    Inject(0, PointerPhase::Move, {190, 540});
    Inject(0, PointerPhase::Up, {190, 540});
    // The press landed on the item, but the drag went to the scroll view, so the item neither
    // clicks nor stays pressed.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(item->isPressed());
    EXPECT_NEAR(crt->anchoredPosition().y, 200, 0.01f);
    EXPECT_FLOAT_EQ(crt->anchoredPosition().x, 0.0f);  // horizontal scrolling is off
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f - 200.0f / 600.0f, 1e-4f);

    // Past the end the content stops with its bottom on the viewport's bottom.
    Inject(0, PointerPhase::Down, {300, 150});
    Inject(0, PointerPhase::Move, {300, 170});
    // 830 further up from the drag's start. Added to the 200 already scrolled that would be 1030,
    // so the content is held at 600.
    Inject(0, PointerPhase::Move, {300, 1000});
    Inject(0, PointerPhase::Up, {300, 1000});
    EXPECT_NEAR(crt->anchoredPosition().y, 600, 0.01f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.0f, 1e-4f);
    scroll->SetNormalizedPosition({0, 1});
    EXPECT_NEAR(crt->anchoredPosition().y, 0, 0.01f);
}

// One drag along a track that covers 100 to 500 on both axes, for a slider from 0 to 10, so 40
// pixels are one unit of value.
struct SliderDragCase {
    const char* name;
    Slider::Direction direction;
    bool whole;
    Vector2 press, drag;
    // Expected values after the press and after the drag. The two must differ, because the test
    // expects the drag to raise a change event of its own.
    float atPress, atDrag;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the struct.
// Failures then show the case's name in place of its raw bytes.
void PrintTo(const SliderDragCase& c, std::ostream* os) {
    *os << c.name;
}

class UiSliderDrag : public UiEvents, public ::testing::WithParamInterface<SliderDragCase> {};

TEST_P(UiSliderDrag, ThePointerSetsTheValue) {
    const SliderDragCase c = GetParam();
    GameObject* track = Box("slider", root, {100, 100, 400, 400});
    auto* slider = track->AddComponent<Slider>(0.0f, 10.0f, 0.0f);
    slider->direction = c.direction;
    slider->wholeNumbers = c.whole;
    GameObject* fill = GameObject::Create("fill", track);
    auto* frt = fill->AddComponent<RectTransform>();
    frt->SetAnchors({0, 0}, {1, 1});
    frt->SetSizeDelta({0, 0});
    slider->fillRect = frt;
    std::vector<float> heard;
    slider->onValueChanged.Add([&](float v) { heard.push_back(v); });

    Inject(0, PointerPhase::Down, c.press);
    // The press alone already moves the value, before any drag.
    EXPECT_NEAR(slider->value(), c.atPress, 1e-3f);
    Inject(0, PointerPhase::Move, c.drag);
    Inject(0, PointerPhase::Up, c.drag);
    EXPECT_NEAR(slider->value(), c.atDrag, 1e-3f);
    // A change is reported once for the press and once for the drag. The slider starts at 0, so a
    // case whose press gives 0 would hear the drag alone.
    EXPECT_EQ(heard.size(), c.atPress == 0.0f ? 1u : 2u);
    // The fill follows the value.
    const bool vertical =
        c.direction == Slider::Direction::BottomToTop || c.direction == Slider::Direction::TopToBottom;
    const Vector2 size = frt->screenRect().size();
    // At a value of 7.5 the normalized value is 0.75 and the fill is 300 of the 400 pixels long.
    // Just the axis along the slider is checked.
    EXPECT_NEAR(vertical ? size.y : size.x, 400 * slider->normalizedValue(), 0.01f);
}

// From the left, x = 200 is 100 of 400 pixels, or 2.5; from the right the same point is 7.5. In
// whole numbers y = 130 gives 0.75, rounded to 1, and y = 390 gives 7.25, rounded to 7. Points
// past the end are held at 10. The names become part of the test names, so they must be unique and
// use letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Directions, UiSliderDrag,
    ::testing::Values(
        SliderDragCase{
            "LeftToRight", Slider::Direction::LeftToRight, false, {200, 300}, {400, 300}, 2.5f, 7.5f},
        SliderDragCase{"LeftToRightPastTheEnd",
                       Slider::Direction::LeftToRight,
                       false,
                       {200, 300},
                       {900, 300},
                       2.5f,
                       10.0f},
        SliderDragCase{
            "RightToLeft", Slider::Direction::RightToLeft, false, {200, 300}, {450, 300}, 7.5f, 1.25f},
        SliderDragCase{"BottomToTopInWholeNumbers",
                       Slider::Direction::BottomToTop,
                       true,
                       {300, 130},
                       {300, 390},
                       1.0f,
                       7.0f},
        SliderDragCase{"TopToBottomPastTheEnd",
                       Slider::Direction::TopToBottom,
                       false,
                       {300, 400},
                       {300, 50},
                       2.5f,
                       10.0f}),
    [](const ::testing::TestParamInfo<SliderDragCase>& info) { return std::string(info.param.name); });

TEST_F(UiEvents, ATogglesCheckMarkShowsItsState) {
    GameObject* box = Box("toggle", root, {0, 0, 100, 100});
    auto* toggle = box->AddComponent<Toggle>();
    auto* mark = Box("mark", box, {10, 10, 80, 80})->GetComponent<Image>();
    // Keeps the mark, which lies over the box, from being the element that the tap hits.
    mark->raycastTarget = false;
    toggle->graphic = mark;
    // Gives a known start whatever the toggle's default is. The mark has to follow although no
    // listener is told.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(mark->enabled());
    Inject(0, PointerPhase::Down, {50, 50});
    Inject(0, PointerPhase::Up, {50, 50});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->enabled());
}

}  // namespace
}  // namespace engine
