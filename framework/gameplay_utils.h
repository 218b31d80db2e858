#pragma once
// GameplayUtils: pausing and resuming the game (time scale, game sound, the money mirror and the
// forced-ad countdown) and screenshots into the data folder.
#include "engine/core/event.h"

namespace vc {

class GameplayUtils {
public:
    // Raised when the in-game pause panel opens, before the game pauses. The in-game interface raises
    // it (as UIGame::OnPausePanelOpen); the parts below the interface that save on it subscribe here.
    static inline engine::Event<> OnPausePanelOpen;
    // Raised by a pause and by the plain resume with the seconds until the next forced ad break; the
    // ad-break countdown of the run follows it.
    static inline engine::Event<float> OnAdBreakCountdownRestart;

    // True while the time scale is 0.
    static bool OnPause();
    // Remembers the running time scale (a pause while paused keeps the earlier one), stops time,
    // mutes game sound, writes the money mirror and restarts the forced-ad countdown.
    static void PauseGame();
    // Unmutes game sound, restores the remembered time scale and restarts the forced-ad countdown.
    static void ResumeGame();
    // The same, leaving the forced-ad countdown alone (the flag changes nothing else).
    static void ResumeGame(bool ShowBanner);

    static void PerformScreenshot() { PerformScreenshot(0); }
    // Captures the screen at superSize times its size (at least 1) to
    // <data folder>/screen-<w>x<h>-<yyMMdd-HHmmss>.png.
    static void PerformScreenshot(int superSize);

private:
    static inline float _currentTimeScale = 1.0f;
};

}  // namespace vc
