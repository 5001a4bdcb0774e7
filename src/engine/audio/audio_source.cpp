/*
 * Keeps a sound's play state by the clock and lends it a device voice when one can be had. The
 * position is worked out on demand from a stored place, the time it was taken and the pitch, so a
 * setter that changes how time runs must store the place anew first. Playing, pausing and seeking
 * settle that state before they tell the device, and the other setters push a fresh mix to a held
 * voice. Listeners sit in one shared list, whose front entry serves as the ear for each mix.
 */
#include "engine/audio/audio_source.h"

#include "engine/app/runtime.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

}  // namespace

// With a minimum of 2 and a maximum of 10, a distance of 1 gives 1, 5 gives 0.4, and 50 is held at
// 10 and gives 0.2. A maximum below the minimum is raised to it, as std::clamp needs ordered
// bounds.
float DistanceGain(float distance, float minDistance, float maxDistance) {
    const float lower = std::max(minDistance, 0.0f);
    const float upper = std::max(maxDistance, lower);
    const float clamped = std::clamp(distance, lower, upper);
    // Only a minimum of 0 lets the clamped distance reach 0, and this keeps 0 / 0 out of the
    // division.
    if (clamped <= 0) return 1;
    return lower / clamped;
}

AudioSource::~AudioSource() {
    ReleaseVoice();
}

double AudioSource::Now() {
    return Runtime::Exists() ? Runtime::Current().RealTime() : 0.0;
}

// Only a playing source adds time since the anchor; a stopped or paused one stands at its stored
// position. At pitch 2, three seconds after an anchor at 1 the result is 7.
double AudioSource::RawPosition() const {
    if (state != State::Playing) return position;
    return position + (Now() - anchor) * pitch;
}

AudioClip* AudioSource::Clip() const {
    return clip.TryGet();
}

// Setting the same clip again leaves playback alone. Another one rewinds, so a start time set
// before the change is lost.
void AudioSource::SetClip(AudioClip* value) {
    if (Handle<AudioClip>(value) == clip) return;
    Stop();
    clip = value;
}

// Without this, a 3-second clip started 5 seconds ago would come back to life at 2 seconds if its
// loop were switched on.
void AudioSource::Settle() {
    if (state == State::Playing && !IsPlaying()) Stop();
}

void AudioSource::Play() {
    auto* played = clip.TryGet();
    if (!played) return;
    Settle();
    if (state == State::Paused) return UnPause();
    // After Settle this state means the clip is really still running, so this is a restart.
    if (state == State::Playing) position = 0;
    position = std::clamp(position, 0.0, static_cast<double>(played->Length()));
    // A start time set at the very end would otherwise finish at once.
    if (!loop && position >= played->Length()) position = 0;
    anchor = Now();
    // The state is complete before the device is asked, so having no device or no free voice
    // changes only what is heard.
    state = State::Playing;
    auto* device = AudioDevice::Current();
    if (!device) return;
    // A restarted source keeps the voice it already holds.
    if (voice < 0) voice = device->Acquire(*this);
    if (voice >= 0) device->Start(voice, *played, static_cast<float>(position), Mix());
}

void AudioSource::Stop() {
    state = State::Stopped;
    position = 0;
    ReleaseVoice();
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    // Read before the state changes, since the clock counts only while playing. It also drops
    // whole laps: 9 seconds into a 4-second loop is stored as 1. The voice stays held during the
    // pause.
    position = Time();
    state = State::Paused;
    if (auto* device = AudioDevice::Current(); device && voice >= 0) device->Pause(voice);
}

void AudioSource::UnPause() {
    if (state != State::Paused) return;
    // A fresh anchor keeps the paused time out of the position.
    anchor = Now();
    state = State::Playing;
    if (auto* device = AudioDevice::Current(); device && voice >= 0) device->Resume(voice);
}

// Only reads: a clip that ran out gives false here while the stored state still says Playing,
// until Settle or Stop changes it.
bool AudioSource::IsPlaying() const {
    if (state != State::Playing) return false;
    const auto* played = clip.TryGet();
    return played && (loop || RawPosition() < played->Length());
}

float AudioSource::Time() const {
    const auto* played = clip.TryGet();
    if (!played) return 0;
    const double length = played->Length();
    const double at = RawPosition();
    if (state == State::Playing && !loop && at >= length) return 0;  // it has ended
    if (loop && length > 0) return static_cast<float>(std::fmod(at, length));
    return static_cast<float>(std::min(at, length));
}

void AudioSource::SetTime(float seconds) {
    Settle();
    const auto* played = clip.TryGet();
    const double length = played ? played->Length() : 0.0;
    position = std::clamp(static_cast<double>(seconds), 0.0, length);
    anchor = Now();
    if (auto* device = AudioDevice::Current(); device && voice >= 0)
        device->Seek(voice, static_cast<float>(position));
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    Push();
}

void AudioSource::SetPitch(float value) {
    Settle();
    // Time so far ran at the old pitch.
    position = RawPosition();
    // Position and anchor move together; otherwise the new pitch would also rescale the time
    // already played.
    anchor = Now();
    pitch = std::clamp(value, 0.05f, 8.0f);
    Push();
}

void AudioSource::SetLoop(bool value) {
    Settle();
    // At 9 seconds of a 4-second loop the raw position would count as past the end; stored as 1,
    // the clip plays its last 3 seconds.
    if (state == State::Playing && loop && !value) {
        // Leaving a loop keeps the place within the clip, not the laps played.
        position = Time();
        anchor = Now();
    }
    loop = value;
    Push();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    Push();
}

void AudioSource::SetMinDistance(float value) {
    minDistance = std::max(value, 0.0f);
    Push();
}

void AudioSource::SetMaxDistance(float value) {
    maxDistance = std::max(value, 0.0f);
    Push();
}

void AudioSource::SetSpatialBlend(float value) {
    spatialBlend = std::clamp(value, 0.0f, 1.0f);
    Push();
}

// Distance is blended in, not switched: volume 0.8, a fade of 0.5 and a blend of 0.5 give 0.8 *
// 0.75 = 0.6. A blend of 0 returns early with the pan at zero, straight ahead.
VoiceMix AudioSource::Mix() const {
    VoiceMix mix{.gain = mute ? 0.0f : volume, .pitch = pitch, .loop = loop};
    if (spatialBlend <= 0) return mix;
    base::Vector3 offset = GetTransform().Position();
    if (auto* listener = AudioListener::Active()) {
        const auto& ear = listener->GetTransform();
        // Undoing the listener's rotation turns a world offset into its own right, up and ahead.
        // Without a listener the world position itself is the offset.
        offset = ear.Rotation().Inverse().Rotate(offset - ear.Position());
    }
    const float fade = DistanceGain(offset.Magnitude(), minDistance, maxDistance);
    mix.gain *= 1 + (fade - 1) * spatialBlend;
    mix.pan = offset * spatialBlend;
    return mix;
}

void AudioSource::Push() {
    if (auto* device = AudioDevice::Current(); device && voice >= 0) device->Apply(voice, Mix());
}

// May be called repeatedly, as Stop, OnDestroy and the destructor do: the index is cleared even
// when no device is left, so a voice is given back once.
void AudioSource::ReleaseVoice() {
    if (voice < 0) return;
    if (auto* device = AudioDevice::Current()) device->Release(voice);
    voice = -1;
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseVoice();
}

// The listener enabled earliest wins; one that is disabled and enabled again goes to the back.
AudioListener* AudioListener::Active() {
    const auto& listeners = Listeners();
    return listeners.empty() ? nullptr : listeners.front();
}

// Keeps a dangling pointer out of the shared list; erasing a listener that already left does
// nothing.
AudioListener::~AudioListener() {
    std::erase(Listeners(), this);
}

void AudioListener::OnEnable() {
    Listeners().push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Listeners(), this);
}

}  // namespace engine
