// The game's executable: parses the options, makes the runtime, opens the window (or runs headless),
// registers the scenes, plays an input script when given one and runs frames until the time limit, a
// closed window, a quit request or SIGINT/SIGTERM; then saves the last frame when asked, and the
// preference store.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "content/scene_registry.h"
#include "engine/core/log.h"
#include "engine/core/process_signals.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input_devices.h"
#include "engine/input/input_event_sink.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/platform/display.h"
#include "engine/render/bitmap.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/text_file.h"
#include "engine/ui/ui_system.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// The game clock never advances more than this per frame, however long a frame took.
constexpr double kMaxFrameSeconds = 0.1;
constexpr const char* kFirstScene = "Consent";

struct Options {
    bool headless = false;
    bool help = false;
    bool developerKeys = false;
    std::string dataDir;
    std::optional<double> seconds;
    std::string scene = kFirstScene;
    std::string screenshot;
    std::string inputScript;
    int windowWidth = engine::WindowOptions{}.width;
    int windowHeight = engine::WindowOptions{}.height;
};

// Window sides the game accepts on the command line, in pixels.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;

void PrintUsage(std::FILE* out) {
    const std::string usage =
        "usage: vantage [--headless] [--data-dir DIR] [--seconds S] [--scene NAME] [--screenshot FILE]\n"
        "               [--window WxH] [--input-script FILE] [--trace CHANNELS] [--dev-keys] [--help]\n"
        "  --headless           run without a window or sound, at fixed 1/60 s frames\n"
        "  --data-dir DIR       keep the save store and settings in the folder DIR (made if missing)\n"
        "  --seconds S          stop after S seconds of game time\n"
        "  --scene NAME         start in scene NAME instead of \"Consent\"\n"
        "  --screenshot FILE    save the last frame as a PNG when the run ends; a run without a\n"
        "                       window has no frame: it then reports an error and exits with 1\n"
        "  --window WxH         open the window W pixels wide and H high (default 1280x720)\n"
        "  --input-script FILE  play the timed inputs of FILE (JSON Lines, see the README) as a\n"
        "                       player would give them; a bad line stops the run with exit code 2\n"
        "  --trace CHANNELS     print the trace lines of the comma-separated channels to stdout\n"
        "                       (" +
        engine::Trace::ChannelList() +
        ")\n"
        "  --dev-keys           switch the developer keys on\n"
        "  --help               show this text\n"
        "Without a video driver or GL context the game says so and runs headless.\n";
    std::fputs(usage.c_str(), out);
}

// "Consent", "Splash", ... as the scene registry names them.
std::string SceneList() {
    std::string list;
    for (const std::string_view name : vc::SceneNames()) {
        if (!list.empty()) list += ", ";
        list += '"';
        list += name;
        list += '"';
    }
    return list;
}

// A folder that exists, or one that can be made: the nearest part of the path that exists must be a
// folder. False, with a message, otherwise (a file given by mistake is never taken for a store).
bool CheckDataDir(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path given = fs::absolute(dir, error);
    if (error) given = dir;
    for (fs::path part = given; !part.empty(); part = part.parent_path()) {
        const fs::file_status status = fs::status(part, error);
        if (fs::is_directory(status)) return true;
        if (fs::exists(status)) {
            if (part == given) {
                std::fprintf(stderr, "vantage: --data-dir \"%s\" is not a folder\n", dir.c_str());
            } else {
                std::fprintf(stderr, "vantage: --data-dir \"%s\" cannot be made: \"%s\" is not a folder\n",
                             dir.c_str(), part.string().c_str());
            }
            return false;
        }
        if (part == part.parent_path()) break;
    }
    return true;
}

// "WxH" with both sides within the accepted range.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto side = [](std::string_view digits, int& out) {
        if (digits.empty() || digits.size() > 5) return false;
        int n = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + (c - '0');
        }
        if (n < kMinWindowSide || n > kMaxWindowSide) return false;
        out = n;
        return true;
    };
    int w = 0, h = 0;
    if (!side(text.substr(0, x), w) || !side(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

constexpr std::string_view kValueOptions[] = {"--data-dir", "--seconds",      "--scene", "--screenshot",
                                              "--window",   "--input-script", "--trace"};

// A value that names a file or folder must not be empty.
bool NonEmpty(std::string_view option, std::string_view v, const char* what) {
    if (!v.empty()) return true;
    std::fprintf(stderr, "vantage: %.*s needs %s\n", static_cast<int>(option.size()), option.data(), what);
    return false;
}

bool ParseSeconds(std::string_view v, std::optional<double>& seconds) {
    const std::string text(v);
    char* end = nullptr;
    const double s = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(s) || s < 0.0) {
        std::fprintf(stderr, "vantage: --seconds needs a number of seconds, not \"%s\"\n", text.c_str());
        return false;
    }
    seconds = s;
    return true;
}

// One option of kValueOptions with its value. False (with a message on stderr) when the value will
// not do.
bool ApplyValueOption(std::string_view arg, std::string_view v, Options& options) {
    if (arg == "--data-dir") {
        if (!NonEmpty(arg, v, "a folder")) return false;
        options.dataDir = v;
        return CheckDataDir(options.dataDir);
    }
    if (arg == "--seconds") return ParseSeconds(v, options.seconds);
    if (arg == "--scene") {
        if (!vc::IsSceneName(v)) {
            std::fprintf(stderr, "vantage: no scene named \"%.*s\"; the scenes are %s\n",
                         static_cast<int>(v.size()), v.data(), SceneList().c_str());
            return false;
        }
        options.scene = v;
        return true;
    }
    if (arg == "--screenshot") {
        if (!NonEmpty(arg, v, "a file name")) return false;
        options.screenshot = v;
        return true;
    }
    if (arg == "--window") {
        if (ParseWindowSize(v, options.windowWidth, options.windowHeight)) return true;
        std::fprintf(stderr,
                     "vantage: --window needs a size such as 1280x720 (each side %d to %d), not \"%.*s\"\n",
                     kMinWindowSide, kMaxWindowSide, static_cast<int>(v.size()), v.data());
        return false;
    }
    if (arg == "--input-script") {
        if (!NonEmpty(arg, v, "a file name")) return false;
        options.inputScript = v;
        return true;
    }
    std::string error;  // --trace
    if (engine::Trace::Enable(v, error)) return true;
    std::fprintf(stderr, "vantage: --trace: %s\n", error.c_str());
    return false;
}

// Returns false (with a message on stderr) when the command line is not understood.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--dev-keys") {
            options.developerKeys = true;
        } else if (std::find(std::begin(kValueOptions), std::end(kValueOptions), arg) !=
                   std::end(kValueOptions)) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "vantage: %s needs a value\n", argv[i]);
                return false;
            }
            if (!ApplyValueOption(arg, argv[++i], options)) return false;
        } else {
            std::fprintf(stderr, "vantage: unknown option \"%s\"\n", argv[i]);
            return false;
        }
    }
    return true;
}

// The script of --input-script, read and checked before the game starts. False, with the line at
// fault on stderr, when it cannot be played.
bool LoadInputScript(const std::string& path, engine::InputScript& script) {
    std::string text;
    if (!engine::TextFile::ReadAll(path, text)) {
        std::fprintf(stderr, "vantage: input script \"%s\" cannot be read\n", path.c_str());
        return false;
    }
    std::string error;
    if (!engine::InputScript::Parse(text, script, error)) {
        std::fprintf(stderr, "vantage: input script \"%s\" %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// The last frame drawn, as a PNG. False (logged) when there is none or it cannot be written.
bool SaveScreenshot(const std::string& path, bool haveWindow) {
    if (!haveWindow) {
        engine::Log::Error("vantage: no frame to save as \"" + path + "\": the run had no window");
        return false;
    }
    engine::Bitmap frame;
    if (!engine::Renderer::Current()->GrabFrame(1, frame)) {
        engine::Log::Error("vantage: no frame to save as \"" + path + "\"");
        return false;
    }
    if (!engine::WritePng(path, frame)) return false;
    engine::Log::Info("vantage: saved the last frame as \"" + path + "\"");
    return true;
}

// Runs the frames: counted in headless runs (so --seconds S always runs the same frames, the
// navigation mesh's build included), in a window summed from the frame times as the game clock saw
// them.
void RunFrames(engine::Runtime& runtime, const Options& options, bool windowed) {
    if (!windowed) {
        // A limit too large to count is no limit.
        const double frames = options.seconds ? std::ceil(*options.seconds / kFrameTime - 1e-6) : -1.0;
        const long long frameLimit = frames >= 0.0 && frames < 9e18 ? static_cast<long long>(frames) : -1;
        for (long long frame = 0; frameLimit < 0 || frame < frameLimit; ++frame) {
            if (runtime.quitRequested() || engine::ProcessSignals::StopRequested()) break;
            runtime.Step();
            // The same frames whatever the machine's speed: a navigation mesh started this frame is
            // in by the next one, so a script's walk finds it at the same time on every run.
            if (engine::NavMeshSurface* nav = engine::NavMeshSurface::active()) nav->WaitForWorkers();
        }
        return;
    }
    // The window paces the loop (vertical sync or the target frame rate).
    double elapsed = 0.0;
    while (!options.seconds || elapsed + 1e-6 < *options.seconds) {
        if (runtime.quitRequested() || engine::ProcessSignals::StopRequested()) break;
        runtime.Step();
        elapsed += std::min<double>(engine::Time::unscaledDeltaTime(), kMaxFrameSeconds);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        PrintUsage(stderr);
        return 2;
    }
    if (options.help) {
        PrintUsage(stdout);
        return 0;
    }
    engine::InputScript script;
    if (!options.inputScript.empty() && !LoadInputScript(options.inputScript, script)) return 2;

    engine::ProcessSignals::Install();
    int exitCode = 0;
    {
        auto makeRuntime = [&](bool headless) {
            return std::make_unique<engine::Runtime>(engine::RuntimeOptions{
                .headless = headless, .frameTime = kFrameTime, .dataDir = options.dataDir});
        };
        std::unique_ptr<engine::Runtime> runtime = makeRuntime(options.headless);
        std::unique_ptr<engine::Display> display;
        if (!options.headless) {
            engine::WindowOptions window;
            window.width = options.windowWidth;
            window.height = options.windowHeight;
            display = engine::Display::Open(*runtime, window);
            if (display) {
                // The window shows the UI: its step builds the list before the display draws.
                engine::UiSystem::Install();
                engine::InputEventSink::AttachWindow(display->window());
            } else {
                engine::Log::Info("vantage: no window or GL context could be opened, running headless");
                runtime.reset();
                runtime = makeRuntime(true);
            }
        }
        const bool windowed = display != nullptr;
        if (options.developerKeys) engine::InputDevices::SetDeveloperKeys(true);

        vc::RegisterScenes();
        engine::SceneManager::sceneLoaded.Add([](engine::Scene scene, engine::LoadSceneMode) {
            std::printf("scene loaded: %s\n", scene.name().c_str());
            std::fflush(stdout);
        });
        // Before the first scene builds, so the game scene finds the script's start.
        if (!options.inputScript.empty()) engine::ScriptedInput::Play(std::move(script));
        engine::SceneManager::LoadScene(options.scene);

        RunFrames(*runtime, options, windowed);

        if (engine::ProcessSignals::StopRequested()) {
            engine::Log::Info("vantage: stopped by signal " +
                              std::to_string(engine::ProcessSignals::LastSignal()));
        }
        if (!options.screenshot.empty() && !SaveScreenshot(options.screenshot, windowed)) exitCode = 1;
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Checkpoint();
        // The window's hooks and GL context go before the objects they draw.
        if (windowed) engine::InputEventSink::DetachWindow();
        display.reset();
        runtime.reset();
    }
    engine::ProcessSignals::Uninstall();
    return exitCode;
}
