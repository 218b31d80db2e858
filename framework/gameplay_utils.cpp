#include "framework/gameplay_utils.h"

#include <cstdint>
#include <string>

#include "engine/core/application.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prelude.h"
#include "engine/render/bitmap.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/storage/player_prefs.h"
#include "framework/save/progress_holder.h"
#include "framework/sound/sound_manager.h"

namespace vc {

namespace {
constexpr float kAdCountdownAfterPause = 60.0f;

void RestartAdCountdown() {
    GameplayUtils::OnAdBreakCountdownRestart.Invoke(kAdCountdownAfterPause);
}
}  // namespace

bool GameplayUtils::OnPause() { return Time::timeScale() == 0.0f; }

void GameplayUtils::PauseGame() {
    if (Time::timeScale() > 0.0f) _currentTimeScale = Time::timeScale();
    Time::SetTimeScale(0.0f);
    SoundManager::instance().SetGameSoundMuted(true);
    // Without the progress holder there is no money to mirror: writing its 0 would wipe the save.
    if (const ProgressHolder* progress = ProgressHolder::Current())
        PlayerPrefs::SetInt(ProgressHolder::MoneyMirrorKey, progress->GetInfoValue(PlayerInfoType::Money));
    RestartAdCountdown();
}

void GameplayUtils::ResumeGame() {
    ResumeGame(false);
    RestartAdCountdown();
}

void GameplayUtils::ResumeGame(bool ShowBanner) {
    (void)ShowBanner;
    SoundManager::instance().SetGameSoundMuted(false);
    Time::SetTimeScale(_currentTimeScale);
}

void GameplayUtils::PerformScreenshot(int superSize) {
    if (superSize < 2) superSize = 1;
    Renderer* renderer = Renderer::Current();
    // 64-bit, so an absurd size factor cannot overflow the name.
    const std::int64_t width = std::int64_t{superSize} * renderer->width();
    const std::int64_t height = std::int64_t{superSize} * renderer->height();
    // A 24-hour clock: with 12-hour hours and no AM/PM mark, 01:00 and 13:00 shots took one name.
    const std::string path = Application::persistentDataPath() + "/screen-" + std::to_string(width) + "x" +
                             std::to_string(height) + "-" + DateTime::Now().Format("yyMMdd-HHmmss") + ".png";
    Bitmap picture;
    if (!renderer->GrabFrame(superSize, picture)) {
        Log::Error("Screenshot failed: there is no picture to take (" + path + " not written)");
        return;
    }
    if (!WritePng(path, picture)) return;  // the writer has logged why
    Log::Info("Screenshot saved to location: " + path);
}

}  // namespace vc
