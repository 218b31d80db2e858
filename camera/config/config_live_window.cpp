/*
 * Builds a canvas of sliders and toggles over a Config's tables and keeps the two in step. Show()
 * creates the canvas on first use through BuildWindow(), which lays out the rows with BuildRows().
 * Edits travel from a widget callback straight into the config's tables, and Refresh() carries
 * range, bool and transition values the other way. The row lists filled by BuildRows() tie a
 * widget to its mode and key, and signature_ tells Refresh() when those lists no longer fit the
 * tables.
 */
#include "camera/config/config_live_window.h"

#include <algorithm>

#include "camera/config/config.h"
#include "camera/config/gui_utils.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"

namespace vc {
namespace {

// Serves as anchor and pivot alike, so positions count from the top left corner. The y axis points
// up, which makes offsets below the top negative.
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr float kTitleHeight = 26.0f;
constexpr float kRowStep = GUIUtils::RowHeight + 2.0f;
constexpr float kMaxTransition = 2.0f;

}  // namespace

// owner_ tracks the same object as config_. The widget callbacks copy owner_, because they may run
// when a plain reference would no longer be valid.
ConfigLiveWindow::ConfigLiveWindow(Config& config, int id) : config_(config), id_(id), owner_(&config) {}

ConfigLiveWindow::~ConfigLiveWindow() = default;

// Resetting both root_ and shown_ returns the window to its unbuilt state, so a later Show(true)
// builds a new one instead of leaving at the early return.
void ConfigLiveWindow::Close() {
    if (GameObject* root = root_.get()) Object::Destroy(root);
    root_ = nullptr;
    shown_ = false;
}

void ConfigLiveWindow::Show(bool show) {
    if (show == shown_) return;
    // root_ is null on the first show or after Close(). Otherwise the hidden objects are reused
    // and just switched active.
    if (show && root_.get() == nullptr) BuildWindow();
    shown_ = show;
    if (GameObject* root = root_.get()) root->SetActive(show);
}

// A cheap fingerprint of the row layout: the number of modes, the number of keys in each, and the
// transitions switch. One mode with 2 keys gives 1000003 * 31 + 2 = 31000095, and 31000126 with
// transitions shown. Parameter values take no part, so editing one never forces a rebuild.
std::size_t ConfigLiveWindow::Signature() const {
    std::size_t s = config_.Params.size() * 1000003u + (config_.showTransitions ? 1u : 0u);
    for (const auto& [name, table] : config_.Params) s = s * 31u + table.size();
    return s;
}

void ConfigLiveWindow::BuildWindow() {
    GameObject* parent = config_.gameObject();
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("ConfigLiveWindow", parent, 1000 + id_);
    root_ = canvas->gameObject();
    const Vector2 size = config_.WindowSize;
    // WindowPos counts downwards from the top of the screen, so its y is negated: the default (10,
    // 10) is placed at (10, -10).
    engine::Image* panel = engine::UiFactory::CreatePanel("Window", canvas->gameObject(), kTopLeft,
                                                          {config_.WindowPos.x, -config_.WindowPos.y}, size);
    panel->GetComponent<RectTransform>()->SetPivot(kTopLeft);
    panel->cornerRadius = 6.0f;
    engine::Text* title = engine::UiFactory::CreateText("Title", panel->gameObject(), config_.ClassName(), kTopLeft,
                                                        {8.0f, 0.0f}, {size.x - 16.0f, kTitleHeight}, GUIUtils::FontSize);
    title->GetComponent<RectTransform>()->SetPivot(kTopLeft);
    title->fontStyle = engine::FontStyle::Bold;

    RectTransform* viewport = engine::UiFactory::CreateStretched("Viewport", panel->gameObject(), 6.0f);
    // The upper offset replaces the 6 unit inset at the top with the title's height, so rows
    // scroll below the title and not behind it.
    viewport->SetOffsetMax({-6.0f, -kTitleHeight});
    viewport->gameObject()->AddComponent<engine::Image>()->SetColor(Color::clear());
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    viewport_ = viewport->gameObject();
    auto* scroll = panel->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->viewport = viewport;
    scroll->horizontal = false;
    // The callback holds its own Ref instead of this, and does nothing once the config is gone.
    Ref<Config> owner = owner_;
    scroll->onValueChanged.Add([owner](Vector2 position) {
        if (Config* c = owner.get()) c->scrolling = position;
    });
    BuildRows();
    // Must follow BuildRows(), which creates the content object. Refresh() repeats this step after
    // a rebuild, since the old content is destroyed there.
    scroll->content = content_.get()->GetComponent<RectTransform>();
}

void ConfigLiveWindow::BuildRows() {
    // The old rows go at once, so old and new content never lie in the viewport together. The
    // lists are emptied with them because their entries refer to those widgets.
    if (GameObject* old = content_.get()) Object::DestroyImmediate(old);
    ranges_.clear();
    bools_.clear();
    vectors_.clear();
    transitions_.clear();
    signature_ = Signature();

    // Takes off the viewport's two 6 unit insets and leaves 8 units free at the side: a 400 wide
    // window gets rows of 380.
    const float width = config_.WindowSize.x - 12.0f - 8.0f;
    RectTransform* content =
        engine::UiFactory::CreateRect("Content", viewport_.get(), kTopLeft, {}, {width, 0.0f});
    content->SetPivot(kTopLeft);
    content_ = content->gameObject();
    GameObject* rows = content->gameObject();
    float y = 0.0f;

    // The mode selector is inert: every mode is shown.
    GUIUtils::Selection(rows, y, "Show modes");
    y += kRowStep;
    for (const auto& [modeName, table] : config_.Params) {
        GUIUtils::Separator(rows, y, width, modeName, GUIUtils::SeparatorHeight);
        y += GUIUtils::SeparatorHeight + 2.0f;
        for (const auto& [key, param] : table) {
            AddParamRow(rows, y, width, modeName, key, *param);
            y += kRowStep;
        }
    }
    if (config_.Params.size() > 1) y = AddTransitionRows(rows, y, width);
    // y has grown by each row's step and now equals the full height, which the scroll view needs
    // as its content size.
    content->SetSizeDelta({width, y});
}

void ConfigLiveWindow::AddParamRow(GameObject* rows, float y, float width, const std::string& mode,
                                   const std::string& key, const Param& param) {
    // The callbacks below capture mode and key by value, because the strings passed in belong to
    // table entries that can be moved or erased while the widget lives.
    Ref<Config> owner = owner_;
    switch (param.Type()) {
        case ConfigValue::Bool: {
            const bool value = static_cast<const BoolParam&>(param).value;
            engine::Toggle* t = GUIUtils::Toggle(rows, y, key, value, [owner, mode, key](bool v) {
                if (Config* c = owner.get()) c->SetBool(mode, key, v);
            });
            bools_.push_back({mode, key, t});
            break;
        }
        case ConfigValue::Range: {
            const auto& p = static_cast<const RangeParam&>(param);
            engine::Text* text = nullptr;
            engine::Slider* s = GUIUtils::SliderEdit(
                rows, y, width, key, p.value, p.min, p.max,
                [owner, mode, key](float v) {
                    if (Config* c = owner.get()) c->SetFloat(mode, key, v);
                },
                &text);
            // Storing the value just displayed lets the next Refresh() skip this row until the
            // table changes.
            ranges_.push_back({mode, key, s, text, p.value});
            break;
        }
        case ConfigValue::Vector3:
        case ConfigValue::Vector2:
            AddVectorRow(rows, y, width, mode, key, param);
            break;
        // Texts and selections are display only: they get no callback and no list entry, so
        // RowCount() leaves them out.
        case ConfigValue::String:
            GUIUtils::String(rows, y, width, key, static_cast<const StringParam&>(param).value);
            break;
        case ConfigValue::Selection:
            GUIUtils::Selection(rows, y, key);
            break;
    }
}

void ConfigLiveWindow::AddVectorRow(GameObject* rows, float y, float width, const std::string& mode,
                                    const std::string& key, const Param& param) {
    Ref<Config> owner = owner_;
    const bool three = param.Type() == ConfigValue::Vector3;
    engine::Slider* sliders[3]{};
    // One slider changes one component, so the vector is read from the table, patched and written
    // back whole. With (1, 2, 3) in the table, i = 1 and v = 5 store (1, 5, 3), keeping whatever
    // the other components hold at that moment.
    auto edited = [owner, mode, key, three](int i, float v) {
        Config* c = owner.get();
        if (c == nullptr) return;
        if (three) {
            Vector3 value = c->GetVector3(mode, key);
            (i == 0 ? value.x : i == 1 ? value.y : value.z) = v;
            c->SetVector3(mode, key, value);
        } else {
            Vector2 value = c->GetVector2(mode, key);
            (i == 0 ? value.x : value.y) = v;
            c->SetVector2(mode, key, value);
        }
    };
    if (three) {
        GUIUtils::Vector3(rows, y, width, key, static_cast<const Vector3Param&>(param).value, edited,
                          sliders);
    } else {
        GUIUtils::Vector2(rows, y, width, key, static_cast<const Vector2Param&>(param).value, edited,
                          sliders);
    }
    VectorRow row{mode, key, three ? 3 : 2, {}};
    // A Vector2 has two sliders, so the third slot stays empty.
    for (int i = 0; i < row.count; ++i) row.sliders[static_cast<std::size_t>(i)] = sliders[i];
    vectors_.push_back(std::move(row));
}

float ConfigLiveWindow::AddTransitionRows(GameObject* rows, float y, float width) {
    Ref<Config> owner = owner_;
    if (!config_.showTransitions) {
        GUIUtils::Separator(rows, y, width, "", 1.0f);
        y += 3.0f;
    }
    // The callback only flips the flag. The flag is part of Signature(), so the next Refresh()
    // rebuilds the rows; rebuilding right here would destroy the toggle during its own callback.
    GUIUtils::Toggle(rows, y, "Show transitions", config_.showTransitions, [owner](bool v) {
        if (Config* c = owner.get()) c->showTransitions = v;
    });
    y += kRowStep;
    if (!config_.showTransitions) return y;
    GUIUtils::Separator(rows, y, width, "Transitions", GUIUtils::SeparatorHeight);
    y += GUIUtils::SeparatorHeight + 2.0f;
    for (const auto& entry : config_.Params) {
        // A copy, since the lambda and the row entry must keep the name after the table entry is
        // gone.
        const std::string mode = entry.first;
        const float* seconds = config_.Transitions.Find(mode);
        const float value = seconds != nullptr ? *seconds : Config::DefaultTransitionTime;
        engine::Text* text = nullptr;
        engine::Slider* s = GUIUtils::SliderEdit(
            rows, y, width, mode, value, 0.0f, kMaxTransition,
            [owner, mode](float v) {
                if (Config* c = owner.get()) c->Transitions.Put(mode, v);
            },
            &text);
        transitions_.push_back({mode, s, text, value});
        y += kRowStep;
    }
    return y;
}

void ConfigLiveWindow::Refresh() {
    if (!shown_ || root_.get() == nullptr) return;
    // Comes before the loops below, which need row lists that match the present modes and keys.
    if (Signature() != signature_) {
        BuildRows();
        if (auto* scroll = root_.get()->GetComponentInChildren<engine::ScrollRect>())
            scroll->content = content_.get()->GetComponent<RectTransform>();
    }
    char buffer[32];
    for (RangeRow& row : ranges_) {
        const float v = config_.GetFloat(row.mode, row.key);
        // Unchanged rows stop here, so formatting and text updates are paid for only when a value
        // moved, be it by code or by dragging the slider.
        if (v == row.shown) continue;
        row.shown = v;
        // Set without notifying, otherwise the slider's callback would write the value back into
        // the table it was just read from.
        if (engine::Slider* s = row.slider.get()) s->SetValueWithoutNotify(v);
        if (engine::Text* t = row.text.get()) t->SetText(GUIUtils::FormatNumber(v, buffer));
    }
    for (BoolRow& row : bools_) {
        if (engine::Toggle* t = row.toggle.get()) t->SetIsOnWithoutNotify(config_.GetBool(row.mode, row.key));
    }
    for (TransitionRow& row : transitions_) {
        const float* seconds = config_.Transitions.Find(row.mode);
        const float v = seconds != nullptr ? *seconds : Config::DefaultTransitionTime;
        if (v == row.shown) continue;
        row.shown = v;
        if (engine::Slider* s = row.slider.get()) s->SetValueWithoutNotify(v);
        if (engine::Text* t = row.text.get()) t->SetText(GUIUtils::FormatNumber(v, buffer));
    }
}

}  // namespace vc
