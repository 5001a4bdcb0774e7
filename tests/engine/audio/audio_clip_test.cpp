#include "engine/audio/audio_clip.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_assets.h"
#include "engine/content/asset_loaders.h"
#include "sound_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using namespace engine;
using testing_support::SoundFile;

namespace {

float Peak(const AudioClip& clip) {
    int peak = 0;
    for (auto sample : clip.Samples()) peak = std::max(peak, std::abs(int(sample)));
    return static_cast<float>(peak) / 32768.0f;
}

// Guards the decoder against losing a format the content uses: every kind comes back as a clip of
// the right rate and length that still carries the tone (lossy kinds pad the ends a little).
TEST(AudioClip, DecodesWavOggAndMp3) {
    const auto tone = testing_support::Tone(440, 0.5f, 22050);
    const std::pair<SoundFile, float> cases[] = {
        {SoundFile::Wav, 0.0f}, {SoundFile::Ogg, 0.05f}, {SoundFile::Mp3, 0.1f}};
    for (const auto& [kind, slack] : cases) {
        const auto bytes = testing_support::EncodeSound(kind, tone, 22050);
        auto* clip = AudioClip::Decode("tone", bytes);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->Frequency(), 22050);
        EXPECT_NEAR(clip->Length(), 0.5f, slack + 1e-4f) << int(kind);
        EXPECT_NEAR(Peak(*clip), 0.244f, 0.05f) << int(kind);
        ObjectTable::Delete(clip);
    }
}

// Guards against a damaged file turning into a silent clip, or worse, reading past its bytes.
TEST(AudioClip, RefusesBytesThatAreNoSoundByName) {
    auto wav = testing_support::EncodeSound(SoundFile::Wav, testing_support::Tone(440, 0.1f, 8000), 8000);
    const base::Bytes cases[] = {
        {},
        base::Bytes(base::AsBytes("certainly not a sound").begin(),
                    base::AsBytes("certainly not a sound").end()),
        base::Bytes(wav.begin(), wav.begin() + 20),  // the header cut short
    };
    for (const auto& bytes : cases) {
        try {
            AudioClip::Decode("broken_tap", bytes);
            ADD_FAILURE() << "decoded " << bytes.size() << " bad bytes";
        } catch (const base::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find("broken_tap"), std::string::npos) << e.what();
        }
    }
}

// Bundles and built-in resources find clips by extension; a bad file loads as nothing.
TEST(AudioClip, LoadsAsAnAssetByExtension) {
    RegisterAudioAssets();
    const auto bytes =
        testing_support::EncodeSound(SoundFile::Ogg, testing_support::Tone(440, 0.2f, 8000), 8000);
    for (const char* extension : {".wav", ".ogg", ".mp3"}) {
        const auto* loader = FindAssetLoader(extension, AudioClip::StaticType());
        ASSERT_NE(loader, nullptr) << extension;
        EXPECT_EQ(loader->make("junk", base::AsBytes("junk")), nullptr);
    }
    auto* clip = FindAssetLoader(".ogg", AudioClip::StaticType())->make("music", bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "music");
    ObjectTable::Delete(clip);
}

}  // namespace
