// The time-quest music silences the car radio while it plays and gives it back when it ends, but only
// to a player still sitting in a vehicle with a radio.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/prelude.h"
#include "framework/sound/background_music.h"
#include "framework/sound/radio_manager.h"
#include "support/headless_world.h"

namespace vc {
namespace {

class BackgroundMusicTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        radio = GameObject::Create("RadioManager")->AddComponent<RadioManager>();
        GameObject* object = GameObject::Create("BackgroundMusic");
        object->AddComponent<AudioSource>();
        music = object->AddComponent<BackgroundMusic>();
    }
    void TearDown() override {
        BackgroundMusic::BlockRadio = false;
        BackgroundMusic::RadioWanted = false;
        HeadlessWorld::TearDown();
    }
    RadioManager* radio = nullptr;
    BackgroundMusic* music = nullptr;
};

TEST_F(BackgroundMusicTest, TheRadioComesBackAfterTheTimeQuestOnlyForAPlayerStillInARadioCar) {
    struct Case {
        bool inRadioCar;
        bool radioAfter;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        BackgroundMusic::RadioWanted = c.inRadioCar;
        if (c.inRadioCar) radio->EnableRadio();
        music->PlayTimeQuestClip();
        EXPECT_FALSE(radio->RadioEnabled());
        EXPECT_TRUE(BackgroundMusic::BlockRadio);
        music->StopTimeQuestClip();
        EXPECT_FALSE(BackgroundMusic::BlockRadio);
        EXPECT_EQ(radio->RadioEnabled(), c.radioAfter) << "in a radio car: " << c.inRadioCar;
        radio->DisableRadio();
    }
}

}  // namespace
}  // namespace vc
