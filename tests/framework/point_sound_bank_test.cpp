// The game's sound bank and its point-sound player: every sound kind is configured with a clip, world
// sounds come from the positional template, and an unknown clip name is reported.
#include <gtest/gtest.h>

#include <array>
#include <span>

#include "content/sound_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/prelude.h"
#include "framework/sound/point_sound_manager.h"
#include "framework/pool/pool_manager.h"
#include "framework/sound/sound_manager.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Walks the clip table and then the sound kinds through the real pool and player. A played sound
// is observed through the pool's list of objects in use, so each pass gives its source back before
// the next kind plays.
class SoundBank : public HeadlessWorld {};

TEST_F(SoundBank, EveryNameHoldsAClipAndUnknownNamesAreReported) {
    for (std::string_view name : SoundClips::Names()) {
        AudioClipPtr clip = SoundClips::Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.0f) << name;
    }
    LogCapture log;
    EXPECT_EQ(SoundClips::Get("Kazoo"), nullptr);
    EXPECT_EQ(log.Count("no clip named \"Kazoo\""), 1);
}

TEST_F(SoundBank, EveryKindPlaysFromTheBuiltPlayer) {
    // The settings outlive a test, so a mute left on by an earlier one is cleared first.
    SoundManager::instance().SetGameSoundMuted(false);
    auto* pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GameObject* host = SoundClips::BuildPointSoundManager();
    auto* manager = host->GetComponent<PointSoundManager>();
    ASSERT_EQ(PointSoundManager::Instance(), manager);
    LogCapture log;
    // Relies on the kinds being numbered without gaps from 0, with Fail as the last.
    for (int kind = 0; kind <= static_cast<int>(TypeOfSound::Fail); ++kind) {
        const auto type = static_cast<TypeOfSound>(kind);
        manager->PlaySoundAtPoint({10, 0, 0}, type);
        // One slot caps the answer at 1; the return that ends each pass keeps that slot for the
        // current kind.
        std::array<AudioSource*, 1> taken{};
        ASSERT_EQ(pool->GetItemInUse<AudioSource>(std::span<AudioSource*>(taken)), 1) << kind;
        EXPECT_TRUE(taken[0]->isPlaying()) << kind;
        // Blend 0 plays flat, without regard to distance, and 1 is fully positional.
        const bool rewardOrFailure =
            type == TypeOfSound::GetAchievment || type == TypeOfSound::GetCollectionItem || type == TypeOfSound::Fail;
        EXPECT_EQ(taken[0]->spatialBlend, rewardOrFailure ? 0.0f : 1.0f) << kind;
        pool->ReturnToPool(taken[0]->gameObject());
    }
    EXPECT_EQ(log.Count("Wrong"), 0);
}

}  // namespace
}  // namespace vc
