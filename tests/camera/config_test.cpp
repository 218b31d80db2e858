// The camera config store: blends and their restarts, mode control, the by-mode and by-key getters,
// and the config files (tagged and plain JSON, data folder before the built-in copy, bad input).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

#include "camera/config/car_config.h"
#include "camera/config/collision_config.h"
#include "camera/config/config.h"
#include "camera/config/dead_config.h"
#include "camera/config/fly_config.h"
#include "camera/config/io.h"
#include "camera/config/third_person_config_big.h"
#include "engine/core/log.h"
#include "camera/config/config_live_window.h"
#include "engine/storage/json_reader.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Power-of-two frames, so 8 frames are exactly 0.125 s of blend time.
constexpr float kFrame = 1.0f / 64.0f;

// Two modes where only "FOV" differs in number (60 -> 40); a text shows how non-numbers switch.
class BlendConfig : public Config {
public:
    // The store looks for its file under this name, so a test that overrides these tables writes
    // Config/BlendConfig.json.
    const char* ClassName() const override { return "BlendConfig"; }
    void LoadDefault() override {
        // Emptying the store first means a repeated load starts from nothing, not from modes added
        // or edited since the last one.
        Params.Clear();
        ParamTable def;
        def.Put("FOV", Range(60, 20, 100));
        def.Put("Orthographic", Bool(false));
        def.Put("Name", Text("wide"));
        // The copy is taken while def still holds its entries, because def is moved into Params
        // below. Only "FOV" and "Name" are replaced afterwards, so "Orthographic" is the same in
        // both modes.
        ParamTable aim = CloneTable(def);
        aim.Put("FOV", Range(40, 20, 100));
        aim.Put("Name", Text("narrow"));
        // "Default" goes in first because the order of the modes matters: the store starts in this
        // mode, and keys found only in the first mode are spread to the others.
        Params.Put("Default", std::move(def));
        Params.Put("Aim", std::move(aim));
        // Comes last, once both modes are in Params.
        FinishLoad();
    }
};

// Runs the blend a second time each frame, as a camera mode does.
class SecondBlend : public GameBehaviour {
public:
    // The qualified call skips any override and runs the base blend itself. A config whose own
    // Update also blends therefore advances twice per frame, while one whose Update does other
    // work advances once.
    void Update() override {
        if (config != nullptr) config->Config::Update();
    }
    // Still null between AddComponent and the assignment in MakeBlendedTwice, hence the check in
    // Update.
    Config* config = nullptr;
};

// Reads the blended value straight from currParams. The cast is unchecked, so the key must exist
// and hold a text.
const std::string& BlendedText(const Config& cfg, std::string_view key) {
    return static_cast<const StringParam&>(**cfg.currParams.Find(key)).value;
}

// Returns the whole blended range, so a test can look at its limits as well as its value. The key
// must exist and hold a range, since nothing here checks it.
const RangeParam& Blended(const Config& cfg, std::string_view key) {
    return static_cast<const RangeParam&>(**cfg.currParams.Find(key));
}

// Gives each test a private data folder and a built-in folder inside it, which starts empty. A
// config reads its files while it is being added, so a test must write them before it calls Make.
class ConfigTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // The base SetUp has to run first because dataDir is used here. The trailing slash lets
        // tests append a bare file name.
        builtIn = dataDir + "/builtin/";
        std::filesystem::create_directories(builtIn);
        Config::SetBuiltInDir(builtIn);
    }
    void TearDown() override {
        // The folder is a static setting shared by all configs, so it would otherwise carry over
        // into whatever test runs next.
        Config::SetBuiltInDir("");
        HeadlessWorld::TearDown();
    }

    template <class T>
    T* Make() {
        // Each config gets an object of its own, so two configs of one class can live side by side
        // in a test.
        return GameObject::Create("Config")->AddComponent<T>();
    }
    template <class T>
    T* MakeBlendedTwice() {
        // Both components sit on one object and share the config: its own Update runs once per
        // frame and SecondBlend calls the base Update once more.
        GameObject* go = GameObject::Create("Mode");
        T* cfg = go->AddComponent<T>();
        go->AddComponent<SecondBlend>()->config = cfg;
        return cfg;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->StepFrame(kFrame);
    }
    static void WriteFile(const std::string& path, const std::string& text) {
        // An output stream does not create folders, so without this step the first write into
        // "Config" would fail.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a config is made. An existing file is replaced.
        std::ofstream(path) << text;
    }
    // Mirrors the path the store reads in the data folder: the class name under "Config".
    std::string DataFile(const std::string& cls) const { return dataDir + "/Config/" + cls + ".json"; }

    std::string builtIn;
};

// ---- blends -------------------------------------------------------------------------------------

TEST_F(ConfigTest, BlendOncePerFrameEasesSixtyToFortyOverAQuarterSecond) {
    auto* cfg = Make<BlendConfig>();
    ASSERT_TRUE(cfg->SetCameraMode("Aim"));
    Frames(8);
    // The raw time is kept in seconds, unlike the eased weight: 8 frames are 0.125 s, half of 0.25
    // s, and at that half the ease has already covered 0.625 of the way.
    EXPECT_FLOAT_EQ(cfg->transitionTime, 0.125f);
    EXPECT_NEAR(cfg->GetFloat("FOV"), 47.5f, 1e-4f);  // 60 - 20 * 0.625
    EXPECT_EQ(BlendedText(*cfg, "Name"), "narrow") << "texts take the new mode's value at once";
    Frames(8);
    EXPECT_EQ(cfg->GetFloat("FOV"), 40.0f);
    // Frames past the end must not overshoot: after 16 frames the blend is over and the value has
    // to stay at exactly 40.
    Frames(5);
    EXPECT_EQ(cfg->GetFloat("FOV"), 40.0f);
}

TEST_F(ConfigTest, BlendAdvancedTwicePerFrameGetsThereInHalfTheTime) {
    auto* cfg = MakeBlendedTwice<BlendConfig>();
    Frames(1);
    ASSERT_TRUE(cfg->SetCameraMode("Aim"));
    // Two advances per frame make 4 frames count as 0.125 s of blend time, the same halfway point
    // that takes 8 frames with a single advance.
    Frames(4);  // 0.0625 s
    EXPECT_NEAR(cfg->GetFloat("FOV"), 47.5f, 1e-4f);
    Frames(4);  // 0.125 s
    EXPECT_EQ(cfg->GetFloat("FOV"), 40.0f);
}

TEST_F(ConfigTest, SwitchingBackMidBlendStartsFromTheHalfBlendedValue) {
    auto* cfg = Make<BlendConfig>();
    cfg->SetCameraMode("Aim");
    Frames(8);
    ASSERT_NEAR(cfg->GetFloat("FOV"), 47.5f, 1e-4f);
    // The blend restarts from the values currently shown, not from the "Aim" table. Starting from
    // the table would jump from 47.5 to 40 in this very frame.
    ASSERT_TRUE(cfg->SetCameraMode("Default"));
    EXPECT_NEAR(cfg->GetFloat("FOV"), 47.5f, 1e-4f) << "no jump at the switch";
    Frames(8);
    // The way back covers 12.5 degrees, not 20, so halfway through it stands at 47.5 + 7.8125 =
    // 55.3125.
    EXPECT_NEAR(cfg->GetFloat("FOV"), 47.5f + 12.5f * 0.625f, 1e-4f);
    Frames(8);
    EXPECT_EQ(cfg->GetFloat("FOV"), 60.0f);
}

TEST_F(ConfigTest, UnknownOrCurrentModeIsIgnoredWithoutRestartingTheBlend) {
    auto* cfg = Make<BlendConfig>();
    // "Default" is already current right after loading, so asking for it is refused just like an
    // unknown name.
    EXPECT_FALSE(cfg->SetCameraMode("Default"));
    cfg->SetCameraMode("Aim");
    Frames(8);
    EXPECT_FALSE(cfg->SetCameraMode("Aim"));
    EXPECT_FALSE(cfg->SetCameraMode("NoSuchMode"));
    EXPECT_EQ(cfg->GetCurrentMode(), "Aim");
    // The elapsed time shows that neither refused call touched the running blend. A restart would
    // have set it back to 0.
    EXPECT_FLOAT_EQ(cfg->transitionTime, 0.125f);
    EXPECT_NEAR(cfg->GetFloat("FOV"), 47.5f, 1e-4f);
}

TEST_F(ConfigTest, TransitionTimeZeroSwitchesAtOnce) {
    auto* cfg = Make<BlendConfig>();
    *cfg->Transitions.Find("Aim") = 0.0f;
    cfg->SetCameraMode("Aim");
    // With a time of 0 there is nothing to divide by, and the progress already counts as complete
    // before a single frame has run. The blended value itself arrives with the next frame.
    EXPECT_EQ(cfg->GetTransitionTime("Aim"), 1.0f);
    Frames(1);
    EXPECT_EQ(cfg->GetFloat("FOV"), 40.0f);
}

// ---- getters and setters ------------------------------------------------------------------------

TEST_F(ConfigTest, ByModeGettersGiveTheirDefaultsForMissingModesAndKeys) {
    auto* cfg = Make<CollisionConfig>();
    // Covers both ways a lookup can fail: a known mode without the key, and a mode that does not
    // exist. Both must give the same fallback: -1 for numbers, false, null for texts and
    // selections, and zero vectors.
    for (const char* mode : {"Default", "NoSuchMode"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(cfg->GetFloat(mode, "Missing"), -1.0f);
        EXPECT_EQ(cfg->GetFloatMin(mode, "Missing"), -1.0f);
        EXPECT_EQ(cfg->GetFloatMax(mode, "Missing"), -1.0f);
        EXPECT_FALSE(cfg->GetBool(mode, "Missing"));
        EXPECT_EQ(cfg->GetString(mode, "Missing"), nullptr);
        EXPECT_EQ(cfg->GetSelection(mode, "Missing"), nullptr);
        EXPECT_EQ(cfg->GetVector2(mode, "Missing"), Vector2());
        EXPECT_EQ(cfg->GetVector3(mode, "Missing"), Vector3());
    }
    EXPECT_EQ(cfg->GetFloat("NoSuchMode", "MinDistance"), -1.0f);
    // Setting a value must not create the mode as a side effect, or a mistyped name would add a
    // mode that holds a single key.
    cfg->SetFloat("NoSuchMode", "MinDistance", 3.0f);  // writes nothing
    EXPECT_FALSE(cfg->Params.Contains("NoSuchMode"));
}

TEST_F(ConfigTest, BlendedGetterOfAMissingKeyLogsTheKeyAndGivesZero) {
    auto* cfg = Make<BlendConfig>();
    engine::LogCapture log;
    // The getter without a mode reads the blended table and falls back to 0, whereas the by-mode
    // getter falls back to -1. Callers cannot use one sentinel for both.
    EXPECT_EQ(cfg->GetFloat("NoSuchKey"), 0.0f);
    EXPECT_EQ(cfg->GetVector3("NoSuchVector"), Vector3());
    EXPECT_EQ(cfg->GetVector2("Orthographic"), Vector2()) << "a key of another kind is missing too";
    EXPECT_TRUE(log.Contains("NoSuchKey"));
    EXPECT_TRUE(log.Contains("NoSuchVector"));
    // IsFloat is the way to ask whether a number exists, since a fallback of 0 looks like a real
    // value.
    EXPECT_FALSE(cfg->IsFloat("NoSuchKey"));
    EXPECT_TRUE(cfg->IsFloat("FOV"));
}

TEST_F(ConfigTest, SettersChangeOnlyWhatTheyName) {
    auto* cfg = Make<CollisionConfig>();
    cfg->SetSelection("Default", "CollisionAlgorithm", "Volumetric");
    EXPECT_EQ(*cfg->GetSelection("Default", "CollisionAlgorithm"), "Volumetric");
    // The text form looks the option up and leaves the old choice alone when there is no match.
    cfg->SetSelection("Default", "CollisionAlgorithm", "Sideways");
    EXPECT_EQ(*cfg->GetSelection("Default", "CollisionAlgorithm"), "Volumetric") << "unknown text: unchanged";
    // The index form stores what it is given without checking it, so the bad index only shows on
    // reading, as a null pointer. Callers that pass an index must test the result.
    cfg->SetSelection("Default", "CollisionAlgorithm", 7);
    EXPECT_EQ(cfg->GetSelection("Default", "CollisionAlgorithm"), nullptr) << "an index beyond the options";
    // The limits stay 0 and 10 while the value becomes 12. Clamping happens in the live window's
    // sliders, not in this setter.
    cfg->SetFloat("Default", "MinDistance", 12.0f);
    EXPECT_EQ(cfg->GetFloat("Default", "MinDistance"), 12.0f) << "not clamped to the range";
    EXPECT_EQ(cfg->GetFloatMin("Default", "MinDistance"), 0.0f);
    EXPECT_EQ(cfg->GetFloatMax("Default", "MinDistance"), 10.0f);
    EXPECT_EQ(cfg->GetFloat("Transformer", "MinDistance"), 0.5f);
    cfg->SetString("Transformer", "IgnoreCollisionTag", "Vehicle");
    EXPECT_EQ(*cfg->GetString("Transformer", "IgnoreCollisionTag"), "Vehicle");
    // The getter without a mode follows the current mode, "Default", so an edit to "Transformer"
    // does not show here.
    EXPECT_EQ(*cfg->GetString("IgnoreCollisionTag"), "Player");
}

TEST_F(ConfigTest, AddAndDeleteModes) {
    auto* cfg = Make<BlendConfig>();
    // "Default" is changed before the mode is added, which shows that a new mode copies the values
    // as they are now and not the ones from LoadDefault.
    cfg->SetFloat("Default", "FOV", 70.0f);
    cfg->AddMode("Zoom");
    EXPECT_EQ(cfg->GetFloat("Zoom", "FOV"), 70.0f);
    EXPECT_EQ(*cfg->Transitions.Find("Zoom"), 0.25f);
    cfg->SetFloat("Zoom", "FOV", 30.0f);
    EXPECT_EQ(cfg->GetFloat("Default", "FOV"), 70.0f) << "the new mode holds its own copies";
    engine::LogCapture log;
    // Adding a name twice only logs it. The 30 set above survives, where a second copy of
    // "Default" would bring back 70.
    cfg->AddMode("Zoom");
    EXPECT_TRUE(log.Contains("Zoom"));
    EXPECT_EQ(cfg->GetFloat("Zoom", "FOV"), 30.0f);
    // Index 2 is "Zoom", after "Default" and "Aim". Once it is deleted only indices 0 and 1
    // remain, so the index has to go back to 0.
    cfg->ModeIndex = 2;
    cfg->DeleteMode("Zoom");
    EXPECT_FALSE(cfg->Params.Contains("Zoom"));
    EXPECT_FALSE(cfg->Transitions.Contains("Zoom"));
    EXPECT_EQ(cfg->ModeIndex, 0);
}

// ---- files --------------------------------------------------------------------------------------

TEST_F(ConfigTest, MissingFilesLeaveTheTablesAndLogNothing) {
    // The capture starts before the config is made, because loading happens during Make and its
    // messages would be missed.
    engine::LogCapture log;
    auto* cfg = Make<CollisionConfig>();
    EXPECT_EQ(cfg->GetFloat("MinDistance"), 0.5f);
    for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(ConfigTest, PlainJsonMergesKeyByKeyAndAddsModes) {
    // Covers the merge cases in one file: changed keys, a key no table has, a mode no table has,
    // and a root entry that is not an object and must be passed over.
    WriteFile(DataFile("CollisionConfig"), R"({
        "Default": {"MinDistance": ["Range", 1, 0, 10], "Extra": ["Bool", true]},
        "Transformer": {"MinDistance": ["Range", 1.5, 0, 10]},
        "Rover": {"ClipSpeed": ["Range", 0.2, 0, 1]},
        "Note": "skipped"
    })");
    auto* cfg = Make<CollisionConfig>();
    EXPECT_EQ(cfg->GetFloat("Default", "MinDistance"), 1.0f) << "an integer reads as a number";
    EXPECT_EQ(cfg->GetFloat("Transformer", "MinDistance"), 1.5f);
    EXPECT_EQ(cfg->GetFloat("Default", "ReturnSpeed"), 0.4f) << "keys not in the file keep the table's value";
    EXPECT_TRUE(cfg->GetBool("Default", "Extra"));
    EXPECT_TRUE(cfg->GetBool("Transformer", "Extra")) << "a key added to the first mode reaches every mode";
    // A new mode lacking keys takes them from "Default", with the usual transition time.
    EXPECT_FLOAT_EQ(cfg->GetFloat("Rover", "ClipSpeed"), 0.2f);
    // The value comes from "Default" after the file was merged, so it is 1 and not the 0.5 of the
    // built-in table.
    EXPECT_EQ(cfg->GetFloat("Rover", "MinDistance"), 1.0f);
    EXPECT_EQ(*cfg->GetString("Rover", "IgnoreCollisionTag"), "Player");
    EXPECT_EQ(*cfg->Transitions.Find("Rover"), 0.25f);
    // Every mode must end up with the same keys, because a blend moves from one mode's table to
    // another's.
    EXPECT_EQ(cfg->Params.Find("Rover")->size(), cfg->Params.Find("Default")->size());
    ASSERT_TRUE(cfg->SetCameraMode("Rover"));
    // 20 frames are 0.3125 s, enough to finish a blend of 0.25 s.
    Frames(20);
    EXPECT_FLOAT_EQ(cfg->GetFloat("ClipSpeed"), 0.2f);
    EXPECT_EQ(cfg->GetFloat("MinDistance"), 1.0f);
}

TEST_F(ConfigTest, DataFolderFileComesBeforeTheBuiltInCopy) {
    WriteFile(builtIn + "CollisionConfig.json", R"({"Default": {"MinDistance": ["Range", 2, 0, 10]}})");
    // This config is made while only the built-in copy exists. The data-folder file is written
    // afterwards and affects only the next one.
    EXPECT_EQ(Make<CollisionConfig>()->GetFloat("MinDistance"), 2.0f) << "the built-in copy without a file";
    WriteFile(DataFile("CollisionConfig"), R"({"Default": {"ReturnSpeed": ["Range", 0.9, 0, 1]}})");
    auto* cfg = Make<CollisionConfig>();
    EXPECT_FLOAT_EQ(cfg->GetFloat("ReturnSpeed"), 0.9f);
    // The two files are alternatives, not layers. If both were merged, this would read 2 from the
    // built-in copy.
    EXPECT_EQ(cfg->GetFloat("MinDistance"), 0.5f) << "the data-folder file overrides the tables, not the copy";
}

TEST_F(ConfigTest, ATransitionsOnlyFileSlowsOnlyBlendsIntoThatMode) {
    WriteFile(DataFile("BlendConfig"), R"({"Transitions": {"Aim": 1.0}})");
    auto* cfg = Make<BlendConfig>();
    EXPECT_EQ(cfg->GetFloat("Aim", "FOV"), 40.0f);
    // A "Transitions" entry changes only the mode it names; the time used is that of the mode
    // being entered, which is why the way back below takes 0.25 s again.
    EXPECT_EQ(*cfg->Transitions.Find("Default"), 0.25f);
    cfg->SetCameraMode("Aim");
    Frames(32);  // 0.5 of 1 s
    EXPECT_NEAR(cfg->GetFloat("FOV"), 47.5f, 1e-4f);
    Frames(32);
    EXPECT_EQ(cfg->GetFloat("FOV"), 40.0f);
    cfg->SetCameraMode("Default");
    Frames(8);  // 0.5 of 0.25 s
    // Halfway back from 40 to 60 the value is 40 + 20 * 0.625 = 52.5.
    EXPECT_NEAR(cfg->GetFloat("FOV"), 52.5f, 1e-4f);
}

TEST_F(ConfigTest, SerializeWritesTaggedTextThatReadsBack) {
    auto* cfg = Make<CollisionConfig>();
    cfg->SetFloat("Transformer", "MinDistance", 1.5f);
    cfg->SetSelection("Transformer", "CollisionAlgorithm", 2);
    const std::string path = DataFile("CollisionConfig");
    cfg->Serialize(path);
    // A file that cannot be read becomes an empty text, which then fails at the parse below with a
    // message instead of ending in a bad access.
    const std::string text = IO::ReadTextFile(path).value_or("");
    engine::JsonValue root;
    std::string error;
    ASSERT_TRUE(engine::JsonReader::Parse(text, root, error)) << error;
    // The tags at every level.
    ASSERT_NE(root.Find("$type"), nullptr);
    // The type tag is written after the modes and transitions, so readers must not expect it at
    // the front.
    EXPECT_EQ(root.members().back().key, "$type");
    const engine::JsonValue* minDistance = root.Find("Default")->Find("MinDistance");
    ASSERT_NE(minDistance, nullptr);
    EXPECT_EQ(minDistance->Find("$type")->asString(), "System.Object[]");
    const auto& items = minDistance->Find("$content")->items();
    // A range is stored as four items: the kind, the value, the minimum and the maximum. Each item
    // carries its own type tag.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].Find("$content")->asString(), "Range");
    EXPECT_EQ(items[0].Find("$type")->asString(), "System.String");
    EXPECT_EQ(items[1].Find("$type")->asString(), "System.Single");
    EXPECT_EQ(root.Find("Transitions")->Find("Transformer")->asDouble(), 0.25);
    // The modes keep the order of the tables. Sorting them would change which mode comes first on
    // reading.
    EXPECT_EQ(root.members()[0].key, "Default");
    EXPECT_EQ(root.members()[1].key, "Transformer");

    // A fresh config picks up the file just written, since it lies at the path the store reads.
    // The 1.5 and the selection can only come from there.
    auto* back = Make<CollisionConfig>();
    EXPECT_EQ(back->GetFloat("Transformer", "MinDistance"), 1.5f);
    EXPECT_EQ(*back->GetSelection("Transformer", "CollisionAlgorithm"), "Volumetric");
    EXPECT_EQ(*back->GetString("TransparentCollisionTag"), "CameraTransparent");
    EXPECT_EQ(back->GetVector2("Default", "ConeRadius"), Vector2(0.5f, 1.0f));
}

TEST_F(ConfigTest, OneModeTableHasNoTransitions) {
    // A local class is enough here, as no other test needs a table with a single mode and there is
    // no second mode to blend to.
    class OneMode : public Config {
    public:
        const char* ClassName() const override { return "OneMode"; }
        void LoadDefault() override {
            Params.Clear();
            Mode("Default").Put("FOV", Range(60, 20, 100));
            FinishLoad();
        }
    };
    auto* cfg = Make<OneMode>();
    const std::string path = dataDir + "/one.json";
    cfg->Serialize(path);
    EXPECT_EQ(IO::ReadTextFile(path).value_or("").find("Transitions"), std::string::npos);
}

TEST_F(ConfigTest, SaveTheFileWritesTheExportInsideTheDataFolder) {
    auto* cfg = Make<CollisionConfig>();
    engine::LogCapture log;
    cfg->SaveTheFile();
    const std::string path = dataDir + "/CollisionConfig.txt";
    // The full path is logged so that whoever exports the file can find it.
    EXPECT_TRUE(log.Contains("path: " + path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

// One faulty file. The name also becomes part of the test's name and decides which outcome is
// expected.
struct BadInput {
    const char* name;
    const char* text;
    const char* key;  // the key the error must name ("" for the whole file)
    // GoogleTest calls this to print the parameter in its messages, where it would otherwise dump
    // raw bytes.
    friend void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }
};

class ConfigBadInputTest : public ConfigTest, public ::testing::WithParamInterface<BadInput> {};

// Each file also sets "ReturnSpeed" to 0.9, which must still apply unless the file is unreadable.
TEST_P(ConfigBadInputTest, LogsFileAndKeyAndKeepsTheBuiltInValue) {
    const BadInput& c = GetParam();
    const std::string path = DataFile("CollisionConfig");
    WriteFile(path, c.text);
    engine::LogCapture log;
    auto* cfg = Make<CollisionConfig>();
    // One single error line has to hold both the file and the key. An empty key is found in any
    // text, so for an unreadable file the path alone decides.
    bool named = false;
    for (const engine::LogLine& line : log.Lines())
        named |= line.level == engine::LogLevel::Error && line.text.find(path) != std::string::npos &&
                 line.text.find(c.key) != std::string::npos;
    EXPECT_TRUE(named) << "no error naming " << path << " and \"" << c.key << "\"";
    EXPECT_EQ(cfg->GetFloat("MinDistance"), 0.5f);
    EXPECT_EQ(cfg->GetFloat("Default", "MinDistance"), 0.5f);
    EXPECT_EQ(*cfg->GetSelection("CollisionAlgorithm"), "Simple");
    // In these two cases the whole file is dropped, so "ReturnSpeed" keeps the table's 0.4. In the
    // others only the faulty entry is dropped and 0.9 applies. The test matches by name, so
    // renaming one of these cases means changing this line too.
    const bool unreadable = std::string(c.name) == "NotJson" || std::string(c.name) == "UnknownRootType";
    EXPECT_FLOAT_EQ(cfg->GetFloat("ReturnSpeed"), unreadable ? 0.4f : 0.9f);
    Frames(2);  // the game goes on
    EXPECT_EQ(cfg->GetFloat("MinDistance"), 0.5f);
}

// Apart from the two files rejected as a whole, each case pairs a good "ReturnSpeed" with one
// faulty entry, to show that reading goes on past it. The names must be unique and use only
// letters, digits and underscores, as GoogleTest builds test names from them.
INSTANTIATE_TEST_SUITE_P(
    Files, ConfigBadInputTest,
    ::testing::Values(
        BadInput{"NotJson", R"({"Default": {"MinDistance": ["Range", 2, 0, 10],)", ""},
        BadInput{"UnknownRootType", R"({"Default": {"MinDistance": ["Range", 2, 0, 10]}, "$type": "Evil.Type"})",
                 "$type"},
        BadInput{"UnknownParamType",
                 R"({"Default": {"ReturnSpeed": ["Range", 0.9, 0, 1],
                     "MinDistance": {"$content": ["Range", 2, 0, 10], "$type": "Evil.Type"}}})",
                 "MinDistance"},
        BadInput{"UnknownElementType",
                 R"({"Default": {"ReturnSpeed": ["Range", 0.9, 0, 1],
                     "MinDistance": ["Range", {"$content": 2, "$type": "Evil.Type"}, 0, 10]}})",
                 "MinDistance"},
        BadInput{"RangeHoldingAText",
                 R"({"Default": {"ReturnSpeed": ["Range", 0.9, 0, 1], "MinDistance": ["Range", "far", 0, 10]}})",
                 "MinDistance"},
        BadInput{"ShortRange",
                 R"({"Default": {"ReturnSpeed": ["Range", 0.9, 0, 1], "MinDistance": ["Range", 2]}})",
                 "MinDistance"},
        BadInput{"UnknownKind",
                 R"({"Default": {"ReturnSpeed": ["Range", 0.9, 0, 1], "MinDistance": ["Float", 2, 0, 10]}})",
                 "MinDistance"},
        BadInput{"NotAnArray",
                 R"({"Default": {"ReturnSpeed": ["Range", 0.9, 0, 1], "MinDistance": 2}})", "MinDistance"},
        BadInput{"KindChanged",
                 R"({"Default": {"ReturnSpeed": ["Range", 0.9, 0, 1], "MinDistance": ["Bool", true]}})",
                 "MinDistance"},
        BadInput{"BadSelection",
                 R"({"Default": {"ReturnSpeed": ["Range", 0.9, 0, 1],
                     "CollisionAlgorithm": ["Selection", "two", "Simple"]}})",
                 "CollisionAlgorithm"},
        BadInput{"NegativeTransition",
                 R"({"Default": {"ReturnSpeed": ["Range", 0.9, 0, 1]}, "Transitions": {"Transformer": -1}})",
                 "Transformer"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

TEST_F(ConfigTest, ANewModeWithAKeyOfTheWrongKindTakesTheDefaultOne) {
    WriteFile(DataFile("BlendConfig"), R"({"Wide": {"FOV": ["String", "ninety"], "Name": ["String", "w"]}})");
    engine::LogCapture log;
    auto* cfg = Make<BlendConfig>();
    EXPECT_TRUE(log.Contains("FOV"));
    // The wrong kind is replaced by the "Default" value of 60 while the valid "Name" beside it is
    // kept. Mixed kinds under one key would leave the blend with nothing to ease between.
    EXPECT_EQ(cfg->GetFloat("Wide", "FOV"), 60.0f);
    EXPECT_EQ(*cfg->GetString("Wide", "Name"), "w");
    cfg->SetCameraMode("Wide");
    Frames(20);
    EXPECT_EQ(cfg->GetFloat("FOV"), 60.0f);
    EXPECT_EQ(BlendedText(*cfg, "Name"), "w");
}

TEST_F(ConfigTest, WrittenTablesReadBackToTheSameText) {
    // Every class, tuned away from its tables, written, read into a fresh one and written again.
    auto roundTrip = [this](auto* cfg) {
        using T = std::remove_pointer_t<decltype(cfg)>;
        const std::string first = dataDir + "/first.json";
        const std::string second = dataDir + "/second.json";
        // 0.1 has no exact binary form, so it shows whether numbers survive being written as text
        // and read again.
        cfg->SetFloat("Default", cfg->Params.at(0).second.at(0).first, 0.1f);
        cfg->AddMode("Extra");
        cfg->Serialize(DataFile(cfg->ClassName()));
        // The fresh config loads the file written one line above, and what it writes is compared
        // with what the first config writes.
        Make<T>()->Serialize(second);
        // Removed so that no later config of this class picks up the tuned values.
        std::filesystem::remove(DataFile(cfg->ClassName()));
        const std::string a = IO::ReadTextFile(second).value_or("");
        cfg->Serialize(first);
        // The two fallback texts differ on purpose: if neither file could be read, the comparison
        // still fails.
        EXPECT_EQ(IO::ReadTextFile(first).value_or("-"), a) << cfg->ClassName();
    };
    roundTrip(Make<ThirdPersonConfigBIG>());
    roundTrip(Make<CarConfig>());
    roundTrip(Make<FlyConfig>());
    roundTrip(Make<CollisionConfig>());
    roundTrip(Make<DeadConfig>());
}

TEST_F(ConfigTest, DamagedFilesNeverBreakTheStoreAndStillReadBackStably) {
    const std::string path = DataFile("CollisionConfig");
    Make<CollisionConfig>()->Serialize(path);
    const std::string good = IO::ReadTextFile(path).value_or("");
    // The text length is used as a divisor below, so an empty file must stop the test here.
    ASSERT_FALSE(good.empty());
    const char replacements[] = {'"', '[', ']', '{', '}', ',', ':', '0', 'x', '-'};
    // The fixed start value makes each run produce the same damage, so a failing round can be
    // repeated. The unsigned arithmetic wraps around by definition.
    std::uint32_t seed = 12345;
    engine::LogCapture quiet;
    for (int round = 0; round < 40; ++round) {
        std::string text = good;
        // A round makes one to three edits. Every fourth round cuts out 1 to 7 characters per
        // edit, the others overwrite one. Round 5, for example, overwrites 1 + 5 % 3 = 3
        // characters.
        for (int k = 0; k < 1 + round % 3; ++k) {
            seed = seed * 1664525u + 1013904223u;
            const std::size_t at = seed % text.size();
            if (round % 4 == 3) text.erase(at, 1 + seed % 7);
            else text[at] = replacements[(seed >> 8) % sizeof(replacements)];
        }
        WriteFile(path, text);
        auto* damaged = Make<CollisionConfig>();
        // The damage may have removed or renamed this mode. The call is then refused and the
        // config stays in its current mode, which is fine here.
        damaged->SetCameraMode("Transformer");
        Frames(1);
        // Whatever was read writes out and reads back to the same tables.
        const std::string first = dataDir + "/first.json";
        damaged->Serialize(first);
        // The damaged file is replaced by what the store made of it, so the second config reads
        // repaired text. The first pass may drop entries, but the second must not change anything
        // more.
        WriteFile(path, IO::ReadTextFile(first).value_or(""));
        const std::string second = dataDir + "/second.json";
        auto* reread = Make<CollisionConfig>();
        reread->Serialize(second);
        // Both configs are destroyed in every round so that they do not pile up over the 40
        // rounds.
        Object::Destroy(reread->gameObject());
        ASSERT_EQ(IO::ReadTextFile(first), IO::ReadTextFile(second)) << "round " << round << ": " << text;
        Object::Destroy(damaged->gameObject());
    }
}

TEST_F(ConfigTest, CallbacksHearTheSwitchAndTheBlend) {
    auto* cfg = Make<BlendConfig>();
    std::vector<std::string> starts;
    std::vector<float> weights;
    cfg->TransitionStartCallback = [&](const std::string& from, const std::string& to) { starts.push_back(from + ">" + to); };
    // Lets any blend from loading run out before the weights are recorded, so only the switch to
    // "Aim" is counted.
    Frames(20);
    cfg->TransitCallback = [&](const std::string& mode, float t) {
        EXPECT_EQ(mode, "Aim");
        weights.push_back(t);
    };
    cfg->SetCameraMode("Aim");
    Frames(20);
    EXPECT_EQ(starts, std::vector<std::string>{"Default>Aim"});
    // A blend of 0.25 s takes 16 frames, and the last one reaches 1 and is not reported, which
    // leaves 15 calls.
    ASSERT_EQ(weights.size(), 15u) << "only while 0 < t < 1";
    // The eighth call reports 0.5, the plain share of time, and not the eased 0.625 that the
    // values follow.
    EXPECT_FLOAT_EQ(weights[7], 0.5f);
}

// ---- the vehicle table's own per-frame work -----------------------------------------------------

TEST_F(ConfigTest, CarConfigBlendsOnlyWhenItsModeRunsTheBlend) {
    auto* alone = Make<CarConfig>();
    // The switch itself works, but nothing advances the blend here, so the distance stays at the 4
    // of "Default".
    alone->SetCameraMode("Bike");
    Frames(8);
    EXPECT_EQ(alone->GetFloat("Distance"), 4.0f) << "its own per-frame work is the export key";

    auto* driven = MakeBlendedTwice<CarConfig>();
    Frames(1);
    driven->SetCameraMode("Bike");
    Frames(8);  // once per frame through the mode: 0.125 s of 0.25 s
    // Halfway in time the distance is 4 - 1.25 = 2.75 and the angle is 130 - 31.25 = 98.75.
    EXPECT_NEAR(driven->GetFloat("Distance"), 4.0f - 2.0f * 0.625f, 1e-4f);
    EXPECT_NEAR(driven->GetFloat("RotationYMax"), 130.0f - 50.0f * 0.625f, 1e-3f);
    EXPECT_NEAR(Blended(*driven, "RotationYMax").max, 130.0f - 50.0f * 0.625f, 1e-3f) << "the slider range eases too";
    Frames(8);
    EXPECT_EQ(driven->GetFloat("Distance"), 2.0f);
    EXPECT_EQ(driven->GetFloat("RotationYMax"), 80.0f);
    EXPECT_EQ(Blended(*driven, "RotationYMax").max, 80.0f);
}

TEST_F(ConfigTest, OnFootAimBlendsFovAndFollowTwicePerFrame) {
    auto* cfg = MakeBlendedTwice<ThirdPersonConfigBIG>();
    Frames(1);
    cfg->SetCameraMode("Aim");
    Frames(4);
    EXPECT_NEAR(cfg->GetFloat("FOV"), 47.5f, 1e-4f);
    // The coefficient goes from 1 to 0, so 0.375 is what remains after 0.625 of the way.
    EXPECT_NEAR(cfg->GetFloat("FollowCoef"), 0.375f, 1e-5f);
    Frames(4);
    EXPECT_EQ(cfg->GetFloat("FOV"), 40.0f);
    EXPECT_EQ(cfg->GetFloat("FollowCoef"), 0.0f);
    cfg->SetCameraMode("Default");
    // With two advances per frame, 8 frames complete the way back, so the next switch starts from
    // settled values.
    Frames(8);
    cfg->SetCameraMode("Crouch");
    // "Crouch" has the same field of view and distance as "Default", so both must hold still in
    // each frame of the blend and not only at its end.
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        EXPECT_EQ(cfg->GetFloat("FOV"), 60.0f);
        EXPECT_EQ(cfg->GetFloat("Distance"), 2.0f);
    }
}

// ---- the live window ----------------------------------------------------------------------------

TEST_F(ConfigTest, LiveWindowIsBuiltOnlyWhenFirstShown) {
    auto* cfg = Make<ThirdPersonConfigBIG>();
    Frames(3);
    EXPECT_EQ(cfg->LiveWindow(), nullptr);
    // The window hangs below the config's object, so having no children shows that nothing was
    // built in secret.
    EXPECT_EQ(cfg->gameObject()->transform().childCount(), 0);
    cfg->EnableLiveGUI(true);
    Frames(1);
    ASSERT_NE(cfg->LiveWindow(), nullptr);
    GameObject* root = cfg->LiveWindow()->Root();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->activeInHierarchy());
    // 12 modes of 10 sliders, 2 vectors and 1 toggle; the transitions stay hidden.
    EXPECT_EQ(cfg->LiveWindow()->RowCount(), 12u * 13u);
    cfg->EnableLiveGUI(false);
    Frames(1);
    // Hiding only deactivates the window. The root taken earlier stays valid and can be shown
    // again without rebuilding.
    EXPECT_FALSE(root->activeInHierarchy());
}

TEST_F(ConfigTest, LiveWindowSlidersEditTheTablesWithinTheirRange) {
    auto* cfg = Make<ThirdPersonConfigBIG>();
    cfg->EnableLiveGUI(true);
    Frames(1);
    std::vector<engine::Slider*> sliders = cfg->LiveWindow()->Root()->GetComponentsInChildren<engine::Slider>();
    ASSERT_FALSE(sliders.empty());
    // Relies on the sliders coming in table order, with the first key of the first mode in front.
    engine::Slider* fov = sliders.front();  // "Default" / "FOV"
    EXPECT_EQ(fov->value(), 60.0f);
    fov->SetValue(300.0f);
    EXPECT_EQ(cfg->GetFloat("Default", "FOV"), 100.0f) << "clamped to the range";
    EXPECT_EQ(cfg->GetFloatMax("Default", "FOV"), 100.0f);
    // The slider edits the table, while the getter without a mode reads the blended value, which
    // needs up to 0.25 s to catch up.
    Frames(20);
    EXPECT_EQ(cfg->GetFloat("FOV"), 100.0f) << "the current mode follows its table after the blend";
    cfg->SetFloat("Default", "FOV", 70.0f);
    Frames(1);
    EXPECT_EQ(fov->value(), 70.0f) << "the window follows edits made elsewhere";
}

TEST_F(ConfigTest, LiveWindowVectorRowsEditOneComponentOfTheirMode) {
    auto* cfg = Make<ThirdPersonConfigBIG>();
    cfg->EnableLiveGUI(true);
    Frames(1);
    std::vector<engine::Slider*> components;
    for (engine::Slider* s : cfg->LiveWindow()->Root()->GetComponentsInChildren<engine::Slider>())
        if (s->gameObject()->name() == "Component") components.push_back(s);
    // Per mode: "TargetOffset" (x, y, z), then "DeadZone" (x, y).
    ASSERT_EQ(components.size(), 12u * 5u);
    // With five sliders per mode, index 2 is z of "TargetOffset" and index 4 is y of "DeadZone",
    // both in the first mode.
    components[2]->SetValue(1.5f);
    components[4]->SetValue(0.25f);
    EXPECT_EQ(cfg->GetVector3("Default", "TargetOffset"), Vector3(0, 0, 1.5f));
    EXPECT_EQ(cfg->GetVector2("Default", "DeadZone"), Vector2(0, 0.25f));
    EXPECT_EQ(cfg->GetVector3("Crouch", "TargetOffset"), Vector3()) << "the other modes keep theirs";
    EXPECT_EQ(cfg->GetVector2("Crouch", "DeadZone"), Vector2());
}

TEST_F(ConfigTest, LiveWindowTransitionSlidersShowBehindTheirToggle) {
    auto* cfg = Make<CollisionConfig>();
    cfg->EnableLiveGUI(true);
    Frames(1);
    const std::size_t rows = cfg->LiveWindow()->RowCount();
    std::vector<engine::Toggle*> toggles = cfg->LiveWindow()->Root()->GetComponentsInChildren<engine::Toggle>();
    ASSERT_FALSE(toggles.empty());
    toggles.back()->SetIsOn(true);  // "Show transitions"
    EXPECT_TRUE(cfg->showTransitions);
    Frames(1);
    // One row is added for each of the two modes, "Default" and "Transformer".
    EXPECT_EQ(cfg->LiveWindow()->RowCount(), rows + 2);
    engine::Slider* transformer = cfg->LiveWindow()->Root()->GetComponentsInChildren<engine::Slider>().back();
    EXPECT_EQ(transformer->maxValue(), 2.0f);
    // The slider ends at 2 s, so a 5 is cut to 2 before it reaches the table.
    transformer->SetValue(5.0f);
    EXPECT_EQ(*cfg->Transitions.Find("Transformer"), 2.0f);
}

TEST_F(ConfigTest, CarConfigShowsItsWindowWhileViewIsSet) {
    auto* cfg = Make<CarConfig>();
    // This config takes its visibility from the view flag each frame, so the test needs no call to
    // EnableLiveGUI.
    cfg->view = true;
    Frames(1);
    ASSERT_NE(cfg->LiveWindow(), nullptr);
    EXPECT_TRUE(cfg->LiveWindow()->IsShown());
    cfg->view = false;
    Frames(1);
    EXPECT_FALSE(cfg->LiveWindow()->IsShown());
}

TEST_F(ConfigTest, DestroyingAConfigTakesItsWindowAlong) {
    auto* cfg = Make<CollisionConfig>();
    // Fetched beforehand, since the config must not be used once it is destroyed. Only the
    // component goes and its object stays, so the window below it has to be removed separately.
    GameObject* owner = cfg->gameObject();
    cfg->EnableLiveGUI(true);
    Frames(1);
    Object::Destroy(cfg);
    Frames(2);
    EXPECT_EQ(owner->transform().childCount(), 0);
    auto* shown = Make<CollisionConfig>();
    shown->EnableLiveGUI(true);
    Frames(1);  // the runtime tears it down with the window shown
}

}  // namespace
}  // namespace vc
