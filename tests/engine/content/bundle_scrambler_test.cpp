#include "engine/content/bundle_scrambler.h"
#include "base/error.h"
#include "engine/content/bundle_writer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The sample deployment's key ("ABCDEFGHIJKLMNOPQRSTUV").
const base::Bytes Key = base::FromHex("4142434445464748494a4b4c4d4e4f50515253545556");

}  // namespace

// Known answer on 190 bytes, where the last range overlaps the second (bytes 180 to 185 change twice).
TEST(BundleScrambler, MatchesTheKnownAnswer) {
    const auto plain = base::FromHex(
        "56656c6c6f46530708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f202122232425262728292a2b2c2d2e2f3031"
        "3233"
        "3435363738393a3b3c3d3e3f404142434445464748494a4b4c4d4e4f505152535455565758595a5b5c5d5e5f606162636465"
        "6667"
        "68696a6b6c6d6e6f707172737475767778797a7b7c7d7e7f808182838485868788898a8b8c8d8e8f90919293949596979899"
        "9a9b"
        "9c9d9e9fa0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3b4b5b6b7b8b9babbbcbd");
    const auto scrambled = base::FromHex(
        "17272f282a00144f414341474143415f414341471415161718191a1b1c1d1e1f202122232425262728292a2b2c2d2e2f3031"
        "3233"
        "3435363738393a3b3c3d3e3f404142434445464748494a4b4c4d4e4f505152535455565758595a5b5c5d5e5f212321272123"
        "212f"
        "212321272123213f21232127212337353b3d3f3d3b353735cbcdcfcdcbd5d7d5dbdddfddcdcfcdcbd5d7d5dbdddfdddbd5d7"
        "d5cb"
        "cdcfcdcbf5f7e3e1e7e1e3e1efe1e3e1e7e1e3e1ffe1e3e1a6a3a0a5bcbdfdf3f5f7");
    ASSERT_EQ(plain.size(), 190u);

    auto bytes = plain;
    BundleScrambler::Scramble(bytes, Key);
    EXPECT_EQ(bytes, scrambled);
    EXPECT_TRUE(BundleScrambler::Descramble(bytes, Key));
    EXPECT_EQ(bytes, plain);
}

// The packer scrambles and the loader descrambles with the same call; a plain bundle stays as it is.
TEST(BundleScrambler, IsItsOwnInverseAndLeavesPlainBundlesAlone) {
    const auto bundle = BundleWriter().Finish();
    ASSERT_EQ(bundle.size(), 196u);
    auto bytes = bundle;
    BundleScrambler::Scramble(bytes, Key);
    EXPECT_NE(bytes, bundle);
    EXPECT_TRUE(BundleScrambler::Descramble(bytes, Key));
    EXPECT_EQ(bytes, bundle);
    EXPECT_FALSE(BundleScrambler::Descramble(bytes, Key));
    EXPECT_EQ(bytes, bundle);
}

// Short data is refused whole: no byte changes, nothing past the end is touched.
TEST(BundleScrambler, RefusesShortDataWithoutChangingIt) {
    EXPECT_FALSE(BundleScrambler::CanScramble(185));
    EXPECT_TRUE(BundleScrambler::CanScramble(186));
    for (const std::size_t size : {0u, 6u, 20u, 185u}) {
        const base::Bytes intact(size, 0x33);
        auto bytes = intact;
        EXPECT_THROW(BundleScrambler::Descramble(bytes, Key, "hotbundle"), base::FormatError) << size;
        EXPECT_EQ(bytes, intact);
    }
    base::Bytes plainShort = base::ToBytes("VelloFS and a few bytes");
    EXPECT_FALSE(BundleScrambler::Descramble(plainShort, Key));

    base::Bytes bytes(196);
    EXPECT_THROW(BundleScrambler::Scramble(bytes, base::Bytes(21)), base::ArgumentError);
}
