#include "engine/content/content_manifest.h"
#include "base/error.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(ContentManifest, RoundTripsEntriesInOrderWithAttributesInOrder) {
    const std::vector<ManifestEntry> entries = {
        DescribeFile("hotbundle", base::AsBytes("abc"), false),
        {"shop.manifest", 2147483647, 4294967295u, "", true},
    };
    EXPECT_EQ(entries[0].md5, "900150983cd24fb0d6963f7d28e17f72");
    const auto text = WriteContentManifest(entries);
    EXPECT_NE(text.find(R"(<File Name="hotbundle" FileSize="3" CRC32="891568578" )"
                        R"(MD5="900150983cd24fb0d6963f7d28e17f72" IsDLC="False" />)"),
              std::string::npos)
        << text;
    EXPECT_EQ(ReadContentManifest(text, "GameConfig.xml"), entries);
}

// The host's update decides what to download from this file: anything ambiguous must fail the read.
TEST(ContentManifest, RefusesBadValuesAndRepeatedNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"empty size", R"(<Files><File Name="a" FileSize="" CRC32="1" MD5="" IsDLC="False"/></Files>)"},
        {"negative CRC", R"(<Files><File Name="a" FileSize="1" CRC32="-1" MD5="" IsDLC="False"/></Files>)"},
        {"size beyond 32 bits",
         R"(<Files><File Name="a" FileSize="2147483648" CRC32="1" MD5="" IsDLC="False"/></Files>)"},
        {"flag", R"(<Files><File Name="a" FileSize="1" CRC32="1" MD5="" IsDLC="yes"/></Files>)"},
        {"repeated name", R"(<Files><File Name="a" FileSize="1" CRC32="1" MD5="" IsDLC="False"/>)"
                          R"(<File Name="a" FileSize="1" CRC32="1" MD5="" IsDLC="False"/></Files>)"},
        {"not XML", "<Files><File"},
    };
    for (const auto& [fault, text] : cases) {
        try {
            ReadContentManifest(text, "server/GameConfig.xml");
            ADD_FAILURE() << fault;
        } catch (const base::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find("server/GameConfig.xml"), std::string::npos) << e.what();
        }
    }
    const auto entries = ReadContentManifest(
        R"(<Files><File Name="a" FileSize="1" CRC32="1" MD5="" IsDLC=" true "/></Files>)", "m");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].isDlc);
}
