#include "host/presentation/audio/audio_manager.h"
#include "base/files.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_assets.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/sound_files.h"
#include "engine/content/instantiate.h"
#include "engine/device/platform.h"
#include "engine/scene/scene_object.h"
#include "host/core/component_types.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/data_utils.h"
#include "host/foundation/resource_manager.h"
#include "support/host_fixture.h"

#include <gtest/gtest.h>

using host::AudioManager;

namespace {

constexpr std::string_view controllerTemplate = R"({"name": "AudioManager",
    "components": [{"type": "AudioManager"}], "children": [{"name": "MusicPlayer"}, {"name": "SoundPlayer"}]})";

struct Audio : testing_support::HostFixture {
    engine::AudioDevice device{runtime, {.output = engine::AudioOutput::None}};
    engine::SceneObject* controller = nullptr;

    void SetUp() override {
        HostFixture::SetUp();
        host::RegisterComponentTypes();
        engine::RegisterAudioAssets();
        // Two music tracks of 2 s, two sounds of 0.3 s; "tap2" lies among the music, as some sounds do.
        WriteClip("Music/theme", 2.0f);
        WriteClip("Music/bonus", 2.0f);
        WriteClip("Music/tap2", 0.3f);
        WriteClip("Sound/tap", 0.3f);
        std::filesystem::create_directories(folder / "Builtin/Resources/Controllers");
        base::WriteFileAtomically(folder / "Builtin/Resources/Controllers/AudioManager.prefab",
                                  controllerTemplate);
        auto* prefab = host::ResourceManager::GetResource<engine::SceneObject>("Controllers/AudioManager");
        controller = &engine::Instantiate(*prefab);
    }

    void WriteClip(const std::string& path, float seconds) {
        const auto file = folder / ("Builtin/Resources/Audios/" + path + ".wav");
        std::filesystem::create_directories(file.parent_path());
        base::WriteFileAtomically(
            file, testing_support::EncodeSound(testing_support::SoundFile::Wav,
                                               testing_support::Tone(440, seconds, 8000), 8000));
    }
    void Frame(double seconds) {
        clock.Advance(seconds);
        runtime.Step();
    }
    static host::MusicPlayer& Music() { return *AudioManager::MPlayer; }
    static host::SoundPlayer& Sound() { return *AudioManager::SPlayer; }
    static host::OVAudioSource& Permanent() { return *Sound()._permanentSource; }
    static float MusicTime() { return Music().GetAudioSource()->Time(); }
};

// Guards the controller's shape: players on the template's two children, the reusable source,
// and an object that outlives scene loads.
TEST_F(Audio, PutsThePlayersOnTheTemplatesChildren) {
    ASSERT_TRUE(AudioManager::MPlayer && AudioManager::SPlayer);
    EXPECT_EQ(&Music().Owner(), &controller->GetTransform().GetChild(0).Owner());
    EXPECT_EQ(&Sound().Owner(), &controller->GetTransform().GetChild(1).Owner());
    EXPECT_EQ(Permanent().Owner().Name(), "PermanentSource");
    EXPECT_TRUE(Permanent()._isPoolObj);
    EXPECT_EQ(controller->GetScene(), &runtime.KeptScene());
}

// Guards the resume point of the stack: a pop replays the interrupted track where it stopped, or
// from the start with the reset flag; one entry is never popped; PlayMusic leaves the stack alone.
TEST_F(Audio, ResumesAnInterruptedTrackFromTheMusicStack) {
    AudioManager::PopStackMusic();
    AudioManager::PlayMusic("theme", 0.7f);
    ASSERT_EQ(AudioManager::musicInfoStack.size(), 1u);
    EXPECT_FLOAT_EQ(AudioManager::musicInfoStack[0].Volume, 0.7f);
    Frame(0.5);
    AudioManager::PopStackMusic();  // one entry: nothing
    EXPECT_NEAR(MusicTime(), 0.5f, 1e-3f);

    AudioManager::PlayStackMusic("bonus");
    EXPECT_EQ(Music().MusicName, "bonus");
    ASSERT_EQ(AudioManager::musicInfoStack.size(), 2u);
    EXPECT_NEAR(AudioManager::musicInfoStack[1].Time, 0.5f, 1e-3f);
    Frame(0.25);
    AudioManager::PopStackMusic();
    EXPECT_EQ(Music().MusicName, "theme");
    EXPECT_NEAR(MusicTime(), 0.5f, 1e-3f);
    EXPECT_TRUE(Music().GetAudioSource()->Loop());

    AudioManager::PlayStackMusic("bonus");
    AudioManager::PopStackMusic(true);
    EXPECT_EQ(MusicTime(), 0);
    AudioManager::PlayMusic("bonus");
    EXPECT_EQ(Music().MusicName, "bonus");
    EXPECT_EQ(AudioManager::musicInfoStack.size(), 1u);
    EXPECT_EQ(AudioManager::musicInfoStack[0].Name, "theme");

    Frame(0.01);  // the replaced tracks' objects are gone, the current one stays
    EXPECT_EQ(Music().GetTransform().ChildCount(), 1);
}

// Guards the cooldown and the choice of source: a name is dropped within 50 ms of its last play
// (exactly 50 ms later it plays); another name goes to a throw-away source while the permanent
// one is busy, and that source goes when its clip has run out in game time.
TEST_F(Audio, KeepsACooldownPerNameAndSpillsToThrowAwaySources) {
    AudioManager::PlaySound("tap");
    EXPECT_TRUE(Permanent().isPlayIng());
    clock.Advance(0.049);
    AudioManager::PlaySound("tap");
    AudioManager::PlaySound("tap2");
    ASSERT_EQ(Sound().SoundList.size(), 1u);  // tap2 only: tap was in its cooldown
    EXPECT_EQ(Sound().SoundList[0]->ResourceName, "tap2");
    clock.Advance(0.001);
    AudioManager::PlaySound("tap");
    EXPECT_EQ(Sound().SoundList.size(), 2u);

    runtime.SetTimeScale(0.5f);
    Frame(0.4);  // 0.2 s of game time: every clip still has time to run
    EXPECT_EQ(Sound().SoundList.size(), 2u);
    Frame(0.4);
    Frame(0.01);
    EXPECT_TRUE(Sound().SoundList.empty());
    EXPECT_EQ(Sound().GetTransform().ChildCount(), 1);  // only the permanent source is left
    EXPECT_FALSE(Permanent().isPlayIng());
}

// Guards the settled release of stopped loops, and Clear: a busy looping permanent source sends
// later sounds to throw-away ones; a stopped looping throw-away sound leaves no object; after
// Clear every sound is a throw-away one.
TEST_F(Audio, ReleasesStoppedLoopsAndForgetsThePermanentSourceOnClear) {
    AudioManager::PlaySound("tap", 1, true);
    Frame(1);
    EXPECT_TRUE(Permanent().isPlayIng());
    AudioManager::PlaySound("tap2", 1, true);
    ASSERT_EQ(Sound().SoundList.size(), 1u);
    const engine::Handle<engine::SceneObject> loop(&Sound().SoundList[0]->Owner());
    AudioManager::StopAllSound();
    Frame(0.01);
    Frame(0.01);
    EXPECT_FALSE(loop);
    EXPECT_FALSE(Permanent().isPlayIng());

    AudioManager::Clear();
    Frame(0.01);
    EXPECT_FALSE(Sound()._permanentSource);
    clock.Advance(1);
    AudioManager::PlaySound("tap");
    EXPECT_EQ(Sound().SoundList.size(), 1u);
}

// Guards the players' settings: with the preferences off, music and sounds still play, muted;
// volumes multiply by the master volume and are clamped.
TEST_F(Audio, MutesByPreferenceAndScalesByTheMasterVolume) {
    host::DataUtils::SetSaveBool("musicSettingState", false);
    host::DataUtils::SetSaveBool("soundSettingState", false);
    AudioManager::PlayMusic("theme");
    AudioManager::PlaySound("tap");
    EXPECT_TRUE(Music().GetAudioSource()->IsPlaying());
    EXPECT_TRUE(Music().GetAudioSource()->Mute());
    EXPECT_TRUE(Permanent().isPlayIng());
    EXPECT_TRUE(Permanent().audioSource()->Mute());

    AudioManager::SetMusicMute(false);
    EXPECT_FALSE(Music().GetAudioSource()->Mute());
    AudioManager::Instance()->SetVolume(0.5f);
    AudioManager::SetMusicVolume(3);
    AudioManager::SetSoundVolume(0.4f);
    EXPECT_FLOAT_EQ(Music().GetAudioSource()->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(Permanent().audioSource()->Volume(), 0.2f);

    AudioManager::PauseMusic();
    Frame(1);
    EXPECT_TRUE(Music().GetAudioSource()->IsPaused());
    AudioManager::ResumeMusic();
    EXPECT_TRUE(Music().GetAudioSource()->IsPlaying());
}

// Guards the quiet failures and the controller's end: unknown names and empty names play nothing,
// and after the controller goes every operation does nothing.
TEST_F(Audio, DoesNothingWithoutAClipOrAController) {
    AudioManager::PlayMusic("missing");
    EXPECT_FALSE(Music().GetAudioSource());
    AudioManager::PlaySound("");
    AudioManager::PlaySound("missing");
    EXPECT_FALSE(Permanent().isPlayIng());
    EXPECT_EQ(AudioManager::GetExtraClip("theme"), nullptr);  // no asset manager

    AudioManager::PlayMusic("theme");
    runtime.DestroyNow(controller);
    EXPECT_FALSE(AudioManager::MPlayer);
    EXPECT_TRUE(AudioManager::musicInfoStack.empty());
    AudioManager::PlayMusic("theme");
    AudioManager::PlaySound("tap");
    AudioManager::PopStackMusic();
    EXPECT_TRUE(AudioManager::musicInfoStack.empty());
}

}  // namespace
