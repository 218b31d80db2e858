// Runs the built game executable the way a player or a script would: options, exit codes, the scene
// lines on stdout, the save store, an orderly stop on SIGTERM, and windowed runs with screenshots
// (off-screen GL; skipped where no GL context can be made).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <ostream>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/player_trace_lines.h"
#include "content/scene_registry.h"
#include "engine/storage/player_prefs.h"

namespace {

namespace fs = std::filesystem;

// Each test starts the game as a child process, waits for it to end and judges it by its exit
// code, its two output streams and the files it leaves. The fixture gives every test a temporary
// folder with a data folder inside; Start launches the game, Wait collects the result and Play
// does both. Derived fixtures add refused commands, runs that end up without a window, and
// windowed runs. The tests expect exit code 0 for a normal or signalled stop, 1 for a screenshot
// that could not be saved and 2 for a refused command.
const char* const kBinary = VANTAGE_BINARY_DIR "/app/vantage";

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that does not exist yet reads as empty text, which the loops that wait for the first
// scene line rely on.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Output files and screenshots go into the test folder itself, and the game's save into the data
// folder below it, so tests never share a store.
class VantageBinary : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vantage-app-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        dataDir = dir / "data";
        fs::create_directories(dataDir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    using Environment = std::vector<std::pair<std::string, std::string>>;

    // Starts the game with its output going to files in the test folder.
    pid_t Start(const std::vector<std::string>& args, const Environment& env = {}) {
        // Both names are fixed and the files are emptied on each start, so a test must collect one
        // run before it starts the next.
        const std::string outPath = (dir / "out.txt").string();
        const std::string errPath = (dir / "err.txt").string();
        pid_t pid = ::fork();
        if (pid == 0) {
            const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // With /dev/null as its input the game can neither wait for the terminal nor take keys
            // from it.
            const int in = ::open("/dev/null", O_RDONLY);
            ::dup2(out, 1);
            ::dup2(err, 2);
            ::dup2(in, 0);
            // Set after the fork, so the variables reach the game but not the test process or
            // later runs.
            for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(kBinary));
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(kBinary, argv.data());
            ::_exit(127);
        }
        return pid;
    }
    // The files are read only after the child has ended, so the output is complete.
    RunResult Wait(pid_t pid) {
        RunResult run;
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A run killed by a signal gets 128 plus its number, as in a shell: SIGTERM, number 15,
        // gives 143. That keeps it apart from a game that handled the signal and returned 0.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.out = ReadFile(dir / "out.txt");
        run.err = ReadFile(dir / "err.txt");
        return run;
    }
    RunResult Play(const std::vector<std::string>& args, const Environment& env = {}) {
        return Wait(Start(args, env));
    }

    std::vector<std::string> Headless(const char* seconds) {
        return {"--headless", "--data-dir", dataDir.string(), "--seconds", seconds};
    }
    // Call this before the game is started: the answer is written and the store closed again here,
    // so the game finds it on disk when it opens.
    void StoreConsent(const char* answer) {
        engine::PlayerPrefs::Open((dataDir / "prefs.sqlite3").string());
        engine::PlayerPrefs::SetString("PPAccepted", answer);
        engine::PlayerPrefs::Close();
    }

    fs::path dir;
    fs::path dataDir;
};

std::string Script(const char* name) { return std::string(VANTAGE_CONTENT_DIR) + "/../tests/scripts/" + name; }

// The player is traced once per whole second, so 6.5 seconds give the six lines for t = 1 to 6,
// with half a second to spare at the end.
TEST_F(VantageBinary, WalkingForwardTracesSixSecondsOfRunningAlongTheStreet) {
    std::vector<std::string> args = Headless("6.5");
    args.insert(args.end(), {"--scene", "Game", "--input-script", Script("walk_forward.jsonl"), "--trace", "player"});
    const RunResult run = Play(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<PlayerTraceLine> lines = PlayerTraceLines(run.out);
    ASSERT_EQ(lines.size(), 6u) << run.out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i].t, static_cast<float>(i + 1), 0.05f);
        EXPECT_EQ(lines[i].ragdoll, 0);
    }
    // Distance on the ground between the first and last sample, five seconds apart. Height is left
    // out, so a drop or a step does not count as walking.
    const float dx = lines.back().x - lines.front().x;
    const float dz = lines.back().z - lines.front().z;
    EXPECT_GT(std::sqrt(dx * dx + dz * dz), 5.0f) << run.out;
}

// Off a 16 m roof: the landing hurts and knocks the player over, and it gets up again.
TEST_F(VantageBinary, AFallFromARoofHurtsKnocksOverAndThePlayerGetsUp) {
    std::vector<std::string> args = Headless("12");
    args.insert(args.end(), {"--scene", "Game", "--input-script", Script("roof_fall.jsonl"), "--trace", "player"});
    const RunResult run = Play(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<PlayerTraceLine> lines = PlayerTraceLines(run.out);
    ASSERT_GE(lines.size(), 11u) << run.out;
    EXPECT_GT(lines.front().y, 15.0f) << "starts on the roof";
    // The first sample with the player down. Samples come a second apart, so this line already
    // shows the health after the landing: less than full, but not dead.
    const auto down =
        std::find_if(lines.begin(), lines.end(), [](const PlayerTraceLine& l) { return l.ragdoll == 1; });
    ASSERT_NE(down, lines.end()) << run.out;
    EXPECT_LT(down->hp, 100.0f);
    EXPECT_GT(down->hp, 0.0f);
    EXPECT_EQ(lines.back().ragdoll, 0) << "got up again\n" << run.out;
    EXPECT_LT(lines.back().y, 3.0f) << "on the street";
}

TEST_F(VantageBinary, AcceptedConsentRunsThroughTheSplashToTheMenu) {
    StoreConsent("Yes");
    const RunResult run = Play(Headless("25"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("scene loaded: Consent\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("scene loaded: Splash\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("scene loaded: Menu\n"), std::string::npos) << run.out;
}

// No answer has been stored, so the run must wait at the consent scene for all 25 seconds. The
// whole output is compared, so that a second scene would fail the test.
TEST_F(VantageBinary, FirstStartStaysOnConsentAndKeepsTheStore) {
    const RunResult run = Play(Headless("25"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "scene loaded: Consent\n");
    EXPECT_TRUE(fs::exists(dataDir / "prefs.sqlite3"));
}

TEST_F(VantageBinary, StartSceneCanBeChosen) {
    const RunResult run =
        Play({"--headless", "--data-dir", dataDir.string(), "--seconds", "1", "--scene", "Game"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Compared whole: the chosen scene comes first, without the consent and splash scenes before
    // it.
    EXPECT_EQ(run.out, "scene loaded: Game\n");
}

TEST_F(VantageBinary, WithoutGlItSaysItRunsHeadless) {
    // The dummy video driver has no GL at all.
    const RunResult run = Play({"--data-dir", dataDir.string(), "--seconds", "0.05"}, {{"SDL_VIDEODRIVER", "dummy"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("headless"), std::string::npos) << run.err;
}

// Each is refused before anything starts: no window opens and no scene loads. "{file}" stands for a
// regular file in the test folder.
struct BadCommand {
    const char* name;
    // Added after the options that all cases share.
    std::vector<std::string> args;
    // Text that must appear in the error output; "{file}" is replaced here as well.
    const char* message;
};

// GoogleTest finds this by the argument's type and shows the case's name instead of its raw bytes.
void PrintTo(const BadCommand& c, std::ostream* os) {
    *os << c.name;
}

// The fixture is already a Test, so only the parameter interface is added here.
class VantageBadCommand : public VantageBinary, public ::testing::WithParamInterface<BadCommand> {};

TEST_P(VantageBadCommand, PrintsUsageAndExitsWithTwo) {
    const fs::path file = dir / "file";
    std::ofstream(file) << "not a folder\n";
    // Replaces the first "{file}", which is 6 characters long, with the real path: "{file}/save"
    // becomes the path of the file followed by "/save". Text without it comes back unchanged.
    auto withFile = [&file](std::string text) {
        if (const auto at = text.find("{file}"); at != std::string::npos) text.replace(at, 6, file.string());
        return text;
    };
    // A command taken by mistake still ends.
    std::vector<std::string> args = {"--data-dir", dataDir.string(), "--seconds", "3"};
    for (const std::string& arg : GetParam().args) args.push_back(withFile(arg));
    // A driver that can open windows, so that the check for "Window:" below means something.
    const RunResult run = Play(args, {{"SDL_VIDEODRIVER", "offscreen"}});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(withFile(GetParam().message)), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: vantage"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Window:"), std::string::npos) << "a window opened first:\n" << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    // The file that was offered as a data folder must be left as it was.
    EXPECT_EQ(ReadFile(file), "not a folder\n");
}

// For a data folder below a file, the message has to name the file that is in the way, not the
// longer path that was asked for.
INSTANTIATE_TEST_SUITE_P(
    Commands, VantageBadCommand,
    ::testing::Values(BadCommand{"UnknownOption", {"--fly"}, "unknown option \"--fly\""},
                      BadCommand{"SecondsWithoutValue", {"--seconds"}, "needs a value"},
                      BadCommand{"SecondsInWords", {"--seconds", "soon"}, "--seconds needs"},
                      BadCommand{"NegativeSeconds", {"--seconds", "-3"}, "--seconds needs"},
                      BadCommand{"SecondsNotANumber", {"--seconds", "nan"}, "--seconds needs"},
                      BadCommand{"EmptyDataDir", {"--data-dir", ""}, "--data-dir needs"},
                      BadCommand{"DataDirIsAFile", {"--data-dir", "{file}"}, "\"{file}\" is not a folder"},
                      BadCommand{
                          "DataDirBelowAFile", {"--data-dir", "{file}/save"}, "\"{file}\" is not a folder"},
                      BadCommand{"ScreenshotWithoutValue", {"--screenshot"}, "needs a value"},
                      BadCommand{"EmptyScreenshot", {"--screenshot", ""}, "--screenshot needs"},
                      BadCommand{"UnknownScene", {"--scene", "Nowhere"}, "no scene named \"Nowhere\""},
                      BadCommand{"WindowWithoutHeight", {"--window", "800"}, "--window needs"},
                      BadCommand{"WindowTooSmall", {"--window", "8x8"}, "--window needs"},
                      BadCommand{"WindowNotANumber", {"--window", "widex900"}, "--window needs"}));

// "menu" differs from the real scene name only in its capital letter, so this also holds names to
// their exact case.
TEST_F(VantageBinary, AnUnknownSceneIsRefusedWithTheNamesThereAre) {
    const RunResult run = Play({"--data-dir", dataDir.string(), "--seconds", "3", "--scene", "menu"});
    EXPECT_EQ(run.exitCode, 2);
    ASSERT_FALSE(vc::SceneNames().empty());
    for (const std::string_view name : vc::SceneNames()) {
        // The quotes are part of the search, so a name that is only a piece of a longer one does
        // not count.
        std::string quoted(1, '"');
        quoted.append(name).push_back('"');
        EXPECT_NE(run.err.find(quoted), std::string::npos) << name << " is not named:\n" << run.err;
    }
}

TEST_F(VantageBinary, HelpGoesToStdoutAndSucceeds) {
    const RunResult run = Play({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("usage: vantage"), std::string::npos);
}

TEST_F(VantageBinary, TerminationSignalEndsTheRunInOrder) {
    StoreConsent("Yes");
    // Without "--seconds" nothing but the signal is meant to end this run.
    const pid_t pid = Start({"--headless", "--data-dir", dataDir.string()});
    ASSERT_GT(pid, 0);
    // Wait (generously) until the game is running, then ask it to stop.
    bool running = false;
    // At most 600 waits of 50 ms, about 30 seconds. The scene line shows that the game has come as
    // far as loading its first scene.
    for (int i = 0; i < 600 && !running; ++i) {
        running = ReadFile(dir / "out.txt").find("scene loaded: Consent") != std::string::npos;
        if (!running) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGTERM);
    const RunResult run = Wait(pid);
    // Checked only after Wait, so the child is stopped and collected even when the scene line
    // never came.
    ASSERT_TRUE(running) << run.err;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("stopped by signal"), std::string::npos) << run.err;
    engine::PlayerPrefs::Open((dataDir / "prefs.sqlite3").string());
    // The default differs from the stored answer, so a lost or empty store would show up as "No".
    EXPECT_EQ(engine::PlayerPrefs::GetString("PPAccepted", "No"), "Yes");
    engine::PlayerPrefs::Close();
}

// ---- screenshots ----------------------------------------------------------------------------------

struct Picture {
    int width = 0;
    int height = 0;
    // Three bytes per pixel, row after row from the top, with no padding between rows.
    std::vector<unsigned char> rgb;
    // Points at the red byte, with green and blue after it. In a picture 1280 wide, pixel (4, 2)
    // starts at (2 * 1280 + 4) * 3 = 7692. The position must lie inside the picture, as it is not
    // checked.
    const unsigned char* At(int x, int y) const {
        return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
    }
};

Picture ReadPng(const fs::path& path) {
    Picture p;
    int channels = 0;
    // The last argument asks for three channels whatever the file holds, which is what the size
    // computed below counts on.
    unsigned char* data = stbi_load(path.string().c_str(), &p.width, &p.height, &channels, 3);
    // A missing or unreadable file becomes a picture of size 0 by 0, so the callers' size checks
    // fail on it.
    if (data == nullptr) return Picture{};
    p.rgb.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
    stbi_image_free(data);
    return p;
}

// Runs without a window whatever the run asked for: there is no frame to save.
struct WindowlessShot {
    const char* name;
    std::vector<std::string> args;
    std::pair<std::string, std::string> env;
};

void PrintTo(const WindowlessShot& c, std::ostream* os) { *os << c.name; }

class VantageWindowlessShot : public VantageBinary, public ::testing::WithParamInterface<WindowlessShot> {};

TEST_P(VantageWindowlessShot, ReportsThatThereIsNoFrameAndExitsWithOne) {
    const fs::path shot = dir / "shot.png";
    std::vector<std::string> args = {"--data-dir", dataDir.string(), "--seconds", "0.1", "--screenshot", shot.string()};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const RunResult run = Play(args, {GetParam().env});
    // 1 and not 2: the command itself was fine and the run took place, but the picture could not
    // be delivered.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("no frame to save"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_NE(run.out.find("scene loaded: Consent"), std::string::npos) << "the run itself still happens";
}

// The first case has a driver that could draw, so the option alone takes the window away. The
// second gives no option, and the driver is what lacks GL.
INSTANTIATE_TEST_SUITE_P(Runs, VantageWindowlessShot,
                         ::testing::Values(WindowlessShot{"Headless", {"--headless"}, {"SDL_VIDEODRIVER", "offscreen"}},
                                           WindowlessShot{"NoGl", {}, {"SDL_VIDEODRIVER", "dummy"}}));

// Windowed runs on the off-screen GL driver.
class VantageWindow : public VantageBinary {
protected:
    // The silent audio driver is the default, so these tests do not depend on a sound card.
    RunResult PlayWindowed(std::vector<std::string> args, const char* audioDriver = "dummy") {
        args.insert(args.begin(), {"--data-dir", dataDir.string()});
        return Play(args, {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", audioDriver}});
    }
    // Ask this before checking the exit code: a run that fell back to headless has no frame to
    // save and so ends with 1, which would look like a failure instead of a reason to skip.
    static bool RanHeadless(const RunResult& run) { return run.err.find("running headless") != std::string::npos; }
};

// The game opens on the on-foot camera behind the player, standing in a street: sky or haze above,
// the road below, the hero's red jacket near the lower centre seen from behind (his face, on the
// front, hidden).
TEST_F(VantageWindow, GameScreenshotShowsTheCity) {
    const fs::path shot = dir / "game.png";
    const RunResult run = PlayWindowed({"--seconds", "3", "--scene", "Game", "--screenshot", shot.string()});
    if (RanHeadless(run)) GTEST_SKIP() << "no GL context can be made here";
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "scene loaded: Game\n");
    const Picture p = ReadPng(shot);
    // The size of a window when "--window" is not given.
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    std::set<int> colours;
    double top[3] = {0, 0, 0}, bottom[3] = {0, 0, 0};
    int topCount = 0, bottomCount = 0, road = 0, boxCount = 0, body = 0, face = 0;
    // Every fourth pixel in both directions is enough: 320 by 180 samples of the 1280 by 720
    // picture.
    for (int y = 0; y < p.height; y += 4) {
        for (int x = 0; x < p.width; x += 4) {
            const unsigned char* c = p.At(x, y);
            const int r = c[0], g = c[1], b = c[2];
            // Keeps the upper five bits of each channel, so shades that differ only slightly
            // mostly count as one colour.
            colours.insert((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
            // The top quarter is rows 0 to 179 and the lower half starts at row 360. Rows in
            // between belong to neither average, which keeps the horizon out of both.
            if (y < p.height / 4) {
                for (int k = 0; k < 3; ++k) top[k] += c[k];
                ++topCount;
            } else if (y >= p.height / 2) {
                for (int k = 0; k < 3; ++k) bottom[k] += c[k];
                ++bottomCount;
                // Asphalt: dark and grey.
                road += r < 90 && g < 90 && b < 90 && std::max({r, g, b}) - std::min({r, g, b}) < 24;
            }
            // Screen rows count from the top: the box spans 40 % to 80 % of the height, the middle fifth
            // of the width.
            if (x >= p.width * 2 / 5 && x < p.width * 3 / 5 && y >= p.height * 2 / 5 && y < p.height * 4 / 5) {
                // 64 by 72 samples, 4608 in all, so the jacket check at the end needs more than
                // 153 of them.
                ++boxCount;
                // Clearly red: more than two and a half times both green and blue. (150, 50, 50)
                // counts, as 150 is above 125; (150, 60, 60) does not, as the limit is then 150
                // itself.
                body += r > 90 && r > 5 * g / 2 && r > 5 * b / 2;
                // Skin, lit: the face's colour.
                face += r > 170 && g > 125 && g < r - 25 && b > 90 && b < g - 15;
            }
        }
    }
    EXPECT_GT(colours.size(), 40u);
    // Sky or haze above: bluish, and unlike the street below.
    EXPECT_GT(top[2] / topCount, top[0] / topCount + 10.0) << "no sky or haze in the top quarter";
    // The gaps between the two average colours, added up over red, green and blue.
    double difference = 0;
    for (int k = 0; k < 3; ++k) difference += std::abs(top[k] / topCount - bottom[k] / bottomCount);
    EXPECT_GT(difference, 30.0);
    EXPECT_GT(road, bottomCount / 4) << "no street in the lower half";
    // The hero is slimmer than the screen's middle fifth: his jacket fills a good part of it.
    EXPECT_GT(body, boxCount / 30) << "the hero is not near the lower centre";
    // Measured against the jacket, so the limit follows the hero's size on the screen. A few
    // skin-coloured samples are allowed.
    EXPECT_LT(face, body / 3) << "the camera is not behind the hero (" << face << " skin, " << body << " jacket)";
}

TEST_F(VantageWindow, MenuScreenshotAfterTheSplash) {
    StoreConsent("Yes");
    const fs::path shot = dir / "menu.png";
    // Long enough to pass the consent and splash scenes, so the last frame is taken in the menu.
    const RunResult run = PlayWindowed({"--seconds", "25", "--screenshot", shot.string()});
    if (RanHeadless(run)) GTEST_SKIP() << "no GL context can be made here";
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("scene loaded: Menu\n"), std::string::npos) << run.out;
    const Picture p = ReadPng(shot);
    EXPECT_EQ(p.width, 1280);
    EXPECT_EQ(p.height, 720);
}

TEST_F(VantageWindow, WindowSizeCanBeChosen) {
    const fs::path shot = dir / "tall.png";
    // Taller than wide and unlike the default in both numbers, so swapped or ignored sizes would
    // be noticed.
    const RunResult run = PlayWindowed(
        {"--seconds", "0.5", "--scene", "Menu", "--window", "800x900", "--screenshot", shot.string()});
    if (RanHeadless(run)) GTEST_SKIP() << "no GL context can be made here";
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture p = ReadPng(shot);
    EXPECT_EQ(p.width, 800);
    EXPECT_EQ(p.height, 900);
}

// Without a sound card (as here) the audio library's own complaints stay out of the console: one
// line says the game runs without sound, and it goes on.
TEST_F(VantageWindow, MissingSoundDeviceIsOneLine) {
    // Asks for the real ALSA driver in place of the silent one, so that opening a device is really
    // tried.
    const RunResult run = PlayWindowed({"--seconds", "0.5", "--scene", "Menu"}, "alsa");
    if (RanHeadless(run)) GTEST_SKIP() << "no GL context can be made here";
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("ALSA lib"), std::string::npos) << run.err;
    std::istringstream lines(run.err);
    int audioLines = 0;
    for (std::string line; std::getline(lines, line);) audioLines += line.find("audio") != std::string::npos;
    // None is fine too: where a sound device exists there is nothing to report.
    EXPECT_LE(audioLines, 1) << run.err;
}

TEST_F(VantageWindow, UnwritableScreenshotIsAnError) {
    // The parent folder is never created, so the picture has nowhere to go.
    const fs::path shot = dir / "no-such-folder" / "shot.png";
    const RunResult run = PlayWindowed({"--seconds", "0.1", "--scene", "Game", "--screenshot", shot.string()});
    if (RanHeadless(run)) GTEST_SKIP() << "no GL context can be made here";
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_FALSE(fs::exists(shot));
}

TEST_F(VantageWindow, TerminationSignalClosesTheWindowInOrderAndKeepsTheLastFrame) {
    StoreConsent("Yes");
    const fs::path shot = dir / "last.png";
    const pid_t pid = Start({"--data-dir", dataDir.string(), "--dev-keys", "--screenshot", shot.string()},
                            {{"SDL_VIDEODRIVER", "offscreen"}});
    ASSERT_GT(pid, 0);
    bool running = false;
    for (int i = 0; i < 600 && !running; ++i) {
        running = ReadFile(dir / "out.txt").find("scene loaded: Consent") != std::string::npos;
        if (!running) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A few frames drawn before the signal.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::kill(pid, SIGTERM);
    const RunResult run = Wait(pid);
    ASSERT_TRUE(running) << run.err;
    // Comes after Wait, so a skipped test leaves no game running behind it.
    if (RanHeadless(run)) GTEST_SKIP() << "no GL context can be made here";
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("stopped by signal"), std::string::npos) << run.err;
    // The width is 0 when the file is missing or broken, so this one check covers both that the
    // frame was saved and that it can be read.
    EXPECT_EQ(ReadPng(shot).width, 1280);
    engine::PlayerPrefs::Open((dataDir / "prefs.sqlite3").string());
    EXPECT_EQ(engine::PlayerPrefs::GetString("PPAccepted", "No"), "Yes");
    engine::PlayerPrefs::Close();
}

}  // namespace
