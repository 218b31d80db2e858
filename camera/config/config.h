#pragma once
// Config: the camera tuning store. Named config modes ("Default", "Aim", ...) each map keys to typed
// parameters; switching modes blends the current values toward the new mode over its transition
// time. Built-in tables come from each config class; a JSON file in the data folder (or the built-in
// copy in content/data/Config/) overrides them key by key when the component is created.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "camera/config/config_param.h"
#include "engine/prelude.h"

namespace vc {

class ConfigLiveWindow;

class Config : public GameBehaviour {
public:
    using ConfigValue = vc::ConfigValue;
    using Param = vc::Param;
    using BoolParam = vc::BoolParam;
    using RangeParam = vc::RangeParam;
    using Vector3Param = vc::Vector3Param;
    using Vector2Param = vc::Vector2Param;
    using StringParam = vc::StringParam;
    using SelectionParam = vc::SelectionParam;
    using ModeTable = OrderedMap<ParamTable>;

    Config();
    // A copy (Instantiate) gets its own tables and no live window.
    Config(const Config& other);
    Config& operator=(const Config&) = delete;
    ~Config() override;

    // The class name used for the config file names ("ThirdPersonConfigBIG", ...).
    virtual const char* ClassName() const { return "Config"; }

    // Mode control.
    bool SetCameraMode(std::string_view mode);  // false: unknown or already current
    const std::string& GetCurrentMode() const { return currentMode; }
    float GetTransitionTime(std::string_view mode) const;
    // The component's per-frame work: the blend step. Camera modes run it once more with
    // config->Config::Update(), which never reaches an override.
    void Update() override;
    void AddMode(std::string_view cfgName);
    void DeleteMode(std::string_view cfgName);

    // Blended values by key; a missing key is logged and gives zero.
    float GetFloat(std::string_view key) const;
    Vector3 GetVector3(std::string_view key) const;
    Vector2 GetVector2(std::string_view key) const;
    bool IsFloat(std::string_view key) const;
    bool IsVector3(std::string_view key) const;
    // The current mode's own table by key.
    bool GetBool(std::string_view key) const;
    bool IsBool(std::string_view key) const;
    const std::string* GetString(std::string_view key) const;
    const std::string* GetSelection(std::string_view key) const;
    float GetFloatMin(std::string_view key) const;
    float GetFloatMax(std::string_view key) const;
    Vector3 GetVector3Direct(std::string_view key) const;
    // One mode's table; a missing mode or key gives the default and writes nothing.
    bool GetBool(std::string_view mode, std::string_view key) const;       // false
    float GetFloat(std::string_view mode, std::string_view key) const;     // -1
    float GetFloatMin(std::string_view mode, std::string_view key) const;  // -1
    float GetFloatMax(std::string_view mode, std::string_view key) const;  // -1
    const std::string* GetString(std::string_view mode, std::string_view key) const;     // nullptr
    const std::string* GetSelection(std::string_view mode, std::string_view key) const;  // nullptr
    Vector2 GetVector2(std::string_view mode, std::string_view key) const;  // zero
    Vector3 GetVector3(std::string_view mode, std::string_view key) const;  // zero
    void SetBool(std::string_view mode, std::string_view key, bool value);
    void SetFloat(std::string_view mode, std::string_view key, float value);  // keeps min and max
    void SetString(std::string_view mode, std::string_view key, std::string_view value);
    void SetVector2(std::string_view mode, std::string_view key, Vector2 value);
    void SetVector3(std::string_view mode, std::string_view key, Vector3 value);
    void SetSelection(std::string_view mode, std::string_view key, std::string_view option);
    void SetSelection(std::string_view mode, std::string_view key, int index);

    // Files.
    std::string DefaultConfigPath() const;
    void Deserialize(const std::string& file);
    void Serialize(const std::string& file) const;
    void SaveTheFile() const;
    void RefreshResourceAsset();
    // Where the built-in config texts lie (content/data/Config/ by default); tests move it.
    static std::string BuiltInDir();
    static void SetBuiltInDir(std::string dir);
    static constexpr const char* ResourceDirRel = "Config/";

    void EnableLiveGUI(bool enable);
    // The live window, once it has been shown (null before).
    ConfigLiveWindow* LiveWindow() const { return liveWindow_.get(); }
    // Shows the live window with its rows in line with the tables (built on first call); `id` orders
    // the windows of several configs.
    void GUIWindow(int id);

    virtual void LoadDefault();

    ModeTable Params;
    OrderedMap<float> Transitions;
    std::string currentMode;
    float transitionTime = 0.0f;
    ParamTable currParams;
    ParamTable oldParams;
    std::string ResourceAsset;
    bool hasResourceAsset = false;
    std::function<void(const std::string& newMode, float t)> TransitCallback;
    std::function<void(const std::string& oldMode, const std::string& newMode)> TransitionStartCallback;
    int ModeIndex = 0;

    // Live window state.
    bool enableLiveGUI = false;
    Vector2 scrolling;
    Vector2 WindowPos{10.0f, 10.0f};
    Vector2 WindowSize{400.0f, 800.0f};
    int modeIndex = 0;
    bool showTransitions = false;

    static constexpr float DefaultTransitionTime = 0.25f;

protected:
    void Awake() override;  // the creation hook: runs LoadDefault()
    void OnDestroy() override;  // takes the live window down with the config

    // Table builders for the config classes.
    ParamTable& Mode(std::string_view name);
    // After the tables are built: 0.25 s for every mode, the config file merged, "Default" current.
    void FinishLoad();
    static void Put(ParamTable& table, std::string_view key, ParamPtr param);
    static ParamPtr Range(float value, float min, float max) { return std::make_unique<RangeParam>(value, min, max); }
    static ParamPtr Bool(bool value) { return std::make_unique<BoolParam>(value); }
    static ParamPtr Vec3(float x, float y, float z) { return std::make_unique<Vector3Param>(Vector3(x, y, z)); }
    static ParamPtr Vec2(float x, float y) { return std::make_unique<Vector2Param>(Vector2(x, y)); }
    static ParamPtr Text(std::string value) { return std::make_unique<StringParam>(std::move(value)); }
    // Shows or hides the live window (built on first show); costs nothing while hidden.
    void UpdateLiveWindow(bool show, int id = 0);

private:
    // Every mode holds the first mode's keys in its order, every mode has a transition time, and the
    // current and snapshot values hold the first mode's keys: what the blend relies on.
    void Normalize(std::string_view file);
    void CopyInto(ParamTable& target, const ParamTable& source);
    const Param* CurrentParam(std::string_view key) const;
    const Param* ModeParam(std::string_view mode, std::string_view key) const;
    Param* ModeParam(std::string_view mode, std::string_view key);
    void ReadRoot(const engine::JsonValue& root, const std::string& file);

    std::unique_ptr<ConfigLiveWindow> liveWindow_;
};

}  // namespace vc
