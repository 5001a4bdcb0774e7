#pragma once

#include "engine/scene/handle.h"
#include "host/foundation/singleton.h"
#include "host/presentation/audio/music_player.h"
#include "host/presentation/audio/sound_player.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace host {

/// A track to come back to on the music stack.
struct OVMusicInfo {
    std::string Name;
    float Volume = 1;
    bool Loop = true;
    float Time = 0;  // seconds into the clip

    static OVMusicInfo Create(std::string name, float volume, bool loop, float time) {
        return {std::move(name), volume, loop, time};
    }
    /// Volume, loop flag and play position as the source has them now.
    static OVMusicInfo Create(std::string name, const engine::AudioSource& source);
};

/// The front of the game's sound, on the controller object that the start-up copies from the
/// template "Controllers/AudioManager". Its creation step puts a MusicPlayer on the object's first
/// child and a SoundPlayer on its second, and keeps the object across scene loads. The static
/// operations do nothing while the player they need is missing. Main thread only.
///
/// The music stack: PlayMusic on an empty stack records its track as the bottom entry;
/// PlayStackMusic records the track it interrupts, so that PopStackMusic resumes it where it was.
/// The bottom entry is never popped.
class AudioManager : public SingletonUtils<AudioManager> {
public:
    REELHOST_OBJECT(AudioManager, engine::Component)

    void OnCreate() override;
    void OnDestroy() override;

    /// Master, music and sound volumes, each clamped to [0, 1], and the players brought in line.
    void InitVolumes(float aVolume = 1, float mVolume = 1, float sVolume = 1);
    void SetVolume(float volume);

    static void SetMusicVolume(float volume);
    static void SetSoundVolume(float volume);
    /// Changes the track; `volume` only goes into the stack's bottom entry when the stack is empty.
    static void PlayMusic(const std::string& musicName, float volume = 1, bool loop = true);
    static void PlayStackMusic(const std::string& musicName, float volume = 1, bool loop = true);
    /// With two or more entries, resumes the top one where it was (or from the start with `resetFlag`).
    static void PopStackMusic(bool resetFlag = false);
    static void ClearStackMusic() { musicInfoStack.clear(); }
    static void PauseMusic();
    static void ResumeMusic();
    static void StopMusic();
    static void SetMusicMute(bool flag);
    static void SetSoundMute(bool flag);
    /// `volume` has no effect: sounds play at the sound volume.
    static void PlaySound(const std::string& soundName, float volume = 1, bool loop = false);
    static void StopAllSound();
    static void StopSound(const std::string& name);
    /// Clears the music player, then the sound player.
    static void Clear();
    static void SetSoundCD(std::int64_t soundCD);
    /// The hot-update clip "{name}.mp3" under the hot-resource root, when the asset manager has it.
    static engine::AudioClip* GetExtraClip(const std::string& audioPath);

    /// The live controller's master volume, or 1 without one.
    static float MasterVolume();

    static inline engine::Handle<MusicPlayer> MPlayer;
    static inline engine::Handle<SoundPlayer> SPlayer;
    /// The top is the back.
    static inline std::vector<OVMusicInfo> musicInfoStack;

    float AudioVolume = 1;
};

}  // namespace host
