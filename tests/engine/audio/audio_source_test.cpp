#include "engine/audio/audio_source.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/scene/scene_object.h"
#include "sound_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;
using testing_support::Loudness;

namespace {

struct Sound : ::testing::Test {
    ManualClock clock;
    Runtime runtime{clock};
    std::unique_ptr<AudioDevice> device;

    void Open(AudioOutput output, std::int32_t voices = 8) {
        device.reset();
        device =
            std::make_unique<AudioDevice>(runtime, AudioDeviceOptions{.output = output, .voices = voices});
    }
    AudioClip& Tone(float seconds) {
        return *ObjectTable::Create<AudioClip>("tone", testing_support::Tone(440, seconds, 44100), 1, 44100);
    }
    AudioSource& Source(AudioClip& clip, const char* name = "sound") {
        auto& source = SceneObject::Create(name)->AddComponent<AudioSource>();
        source.SetClip(&clip);
        return source;
    }
    void Frame(double seconds) {
        clock.Advance(seconds);
        runtime.Step();
    }
    /// What the loopback device mixes over the next 50 ms.
    std::vector<float> Listen() { return device->Render(device->RenderRate() / 20); }
};

// Guards the headless promise: with no sound device a source's state and time still follow the
// clock, so the game's music stack and sound ends behave as they would with sound.
TEST_F(Sound, PlaysByTheClockWithoutADevice) {
    Open(AudioOutput::None);
    auto& clip = Tone(1.0f);
    auto& source = Source(clip);
    source.Play();
    Frame(0.4);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(source.HasVoice());
    EXPECT_NEAR(source.Time(), 0.4f, 1e-4f);

    source.Pause();
    Frame(5);
    EXPECT_TRUE(source.IsPaused());
    EXPECT_NEAR(source.Time(), 0.4f, 1e-4f);
    source.UnPause();
    source.SetPitch(2);
    Frame(0.2);
    EXPECT_NEAR(source.Time(), 0.8f, 1e-4f);
    Frame(0.2);
    EXPECT_FALSE(source.IsPlaying());  // a second in: the clip has ended by itself
    EXPECT_EQ(source.Time(), 0);

    source.SetPitch(1);
    source.SetLoop(true);
    source.SetTime(0.9f);
    source.Play();
    Frame(0.3);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.2f, 1e-4f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0);
}

// Guards the mix itself: a playing source is heard, a muted or stopped one is silent, and the
// device's voice goes back when the sound ends.
TEST_F(Sound, LoopbackHearsASoundAndSilenceWhenMuted) {
    Open(AudioOutput::Loopback);
    auto& source = Source(Tone(0.5f));
    EXPECT_LT(Loudness(Listen()), 1e-4f);
    source.Play();
    EXPECT_TRUE(source.HasVoice());
    EXPECT_GT(Loudness(Listen()), 0.05f);
    source.SetMute(true);
    Listen();  // OpenAL eases gain changes over a few milliseconds
    EXPECT_LT(Loudness(Listen()), 1e-3f);
    EXPECT_TRUE(source.IsPlaying());
    source.SetMute(false);
    Listen();
    EXPECT_GT(Loudness(Listen()), 0.05f);

    Frame(0.6);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(device->VoicesInUse(), 0);
    EXPECT_LT(Loudness(Listen()), 1e-3f);
}

// Guards the music stack's resume point on a real device: the mix starts at the time set before
// Play, not at the clip's start. The clip is half a second of silence, then a tone.
TEST_F(Sound, LoopbackStartsAtTheTimeSetBeforePlay) {
    Open(AudioOutput::Loopback);
    auto samples = std::vector<std::int16_t>(22050);
    const auto tone = testing_support::Tone(440, 0.5f, 44100);
    samples.insert(samples.end(), tone.begin(), tone.end());
    auto& source = Source(*ObjectTable::Create<AudioClip>("late", std::move(samples), 1, 44100));
    source.Play();
    EXPECT_LT(Loudness(Listen()), 1e-3f);
    source.Stop();
    source.SetTime(0.5f);
    source.Play();
    EXPECT_GT(Loudness(Listen()), 0.05f);
}

// Guards the distance rule: full volume inside the minimum distance, minDistance / distance out to
// the maximum, no further fading beyond it; and a spatial source pans towards its side.
TEST_F(Sound, FadesWithDistanceBetweenMinimumAndMaximum) {
    const std::tuple<float, float, float, float> cases[] = {// distance, min, max, gain
                                                            {0, 1, 500, 1},
                                                            {0.5f, 1, 500, 1},
                                                            {4, 1, 500, 0.25f},
                                                            {100, 10, 50, 0.2f},
                                                            {3, 0, 10, 0}};
    for (const auto& [distance, minimum, maximum, gain] : cases)
        EXPECT_FLOAT_EQ(DistanceGain(distance, minimum, maximum), gain) << distance;

    Open(AudioOutput::Loopback);
    auto& clip = Tone(2.0f);
    auto& source = Source(clip);
    source.GetTransform().SetPosition({8, 0, 0});
    source.SetMinDistance(2);
    source.Play();
    Listen();
    const float flat = Loudness(Listen(), 0) + Loudness(Listen(), 1);
    source.SetSpatialBlend(1);
    EXPECT_FLOAT_EQ(source.Mix().gain, 0.25f);
    Listen();
    const auto heard = Listen();
    EXPECT_GT(Loudness(heard, 1), 2 * Loudness(heard, 0));  // from the right
    EXPECT_LT(Loudness(heard, 0) + Loudness(heard, 1), 0.5f * flat);
}

// Guards the voice limit: more sounds than voices are refused a voice, play on silently by the
// clock, and never take a voice from a sound already heard; a freed voice serves the next one.
TEST_F(Sound, RefusesVoicesBeyondTheDevicesLimit) {
    Open(AudioOutput::Loopback, 4);
    auto& clip = Tone(0.5f);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 10; ++i) {
        sources.push_back(&Source(clip));
        sources.back()->Play();
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(sources[i]->HasVoice(), i < 4) << i;
        EXPECT_TRUE(sources[i]->IsPlaying()) << i;
    }
    EXPECT_EQ(device->VoicesInUse(), 4);
    sources[0]->Stop();
    auto& next = Source(clip);
    next.Play();
    EXPECT_TRUE(next.HasVoice());
}

// Guards against a voice left pointing at freed samples: a clip destroyed while it plays takes its
// buffer off the device and the voice back, and destroyed sources give theirs back too.
TEST_F(Sound, ReleasesBuffersAndVoicesWithTheirOwners) {
    Open(AudioOutput::Loopback);
    auto& clip = Tone(1.0f);
    auto& source = Source(clip);
    source.Play();
    EXPECT_EQ(device->BufferCount(), 1u);
    runtime.DestroyNow(&clip);
    EXPECT_EQ(device->BufferCount(), 0u);
    EXPECT_FALSE(source.HasVoice());
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_LT(Loudness(Listen()), 1e-3f);

    auto& other = Source(Tone(1.0f));
    other.Play();
    runtime.Destroy(&other.Owner());
    Frame(0.01);
    EXPECT_EQ(device->VoicesInUse(), 0);
}

}  // namespace
