// Point sounds: configurations picked by kind or name, pooled sound sources returned after their
// clip, the game-sound volume (pause) reaching new sounds, and the failure lines.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <span>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/log.h"
#include "engine/prelude.h"
#include "framework/sound/play_sound_on_animation.h"
#include "framework/sound/point_sound_manager.h"
#include "framework/pool/pool_manager.h"
#include "framework/sound/sound_manager.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Plays sounds through a PointSoundManager wired by hand to two templates and three
// configurations, and checks the result on the sources that the pool lists as in use. A play
// appends a source to that list, and the end of the clip or a return by hand removes it. Volumes
// are products: the sound setting 0.8 times the manager's 0.5 gives currentVolume 0.4, which is
// then scaled by the configuration's or the caller's factor. PlaySound is the exception and uses
// the volume it is given.
class PointSounds : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // SoundManager lives for the whole process: start every test from plain settings.
        SoundManager& sound = SoundManager::instance();
        sound.SetSoundMuted(false);
        sound.SetGameSoundMuted(false);
        sound.SetMusicMuted(false);
        sound.SetSoundValue(0.8f);
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        plain = MakeTemplate("PointSound");
        spatial = MakeTemplate("PointSound3D");
        spatial->GetComponent<AudioSource>()->spatialBlend = 1.0f;
        GameObject* host = GameObject::Create("PointSoundManager");
        host->SetActive(false);  // configure before Awake, as scene data would be
        manager = host->AddComponent<PointSoundManager>();
        manager->pointSound = plain;
        manager->SamplePointSound3D = spatial;
        manager->Volume = 0.5f;
        // The fields are name, template, clip, volume factor and kind. A null template means the
        // default pointSound, and the entry with a null clip serves the missing-clip cases.
        manager->AudioClips = {
            {"boom", nullptr, boom, 1.0f, TypeOfSound::Explosion},
            {"horn", nullptr, horn, 0.4f, TypeOfSound::Klaxon},
            {"silent", nullptr, nullptr, 1.0f, TypeOfSound::Fail},
        };
        host->SetActive(true);
    }

    static GameObject* MakeTemplate(const std::string& name) {
        GameObject* t = GameObject::CreateTemplate(name);
        t->AddComponent<AudioSource>();
        return t;
    }
    // The sources in use, in the order they were taken.
    std::vector<AudioSource*> InUse() {
        // Lists at most 32 sources; the tests here keep far fewer in use at once.
        std::array<AudioSource*, 32> out{};
        const int n = pool->GetItemInUse<AudioSource>(std::span<AudioSource*>(out));
        return {out.begin(), out.begin() + n};
    }

    PoolManager* pool = nullptr;
    PointSoundManager* manager = nullptr;
    GameObject* plain = nullptr;
    GameObject* spatial = nullptr;
    // The 0.5 s length matters: the timing checks step to just before and just after it.
    AudioClipPtr boom = ClipSynth::Explosion("Boom", 0.5f);
    AudioClipPtr horn = ClipSynth::TwoTone("Horn", 400.0f, 500.0f, 0.3f);
};

TEST_F(PointSounds, ASoundPlaysAtItsPointAndItsSourceGoesBackAfterTheClip) {
    EXPECT_EQ(PointSoundManager::Instance(), manager);
    EXPECT_FLOAT_EQ(manager->currentVolume, 0.4f);  // 0.8 x 0.5
    manager->PlaySoundAtPoint({3, 0, 4}, TypeOfSound::Explosion);
    auto used = InUse();
    ASSERT_EQ(used.size(), 1u);
    AudioSource* s = used[0];
    EXPECT_EQ(s->clip, boom);
    EXPECT_FLOAT_EQ(s->volume, 0.4f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->transform().position(), Vector3(3, 0, 4));
    EXPECT_EQ(pool->PrefabOf(s->gameObject()), plain);
    // 0.45 s is still inside the 0.5 s clip, and the further 0.1 s ends at 0.55 s, just past it.
    StepSeconds(0.45f);
    EXPECT_EQ(InUse().size(), 1u);
    StepSeconds(0.1f);
    EXPECT_TRUE(InUse().empty());
    EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_FALSE(s->isPlaying());
    // The next sound reuses the returned source.
    manager->PlaySoundAtPoint({0, 0, 0}, "horn");
    ASSERT_EQ(InUse().size(), 1u);
    EXPECT_EQ(InUse()[0], s);
    // The horn's own factor 0.4 scales currentVolume 0.4, giving 0.16.
    EXPECT_FLOAT_EQ(s->volume, 0.4f * 0.4f);
}

TEST_F(PointSounds, EachFormPicksItsTemplateAndVolume) {
    GameObject* special = MakeTemplate("SirenSource");
    struct Case {
        const char* name;
        std::function<void()> play;
        GameObject* expectedTemplate;
        float expectedVolume;
    };
    // With currentVolume at 0.4, a caller's 0.5 gives 0.2 and the forms without a volume give 0.4.
    // The last case goes straight to PlaySound, so its 0.9 arrives unscaled.
    const Case cases[] = {
        {"clip and volume", [&] { manager->PlaySoundAtPoint({}, horn, 0.5f); }, plain, 0.2f},
        {"custom template", [&] { manager->PlayCustomClipAtPoint({}, horn, special); }, special, 0.4f},
        {"custom without template", [&] { manager->PlayCustomClipAtPoint({}, horn, nullptr); }, plain, 0.4f},
        {"positional", [&] { manager->Play3DSoundOnPoint({}, horn); }, spatial, 0.4f},
        {"common step", [&] { manager->PlaySound(horn, {}, 0.9f, special); }, special, 0.9f},
    };
    for (const Case& c : cases) {
        c.play();
        auto used = InUse();
        ASSERT_EQ(used.size(), 1u) << c.name;
        EXPECT_EQ(pool->PrefabOf(used[0]->gameObject()), c.expectedTemplate) << c.name;
        EXPECT_FLOAT_EQ(used[0]->volume, c.expectedVolume) << c.name;
        // Given back by hand, so the next case again finds exactly one source in use.
        pool->ReturnToPool(used[0]->gameObject());
    }
    // A configured template that is gone falls back to the default one.
    manager->AudioClips.push_back({"siren", special, horn, 1.0f, TypeOfSound::Mech});
    manager->PlaySoundAtPoint({}, "siren");
    EXPECT_EQ(pool->PrefabOf(InUse()[0]->gameObject()), special);
    pool->ReturnToPool(InUse()[0]->gameObject());
    // Destroyed at once, so the siren configuration already refers to a dead template when its
    // name is played again.
    Object::DestroyImmediate(special);
    manager->PlaySoundAtPoint({}, "siren");
    EXPECT_EQ(pool->PrefabOf(InUse()[0]->gameObject()), plain);
}

TEST_F(PointSounds, UnknownKindsNamesAndMissingClipsPlayNothing) {
    struct Case {
        const char* name;
        std::function<void()> play;
        const char* error;  // null: silently nothing
    };
    // The two lookups differ on a missing clip. The entry "silent" is an error when asked for by
    // name, but its kind Fail is found and then plays nothing without a word.
    const Case cases[] = {
        {"kind nobody has", [&] { manager->PlaySoundAtPoint({}, TypeOfSound::RopeShoot); }, "Wrong type"},
        {"unknown name", [&] { manager->PlaySoundAtPoint({}, "nope"); }, "Wrong sound name"},
        {"name without clip", [&] { manager->PlaySoundAtPoint({}, "silent"); }, "Wrong sound name"},
        {"kind whose clip is missing", [&] { manager->PlaySoundAtPoint({}, TypeOfSound::Fail); }, nullptr},
        {"no clip given", [&] { manager->PlaySoundAtPoint({}, AudioClipPtr(), 1.0f); }, nullptr},
        {"no clip, positional", [&] { manager->Play3DSoundOnPoint({}, nullptr); }, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the count covers this one play.
        LogCapture log;
        c.play();
        EXPECT_TRUE(InUse().empty()) << c.name;
        if (c.error != nullptr) EXPECT_EQ(log.Count(c.error), 1) << c.name;
        else EXPECT_EQ(log.Count("Wrong"), 0) << c.name;
    }
}

TEST_F(PointSounds, MissingPoolOrSourceIsReportedAndTheGameGoesOn) {
    GameObject* mute = GameObject::CreateTemplate("NoSource");
    {
        LogCapture log;
        // The template has nothing to play with, so the clone taken from the pool must not stay in
        // use.
        manager->PlaySound(horn, {}, 1.0f, mute);
        EXPECT_EQ(log.Count("has no AudioSource"), 1);
        EXPECT_TRUE(InUse().empty());  // handed straight back
    }
    Object::DestroyImmediate(pool->gameObject());
    LogCapture log;
    // PoolManager::Instance() throws this text when there is no pool. The play has to turn it into
    // a log line, as an escaping exception would fail the test.
    manager->PlaySoundAtPoint({}, TypeOfSound::Explosion);
    EXPECT_EQ(log.Count("PoolManager is not initialized"), 1);
}

TEST_F(PointSounds, TwoConfigurationsOfAKindShareThePlays) {
    AudioClipPtr other = ClipSynth::Explosion("Boom2", 0.5f, 9);
    manager->AudioClips.push_back({"boom2", nullptr, other, 1.0f, TypeOfSound::Explosion});
    int first = 0, second = 0;
    // With an even choice each clip expects 200 of 400 plays with a standard deviation of 10, so
    // the bound of 150 lies five deviations away and chance hardly ever breaks it.
    for (int i = 0; i < 400; ++i) {
        manager->PlaySoundAtPoint({}, TypeOfSound::Explosion);
        AudioSource* s = InUse().at(0);
        (s->clip == boom ? first : second)++;
        // Without this the list would grow and at(0) would keep showing the first play.
        pool->ReturnToPool(s->gameObject());
    }
    EXPECT_EQ(first + second, 400);
    EXPECT_GT(first, 150);
    EXPECT_GT(second, 150);
}

TEST_F(PointSounds, TheLastConfigurationOfANameWins) {
    AudioClipPtr later = ClipSynth::Beep("Later", 600.0f, 0.2f);
    // SetUp already configured a "horn", so the name now has two entries and the one added last
    // must be heard.
    manager->AudioClips.push_back({"horn", nullptr, later, 1.0f, TypeOfSound::Klaxon});
    manager->PlaySoundAtPoint({}, "horn");
    EXPECT_EQ(InUse().at(0)->clip, later);
}

TEST_F(PointSounds, PausingSilencesNewSoundsButNotPlayingOnes) {
    manager->PlaySoundAtPoint({}, TypeOfSound::Explosion);
    AudioSource* playing = InUse().at(0);
    SoundManager::instance().SetGameSoundMuted(true);
    // The mute reaches the manager at once, with no step in between.
    EXPECT_FLOAT_EQ(manager->currentVolume, 0.0f);
    // A source keeps the volume it was given when it started; later changes to currentVolume do
    // not touch it.
    EXPECT_FLOAT_EQ(playing->volume, 0.4f);
    manager->PlaySoundAtPoint({}, TypeOfSound::Klaxon);
    // The explosion is still in use and was taken first, so the new sound is at index 1.
    EXPECT_FLOAT_EQ(InUse().at(1)->volume, 0.0f);
    // A manager made while paused starts silent as well.
    GameObject* late = GameObject::Create("Late");
    auto* second = late->AddComponent<PointSoundManager>();
    EXPECT_FLOAT_EQ(second->currentVolume, 0.0f);
    EXPECT_EQ(PointSoundManager::Instance(), manager);  // the first one stays the instance
    SoundManager::instance().SetGameSoundMuted(false);
    EXPECT_FLOAT_EQ(manager->currentVolume, 0.4f);
    // Volume was not set on this manager, and 0.8 shows that its default factor is 1.
    EXPECT_FLOAT_EQ(second->currentVolume, 0.8f);
}

TEST_F(PointSounds, AGoneManagerIsNeverCalledAndIsReportedMissing) {
    Object::Destroy(manager->gameObject());
    Step();
    SoundManager::instance().SetSoundValue(0.3f);  // its old listener must do nothing
    LogCapture log;
    // A missing manager gives null and a log line here, unlike PoolManager::Instance(), which
    // throws.
    EXPECT_EQ(PointSoundManager::Instance(), nullptr);
    EXPECT_EQ(log.Count("PointSoundManager is no initialized"), 1);
}

TEST_F(PointSounds, AStateHookPlaysItsSoundWhenTheStateIsEntered) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle");
    const int land = controller->AddState("Land");
    // The hook belongs to the Land state alone, so the step spent before Land must stay silent.
    controller->AddBehaviour<PlaySoundOnAnimation>(land)->sound = horn;
    GameObject* body = GameObject::Create("Body");
    body->transform().SetPosition({5, 1, 2});
    auto* animator = body->AddComponent<Animator>();
    animator->SetController(controller);
    Step();
    EXPECT_TRUE(InUse().empty());
    animator->Play("Land");
    Step();
    auto used = InUse();
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0]->clip, horn);
    // The hook adds no factor of its own, so this is plain currentVolume.
    EXPECT_FLOAT_EQ(used[0]->volume, 0.4f);
    // The sound starts where the animated object stands, not at the origin.
    EXPECT_EQ(used[0]->transform().position(), Vector3(5, 1, 2));
}

}  // namespace
}  // namespace vc
