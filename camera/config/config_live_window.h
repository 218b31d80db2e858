#pragma once
// ConfigLiveWindow: the developer's live tuning window of one Config, built from our UI widgets on
// first show (a canvas under the config's object): a separator per mode, then a row per parameter
// (toggles, range sliders clamped to the range, a slider per vector component, texts shown as they
// are), and with several modes a "Show transitions" toggle over one 0-2 s slider per mode. Hidden,
// it costs nothing; shown, it brings its widgets in line with the tables each frame.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/prelude.h"

namespace engine {
class RectTransform;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace vc {

class Config;
class Param;

class ConfigLiveWindow {
public:
    // `id` orders the windows of several configs: a higher id draws on top.
    ConfigLiveWindow(Config& config, int id);
    ~ConfigLiveWindow();
    ConfigLiveWindow(const ConfigLiveWindow&) = delete;
    ConfigLiveWindow& operator=(const ConfigLiveWindow&) = delete;

    void Show(bool show);
    // Destroys the window's objects (when its config goes away).
    void Close();
    bool IsShown() const { return shown_; }
    // Brings the rows in line with the tables; rebuilds them when modes or keys were added or removed.
    void Refresh();
    // The window's canvas object (null before the first show).
    GameObject* Root() const { return root_.get(); }
    // The number of editable rows built (tests read it).
    std::size_t RowCount() const { return ranges_.size() + bools_.size() + vectors_.size() + transitions_.size(); }

private:
    struct RangeRow {
        std::string mode, key;
        Ref<engine::Slider> slider;
        Ref<engine::Text> text;
        float shown = 0.0f;
    };
    struct BoolRow {
        std::string mode, key;
        Ref<engine::Toggle> toggle;
    };
    struct VectorRow {
        std::string mode, key;
        int count = 0;
        std::array<Ref<engine::Slider>, 3> sliders;
    };
    struct TransitionRow {
        std::string mode;
        Ref<engine::Slider> slider;
        Ref<engine::Text> text;
        float shown = 0.0f;
    };

    void BuildWindow();
    void BuildRows();
    // The steps of BuildRows: one parameter's row at y, and the transition rows from y (returns the y
    // below them).
    void AddParamRow(GameObject* rows, float y, float width, const std::string& mode, const std::string& key,
                     const Param& param);
    void AddVectorRow(GameObject* rows, float y, float width, const std::string& mode, const std::string& key,
                      const Param& param);
    float AddTransitionRows(GameObject* rows, float y, float width);
    std::size_t Signature() const;

    Config& config_;
    int id_ = 0;
    Ref<Config> owner_;
    bool shown_ = false;
    Ref<GameObject> root_;
    Ref<GameObject> viewport_;
    Ref<GameObject> content_;
    std::size_t signature_ = 0;
    std::vector<RangeRow> ranges_;
    std::vector<BoolRow> bools_;
    std::vector<VectorRow> vectors_;
    std::vector<TransitionRow> transitions_;
};

}  // namespace vc
