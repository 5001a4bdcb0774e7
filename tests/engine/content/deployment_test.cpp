#include "engine/content/deployment.h"
#include "base/error.h"
#include "base/files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

base::Json SampleJson() {
    return {
        {"contentServer", "http://127.0.0.1:8470/ovslot/"},
        {"payloadKey", "w7Rk#pB2m&Yt9cE!"},
        {"loginKeyBytes", "0a1b2c3d"},
        {"logKeyBytes", "00112233445566778899aabb"},
        {"messageAddend", 7919},
        {"socketKey", "mupa417026"},
        {"bundleKey", "4142434445464748494a4b4c4d4e4f50515253545556"},
        {"aesPassword", "SamplePasswordAbc"},
        {"aesSalt", "c2FtcGxlLXNhbHQtMTZieQ=="},
        {"aesIv", "c2FtcGxlLWl2LTE2Ynl0ZQ=="},
    };
}

}  // namespace

TEST(Deployment, ReadsKeysAndFillsDefaults) {
    const auto deployment = ParseDeployment(SampleJson().dump(), "deployment.json");
    EXPECT_EQ(deployment.bundleKey, base::ToBytes("ABCDEFGHIJKLMNOPQRSTUV"));
    EXPECT_EQ(deployment.loginKeyBytes, (base::Bytes{0x0a, 0x1b, 0x2c, 0x3d}));
    EXPECT_EQ(deployment.messageAddend, 7919);
    EXPECT_FALSE(deployment.caFile);
    EXPECT_EQ(deployment.runtimeMode, "Release");
    EXPECT_EQ(deployment.resMode, "Download");
    EXPECT_FALSE(deployment.designMode);
    EXPECT_EQ(deployment.forceVersion, 83);
    EXPECT_TRUE(deployment.services.is_object());
}

// Plain http would let anyone on the path swap the content; only loopback is allowed for tests.
TEST(Deployment, ContentServerMustBeHttpsOrLoopback) {
    const std::pair<const char*, bool> cases[] = {
        {"https://cdn.example.com/game/ovslot/", true},
        {"http://127.0.0.1:8470/ovslot/", true},
        {"http://127.10.20.30/ovslot/", true},
        {"http://localhost:8470/ovslot/", true},
        {"http://[::1]:8470/ovslot/", true},
        {"http://10.0.0.1/ovslot/", false},
        {"http://127.0.0.1.example.com/ovslot/", false},
        {"http://127.0.0.256/ovslot/", false},
        {"http://localhost.example.com/ovslot/", false},
        {"https://cdn.example.com/game/", false},
        {"https://cdn.example.com/ovslot", false},
        {"ftp://127.0.0.1/ovslot/", false},
        {"https:///ovslot/", false},
    };
    for (const auto& [address, valid] : cases) EXPECT_EQ(IsValidContentServer(address), valid) << address;
}

TEST(Deployment, BadFileGivesAnErrorNamingItAndTheMember) {
    const std::pair<const char*, base::Json> cases[] = {
        {"contentServer", {{"contentServer", "http://example.com/ovslot/"}}},
        {"bundleKey", {{"bundleKey", "4142"}}},
        {"bundleKey", {{"bundleKey", "zz42434445464748494a4b4c4d4e4f50515253545556"}}},
        {"messageAddend", {{"messageAddend", "7919"}}},
        {"resMode", {{"resMode", "Cloud"}}},
        {"forceVersion", {{"forceVersion", 1e12}}},
        {"services", {{"services", 3}}},
    };
    for (const auto& [member, change] : cases) {
        auto json = SampleJson();
        json.update(change);
        try {
            ParseDeployment(json.dump(), "game/deployment.json");
            ADD_FAILURE() << member;
        } catch (const base::FormatError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("game/deployment.json"), std::string::npos) << message;
            EXPECT_NE(message.find(member), std::string::npos) << message;
        }
    }
    auto missing = SampleJson();
    missing.erase("payloadKey");
    EXPECT_THROW(ParseDeployment(missing.dump(), "d"), base::FormatError);

    testing_support::TempFolder folder;
    base::WriteFileAtomically(folder / "deployment.json", std::string_view("{not json"));
    try {
        LoadDeployment(folder / "deployment.json");
        FAIL();
    } catch (const base::FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("deployment.json"), std::string::npos);
    }
}
