#include "base/files.h"
#include "engine/audio/audio_assets.h"
#include "engine/audio/sound_files.h"
#include "engine/content/instantiate.h"
#include "engine/content/template_reader.h"
#include "host/core/component_types.h"
#include "script_fixture.h"

#include <gmock/gmock.h>

namespace {

struct AudioScript : testing_support::ScriptFixture {
    void SetUp() override {
        ScriptFixture::SetUp();
        host::RegisterComponentTypes();
        engine::RegisterAudioAssets();
        for (const auto& [path, seconds] :
             {std::pair{"Music/theme", 2.0f}, {"Music/bonus", 2.0f}, {"Sound/tap", 0.3f}}) {
            const auto file = folder / (std::string("Builtin/Resources/Audios/") + path + ".ogg");
            std::filesystem::create_directories(file.parent_path());
            base::WriteFileAtomically(
                file, testing_support::EncodeSound(testing_support::SoundFile::Ogg,
                                                   testing_support::Tone(440, seconds, 8000), 8000));
        }
        engine::Instantiate(*engine::TemplateReader::ReadTemplate(
            R"({"name": "AudioManager", "components": [{"type": "AudioManager"}],
                "children": [{"name": "MusicPlayer"}, {"name": "SoundPlayer"}]})",
            "AudioManager.prefab"));
    }
};

// Guards the script surface the game's screens use: the music stack with optional arguments, the
// players and their sources, the cooldown property, the clip names, and errors that name the member.
TEST_F(AudioScript, DrivesMusicAndSoundsFromLua) {
    Run(R"(
        Audio = Host.AudioManager
        Audio.PlayMusic("theme")
    )");
    Frame(0.5);
    EXPECT_EQ(Run(R"(
        Audio.PlayStackMusic("bonus", 1, false)
        local name = Audio.MPlayer:GetMusicName()
        Audio.PopStackMusic()
        local source = Audio.MPlayer:GetAudioSource()
        return name .. " " .. Audio.MPlayer:GetMusicName() .. " " .. string.format("%.2f", source.time)
                    .. " " .. tostring(source.loop) .. " " .. source.clip.channels
    )"),
              "bonus theme 0.50 true 1");

    EXPECT_EQ(Run(R"(
        Audio.SetSoundCD(200)
        local cooldown = Audio.SPlayer.SoundCD
        Audio.SPlayer.SoundCD = 0
        Audio.PlaySound("tap")
        Audio.PlaySound(Host.AudioKey.general_button)
        Audio.Instance:InitVolumes(0.5)
        return cooldown .. " " .. Audio.SPlayer.SoundCD .. " " .. Audio.Instance.AudioVolume
    )"),
              "200 0 0.5");
    EXPECT_EQ(Run("return Host.AudioKey.sound_costStar .. ' ' .. Host.AudioKey.sound_Newaim"),
              "sound_costStars sound_newaim");
    // A direct assignment of the master volume reaches the sources only through the players'
    // synchronisation, which the scripts call themselves.
    EXPECT_EQ(Run(R"(
        Audio.Instance.AudioVolume = 0.25
        local before = Audio.MPlayer:GetAudioSource().volume
        Audio.MPlayer:SynMusic()
        Audio.SPlayer:SynSound()
        return before .. " " .. Audio.MPlayer:GetAudioSource().volume .. " "
               .. tostring(math.type(Host.SoundPlayer.GetTS()) == "integer")
    )"),
              "0.5 0.25 true");
    EXPECT_EQ(Run("Audio.StopMusic() return tostring(Audio.MPlayer:GetMusicName())"), "nil");
    EXPECT_THAT(ErrorOf("Audio.PlayMusic({})"), testing::HasSubstr("PlayMusic"));
}

// The players' state fields as the scripts read them: the track's name and source, or nil
// without a track, and the pool size a script sets.
TEST_F(AudioScript, PlayersShowTheirTrackAndPoolSize) {
    Run(R"(music = Host.AudioManager.MPlayer
        sound = Host.AudioManager.SPlayer
        Host.AudioManager.PlayMusic("theme")
        sound:SetPoolMaxCount(8))");
    const std::pair<const char*, const char*> cases[] = {
        {"music.MusicName", "theme"},
        {"music.CurMusic == music:GetAudioSource()", "true"},
        {"music.CurMusic ~= nil", "true"},
        {"sound.maxPoolCount", "8"},
        {"(function() music:StopMusic() return music.MusicName end)()", "nil"},
        {"music.CurMusic", "nil"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Run(std::string("return ") + expression), expected) << expression;
}

}  // namespace
