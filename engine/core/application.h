#pragma once
// The application: quit requests, opening links, the data folder, and the few device settings the
// game changes (frame rate, vertical sync, screen sleep).
#include <string>
#include <string_view>

namespace engine {

class Application {
public:
    // Asks the frame loop to end after this frame.
    static void Quit();
    static bool quitRequested();
    // Recorded (for tests); a windowed run also hands http(s) links to the system browser
    // (xdg-open, the address as its one argument, no shell). Other schemes are refused and logged.
    static void OpenURL(std::string_view url);
    static const std::string& lastOpenedURL();
    static std::string persistentDataPath();
    static bool isHeadless();

    // -1 = the platform default.
    static inline int targetFrameRate = -1;
};

class QualitySettings {
public:
    static inline int vSyncCount = 1;
};

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static inline int sleepTimeout = SleepTimeout::SystemSetting;
};

}  // namespace engine
