#include "asset_fixture.h"
#include "base/error.h"
#include "engine/render/image_codec.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/object_table.h"
#include "engine/web/web_types.h"
#include "test_content_server.h"

#include <algorithm>
#include <string>
#include <vector>

using testing_support::AssetFixture;
using testing_support::TestContentServer;

namespace {

// Three by two, top row red, bottom row blue, as a file stores it.
std::string SmallPng() {
    const engine::Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const std::vector<engine::Color32> pixels{red, red, red, blue, blue, blue};
    const auto png = engine::EncodePng(3, 2, pixels);
    return {png.begin(), png.end()};
}

// A base of its own so that the server outlives the engine: the engine's web client closes its
// kept-alive connection first, and the server then stops without waiting for it to time out.
struct ServedContent {
    TestContentServer server;
};

struct WebSprite : ServedContent, AssetFixture {
    std::vector<float> progress;
    engine::Texture2D* texture = nullptr;
    std::vector<std::pair<int, std::string>> failures;
    bool ended = false;

    void Load(const std::string& url, host::AssetManager::TextureCallback onFinished = {}) {
        if (!onFinished) onFinished = [this](engine::Texture2D* t) { texture = t; };
        manager->LoadWebSprite(
            url, [this](float p) { progress.push_back(p); },
            [this, onFinished](engine::Texture2D* t) {
                ended = true;
                onFinished(t);
            },
            [this](std::int32_t code, std::string message) {
                ended = true;
                failures.emplace_back(code, std::move(message));
            });
    }
};

TEST_F(WebSprite, AServedPngArrivesAsAReadableTexture) {
    server.Put("avatar.png", SmallPng());
    Load(server.Root() + "avatar.png");
    ASSERT_TRUE(FramesUntil([&] { return ended; }));

    EXPECT_TRUE(failures.empty());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->GetPixel(0, 1).r, 255);  // the file's top row is the texture's upper one
    EXPECT_EQ(texture->GetPixel(0, 0).b, 255);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
}

// A body that is no image fails with -1; the blank texture made for it does not outlive the load.
TEST_F(WebSprite, ABodyThatIsNoImageFailsWithMinusOne) {
    server.Put("text", "<html>maintenance</html>");
    server.Put("empty", "");
    const std::pair<std::string, std::string> cases[] = {
        {"text", "LoadWebSpriteCoroutine TexHandler Error! URL: {}text, ErrorMsg: not a PNG or JPEG image"},
        {"empty", "LoadWebSpriteCoroutine ResultTex is null! URL: {}empty"},
    };
    const auto objectsBefore = engine::ObjectTable::LiveCount();
    for (const auto& [path, message] : cases) {
        failures.clear();
        ended = false;
        Load(server.Root() + path);
        ASSERT_TRUE(FramesUntil([&] { return ended; })) << path;
        Frame();
        EXPECT_EQ(texture, nullptr) << path;
        ASSERT_EQ(failures.size(), 1u) << path;
        EXPECT_EQ(failures[0].first, -1);
        EXPECT_EQ(failures[0].second, fmt::format(fmt::runtime(message), server.Root()));
        EXPECT_EQ(engine::ObjectTable::LiveCount(), objectsBefore) << path;
    }
}

// An avatar that cannot be fetched once put up the restart popup and kept its caller waiting;
// the caller hears of it instead, and nothing is shown or logged.
TEST_F(WebSprite, AWebErrorReachesTheFailureCallbackWithoutAPopup) {
    std::vector<std::string> warnings;
    const int warningSink = base::log::AddSink([&](base::LogLevel level, std::string_view line) {
        if (level == base::LogLevel::Warning) warnings.emplace_back(line);
    });
    server.Put("gone", TestContentServer::Answer{.status = 410, .body = "gone"});
    Load(server.Root() + "gone");
    ASSERT_TRUE(FramesUntil([&] { return ended; }));
    base::log::RemoveSink(warningSink);

    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].first, static_cast<int>(engine::WebResult::ProtocolError));
    EXPECT_EQ(texture, nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(std::none_of(warnings.begin(), warnings.end(), [](const std::string& line) {
        return line.find("Popup ErrorNet") != std::string::npos;
    }));
}

TEST_F(WebSprite, AThrowingFinishedCallbackIsLoggedNotPassedOn) {
    server.Put("avatar.png", SmallPng());
    Load(server.Root() + "avatar.png",
         [](engine::Texture2D*) { throw base::Error("the avatar widget is gone"); });
    ASSERT_TRUE(FramesUntil([&] { return ended; }));
    Frame();

    const auto expected = "LoadWebSpriteCoroutine TexHandler Error! URL: " + server.Root() +
                          "avatar.png, ErrorMsg: the avatar widget is gone";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(expected), std::string::npos) << errors[0];
}

}  // namespace
