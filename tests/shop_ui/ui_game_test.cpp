// The in-game interface's pause: its notice comes first, and a resume brings back the time scale and
// the game sound from before, also after a second pause.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "framework/sound/sound_manager.h"
#include "shop_ui/ui_game.h"
#include "support/headless_world.h"

namespace vc {
namespace {

class InterfacePause : public HeadlessWorld {
protected:
    void TearDown() override {
        GameplayUtils::ResumeGame(false);
        Time::SetTimeScale(1.0f);
        HeadlessWorld::TearDown();
    }
};

TEST_F(InterfacePause, ResumeRestoresTheTimeScaleFromBeforeThePause) {
    UIGame* ui = GameObject::Create("UI")->AddComponent<UIGame>();
    Time::SetTimeScale(0.5f);
    float scaleAtNotice = -1.0f;
    const int id = UIGame::OnPausePanelOpen.Add([&] { scaleAtNotice = Time::timeScale(); });

    ui->Pause();
    EXPECT_EQ(scaleAtNotice, 0.5f) << "the notice comes before the game stops";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(SoundManager::instance().GameSoundMuted());

    ui->Pause();
    ui->Resume();
    EXPECT_EQ(Time::timeScale(), 0.5f) << "a pause while paused keeps the earlier scale";
    EXPECT_FALSE(SoundManager::instance().GameSoundMuted());
    UIGame::OnPausePanelOpen.Remove(id);
}

}  // namespace
}  // namespace vc
