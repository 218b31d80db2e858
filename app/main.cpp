// The game's executable: parses the options, makes the runtime, registers the scenes and runs frames
// until the time limit, a quit request or SIGINT/SIGTERM; then saves the preference store.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "content/scene_registry.h"
#include "engine/core/log.h"
#include "engine/core/process_signals.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr const char* kFirstScene = "Consent";

struct Options {
    bool headless = false;
    bool help = false;
    std::string dataDir;
    std::optional<double> seconds;
    std::string scene = kFirstScene;
};

void PrintUsage(std::FILE* out) {
    std::fputs(
        "usage: vantage [--headless] [--data-dir DIR] [--seconds S] [--scene NAME] [--help]\n"
        "  --headless       run without a window or sound, at fixed 1/60 s frames\n"
        "  --data-dir DIR   keep the save store and settings in DIR\n"
        "  --seconds S      stop after S seconds of game time\n"
        "  --scene NAME     start in scene NAME instead of \"Consent\"\n"
        "  --help           show this text\n",
        out);
}

// Returns false (with a message on stderr) when the command line is not understood.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "vantage: %s needs a value\n", argv[i]);
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--data-dir") {
            if (!value(v)) return false;
            if (v.empty()) {
                std::fputs("vantage: --data-dir needs a folder\n", stderr);
                return false;
            }
            options.dataDir = v;
        } else if (arg == "--seconds") {
            if (!value(v)) return false;
            const std::string text(v);
            char* end = nullptr;
            const double s = std::strtod(text.c_str(), &end);
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(s) || s < 0.0) {
                std::fprintf(stderr, "vantage: --seconds needs a number of seconds, not \"%s\"\n",
                             text.c_str());
                return false;
            }
            options.seconds = s;
        } else if (arg == "--scene") {
            if (!value(v)) return false;
            options.scene = v;
        } else {
            std::fprintf(stderr, "vantage: unknown option \"%s\"\n", argv[i]);
            return false;
        }
    }
    return true;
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
    if (!options.headless) engine::Log::Info("vantage: no window in this build yet, running headless");

    engine::ProcessSignals::Install();
    {
        engine::Runtime runtime(
            engine::RuntimeOptions{.headless = true, .frameTime = kFrameTime, .dataDir = options.dataDir});
        vc::RegisterScenes();
        if (!engine::SceneManager::IsRegistered(options.scene)) {
            std::fprintf(stderr, "vantage: no scene named \"%s\"\n", options.scene.c_str());
            return 2;
        }
        engine::SceneManager::sceneLoaded.Add([](engine::Scene scene, engine::LoadSceneMode) {
            std::printf("scene loaded: %s\n", scene.name().c_str());
            std::fflush(stdout);
        });
        engine::SceneManager::LoadScene(options.scene);

        // Frames are counted, not summed as floats, so --seconds S always runs the same frames.
        // A limit too large to count is no limit.
        const double frames = options.seconds ? std::ceil(*options.seconds / kFrameTime - 1e-6) : -1.0;
        const long long frameLimit = frames >= 0.0 && frames < 9e18 ? static_cast<long long>(frames) : -1;
        const auto frameLength = std::chrono::duration<double>(kFrameTime);
        auto nextFrame = std::chrono::steady_clock::now();
        for (long long frame = 0; frameLimit < 0 || frame < frameLimit; ++frame) {
            if (runtime.quitRequested() || engine::ProcessSignals::StopRequested()) break;
            runtime.Step();
            if (!options.headless) {
                // Without --headless the run keeps to the wall clock, as a window would.
                nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameLength);
                const auto now = std::chrono::steady_clock::now();
                // After a stall the clock is taken as it is, rather than racing to catch up.
                if (now - nextFrame > std::chrono::milliseconds(100)) nextFrame = now;
                std::this_thread::sleep_until(nextFrame);
            }
        }
        if (engine::ProcessSignals::StopRequested()) {
            engine::Log::Info("vantage: stopped by signal " +
                              std::to_string(engine::ProcessSignals::LastSignal()));
        }
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Checkpoint();
    }
    engine::ProcessSignals::Uninstall();
    return 0;
}
