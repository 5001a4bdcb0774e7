#include "engine/content/bundle_file.h"
#include "base/error.h"
#include "engine/content/bundle_reader.h"
#include "engine/content/bundle_writer.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine;

namespace {

base::Bytes Noise(std::size_t size, std::uint32_t seed) {
    base::Bytes bytes(size);
    for (auto& byte : bytes) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(seed >> 24);
    }
    return bytes;
}

// Two assets, one incompressible so that the file is longer than the minimum and has no padding.
base::Bytes SmallBundle() {
    BundleWriter writer;
    writer.Add("Assets/HotAssets/Config/Load.json", base::AsBytes(R"({"headCacheDays": 7})"));
    writer.Add("assets/a.bin", Noise(300, 1));
    return writer.Finish();
}

std::uint32_t GetU32(const base::Bytes& bytes, std::size_t at) {
    std::uint32_t value;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

void PutU32(base::Bytes& bytes, std::size_t at, std::uint32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

// Reads every asset, as a loader might after opening the bundle.
void ReadAll(const BundleReader& reader) {
    for (const auto& path : reader.AssetPaths()) reader.Read(path);
}

}  // namespace

TEST(Bundle, RoundTripsAssetsUnderLowerCasePaths) {
    const auto config = base::ToBytes(R"({"headCacheDays": 7})");
    const auto noise = Noise(5000, 2);
    BundleWriter writer;
    writer.Add("Assets/HotAssets/HotRes/Default/Datas/Config/LoadConfig.json", config);
    writer.Add("assets/empty.txt", {});
    writer.Add("assets/noise.bin", noise);
    const auto bytes = writer.Finish();
    ASSERT_TRUE(BundleFile::BeginsWithSignature(bytes));

    const BundleReader reader(bytes, "default_datas");
    EXPECT_EQ(reader.AssetPaths(),
              (std::vector<std::string>{"assets/empty.txt",
                                        "assets/hotassets/hotres/default/datas/config/loadconfig.json",
                                        "assets/noise.bin"}));
    EXPECT_TRUE(reader.Contains("Assets/HotAssets/HotRes/Default/Datas/Config/LoadConfig.json"));
    EXPECT_FALSE(reader.Contains("assets/missing"));
    EXPECT_EQ(reader.Read("ASSETS/HOTASSETS/HOTRES/DEFAULT/DATAS/CONFIG/LOADCONFIG.JSON"), config);
    EXPECT_EQ(reader.Read("assets/empty.txt"), base::Bytes{});
    EXPECT_EQ(reader.Read("assets/noise.bin"), noise);
    EXPECT_THROW(reader.Read("assets/missing"), base::ArgumentError);
}

TEST(Bundle, IsPaddedToTheMinimumSizeAndStillReads) {
    const auto bytes = BundleWriter().Finish();
    EXPECT_EQ(bytes.size(), BundleFile::MinimumSize);
    EXPECT_TRUE(BundleReader(bytes, "empty").AssetPaths().empty());
}

// The order of Add must not leak into the file, or packing twice could give different bytes.
TEST(Bundle, SameAssetsGiveSameBytesInAnyOrder) {
    BundleWriter forward, backward;
    forward.Add("assets/a", base::AsBytes("one"));
    forward.Add("assets/b", base::AsBytes("two"));
    backward.Add("assets/b", base::AsBytes("two"));
    backward.Add("assets/a", base::AsBytes("one"));
    EXPECT_EQ(forward.Finish(), backward.Finish());
}

TEST(Bundle, WriterRefusesPathsThatWouldCollide) {
    BundleWriter writer;
    writer.Add("assets/Readme.txt", base::AsBytes("x"));
    EXPECT_THROW(writer.Add("assets/README.TXT", base::AsBytes("y")), base::ArgumentError);
    EXPECT_THROW(writer.Add("", base::AsBytes("y")), base::ArgumentError);
}

// Damage inside one asset must not stop the others from loading: decoding happens on demand.
TEST(Bundle, DecodesOnlyTheAssetAskedFor) {
    auto bytes = SmallBundle();
    const BundleReader intact(bytes, "hot");
    // The last asset in path order is the config; its stored data ends the file.
    bytes[bytes.size() - 3] ^= 0xFF;
    const BundleReader damaged(bytes, "hot");
    EXPECT_EQ(damaged.Read("assets/a.bin"), intact.Read("assets/a.bin"));
    EXPECT_THROW(damaged.Read("assets/hotassets/config/load.json"), base::FormatError);
}

// A bit flip that zlib cannot see must still be caught by the checksum.
TEST(Bundle, ChecksumMismatchIsAFormatErrorNamingTheBundle) {
    auto bytes = SmallBundle();
    // First record: u16 length, "assets/a.bin", offset, stored, plain, crc.
    const std::size_t crcAt = BundleFile::HeaderSize + 2 + std::strlen("assets/a.bin") + 12;
    PutU32(bytes, crcAt, GetU32(bytes, crcAt) ^ 1);
    const BundleReader reader(bytes, "hotbundle");
    try {
        reader.Read("assets/a.bin");
        FAIL();
    } catch (const base::FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("hotbundle"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("checksum"), std::string::npos) << e.what();
    }
}

// Every cut of a bundle (a download that stopped early) is refused cleanly, at open or at read.
TEST(Bundle, EveryTruncationIsAFormatError) {
    const auto bytes = SmallBundle();
    ASSERT_GT(bytes.size(), BundleFile::MinimumSize);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const base::Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(BundleReader(cut, "cut"), base::FormatError) << "length " << length;
    }
}

// Lengths in the table are outside data: a lie must give FormatError, never a read past the
// buffer or an allocation of the size it claims. Opening allocates no asset, so each lie must be
// caught there.
TEST(Bundle, LyingTableIsAFormatError) {
    const std::size_t record = BundleFile::HeaderSize + 2 + std::strlen("assets/a.bin");
    const struct {
        const char* fault;
        std::size_t at;
        std::uint32_t value;
    } cases[] = {
        {"huge count", 8, 0xFFFFFFFF},
        {"count beyond the table", 8, 40},
        {"fewer assets than the table holds", 8, 1},
        {"huge table", 12, 0xFFFFFFFF},
        {"table past the end", 12, 100000},
        {"offset past the end", record, 0xFFFFFF00},
        {"offset inside the table", record, 4},
        {"stored size past the end", record + 4, 0xFFFFFFF0},
        {"plain size of 4 GiB", record + 8, 0xFFFFFFFF},
        {"plain size beyond what the stored bytes can inflate to", record + 8, 200u << 20},
        {"unknown version", 4, 0x02534600 | 'o'},
    };
    for (const auto& c : cases) {
        auto bytes = SmallBundle();
        PutU32(bytes, c.at, c.value);
        EXPECT_THROW(BundleReader(bytes, "lying"), base::FormatError) << c.fault;
    }
}

// Plain size declared one off: the output cap must hold the inflater to exactly the declared size.
TEST(Bundle, AssetThatInflatesToAnotherSizeIsAFormatError) {
    const std::size_t plainAt = BundleFile::HeaderSize + 2 + std::strlen("assets/a.bin") + 8;
    for (const std::uint32_t plain : {299u, 301u, 0u}) {
        auto bytes = SmallBundle();
        PutU32(bytes, plainAt, plain);
        const BundleReader reader(bytes, "sized");
        EXPECT_THROW(reader.Read("assets/a.bin"), base::FormatError) << plain;
    }
}

// Any single damaged byte anywhere: open and read everything, and expect success or FormatError.
TEST(Bundle, AnyDamagedByteIsRefusedOrHarmless) {
    const auto intact = SmallBundle();
    for (std::size_t at = 0; at < intact.size(); ++at) {
        for (const std::uint8_t mask : {0x01, 0x80, 0xFF}) {
            auto bytes = intact;
            bytes[at] ^= mask;
            try {
                ReadAll(BundleReader(bytes, "flipped"));
            } catch (const base::FormatError&) {
            }
        }
    }
}
