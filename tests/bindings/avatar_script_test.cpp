// The avatar cache as the scripts reach it: a head type outside the enumeration is refused, and a
// picture that is gone is taken as none.
#include "engine/scene/scene_object.h"
#include "host/foundation/ov_thread_manager.h"
#include "host/presentation/avatar/head_cache_manager.h"
#include "script_fixture.h"

#include <gmock/gmock.h>

namespace {

struct AvatarScript : testing_support::ScriptFixture {
    void SetUp() override {
        ScriptFixture::SetUp();
        // The component has to exist before the script reads `Instance`, since every test works
        // through the `cache` global taken here.
        engine::SceneObject::Create("GameRunTimeModule")->AddComponent<host::HeadCacheManager>();
        Run("cache = Host.HeadCacheManager.Instance");
    }
    void TearDown() override {
        runtime.Shutdown();
        host::OVThreadManager::GetInstance().Destroy();
        ScriptFixture::TearDown();
    }
};

TEST_F(AvatarScript, RefusesAHeadTypeOutsideTheEnumeration) {
    // The types lie on both sides of the range: -1 below, 2 and 7 above. The other arguments are
    // well formed, so the type alone can cause the refusal.
    const char* calls[] = {
        "cache:GetHeadTex2D(2, '1001')",
        "cache:GetFileNameByID(-1, '1001')",
        "cache:ClearHeadCacheByType(7)",
        "cache:RemoveHeadDirectoryByType(2)",
        "cache:PushHeadData(2, '1001', Engine.Texture2D(2, 2), true)",
    };
    for (const char* call : calls) EXPECT_THAT(ErrorOf(call), testing::HasSubstr("enumeration")) << call;
    // A valid type with nothing cached answers nil and raises no error.
    EXPECT_EQ(Run("return cache:GetHeadTex2D(Host.HeadType.FaceBook, '1001')"), "nil");
}

TEST_F(AvatarScript, TakesAPictureThatIsGoneAsNone) {
    // `gone` still holds its userdata after the destruction, so both calls receive a dead texture
    // and not a Lua nil.
    Run(R"(gone = Engine.Texture2D(2, 2)
        Engine.Object.DestroyImmediate(gone)
        cache:PushHeadData(Host.HeadType.Game, "1001", gone, true)
        cache:PushWriteWriteTex2DInfo(Host.HeadType.Game, "1002", gone))");
    Frame();
    EXPECT_EQ(Run("return cache:GetHeadTex2D(Host.HeadType.Game, '1001')"), "nil");
    // The write asked for "1002" must not stay queued either.
    EXPECT_EQ(host::HeadCacheManager::Instance()->PendingWrites(), 0u);
}

}  // namespace
