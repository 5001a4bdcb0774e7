// The foundation helpers as the scripts call them: argument kinds, further results, nil for what
// is missing, and the neutral answers for objects that are gone.
#include "script_fixture.h"

#include "engine/input/input.h"
#include "host/core/component_types.h"

#include <utility>

using testing_support::ScriptFixture;

using FoundationScripts = ScriptFixture;

namespace {

void ExpectResults(ScriptFixture& fixture, std::string_view prelude,
                   std::initializer_list<std::pair<const char*, const char*>> cases) {
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(fixture.Run(std::string(prelude) + " return tostring(" + expression + ")"), expected)
            << expression;
}

}  // namespace

// Guards against the array and dictionary helpers refusing arrays of objects and keys that are not
// texts, against the generator and the emoji pattern reading as nil, and against a weighted draw
// over no weights failing where it answers the last index, -1.
TEST_F(FoundationScripts, ToolsTakeArraysOfObjectsAndDictionariesOfAnyKey) {
    Run(R"(a = Engine.SceneObject("A") b = Engine.SceneObject("B") twin = Engine.SceneObject("A"))");
    ExpectResults(*this, "local T = Host.Tools",
                  {
                      {"T.FindItemIndex({1, 2, 3}, 3)", "2"},
                      {"T.FindItemIndex({1, 2, 3}, 3.0)", "2"},
                      {"T.Contains({1, 2, 3}, 4)", "false"},
                      {"T.FindItemIndex({'x', 'y'}, 'y')", "1"},
                      {"T.FindItemIndex({a, b}, b.transform.gameObject)", "1"},
                      {"T.Contains({a, b}, twin)", "false"},
                      {"T.Contains({}, a)", "false"},
                      {"T.TryGet({[1] = 'one', [5] = 'five'}, 5)", "five"},
                      {"T.TryGet({[1] = 'one'}, 2)", "nil"},
                      {"T.TryGet({coins = 9}, 'coins')", "9"},
                      {"T.TryGet({[a] = 7}, a)", "7"},
                      {"T.DictIsNullOrEmpty({[3] = 1})", "false"},
                      {"T.DictIsNullOrEmpty({})", "true"},
                      {"T.DictIsNullOrEmpty(nil)", "true"},
                      {"T.URand", "nil"},
                      {"T.pattern:find('2600', 1, true) ~= nil", "true"},
                  });
    // The generator is the one the draws use: reseeding repeats what it gave.
    EXPECT_EQ(Run(R"(local T = Host.Tools
        T.InitRand(9)
        local first = {T.URand:Range(0, 1000), T.URand:NextDouble(), T.URand:NextFloat()}
        T.InitRand(9)
        return tostring(T.Range(0, 1000) == first[1] and T.URand:NextDouble() == first[2] and
                        T.Value() == first[3]))"),
              "true");
    EXPECT_EQ(Run("return Host.Tools.GetRandIndex({})"), "-1");
}

// Guards against the touch position needing an argument and never coming back, and against the
// sprite helper taking four numbers instead of a rectangle.
TEST_F(FoundationScripts, GameUtilityGivesOutParametersAsResultsAndTakesRectangles) {
    auto& input = engine::Input::Current();
    input.BeginFrame();
    input.TouchDown(1, {10, 20});
    const char* touch =
        "local state, pos = Host.GameUtility.GetTouchState() "
        "return state .. ' ' .. pos.x .. ' ' .. pos.y";
    EXPECT_EQ(Run(touch), "1 10.0 20.0");
    input.TouchDown(2, {30, 40});
    EXPECT_EQ(Run(touch), "-1 0.0 0.0");

    EXPECT_EQ(Run(R"(local tex = Engine.Texture2D(8, 4)
        local sprite = Host.GameUtility.GetSpriteByTexture2D(tex, Engine.Rect(2, 0, 6, 4), Engine.Vector2(0.5, 0.5))
        local r = sprite.rect
        return r.x .. ' ' .. r.width .. ' ' .. r.height)"),
              "2.0 6.0 4.0");
}

// Guards against a destroyed texture, a missing path or a destroyed template being an error where
// the helpers answer a missing one with a neutral value.
TEST_F(FoundationScripts, MissingAndDestroyedArgumentsGetTheNeutralAnswers) {
    host::RegisterComponentTypes();
    Run(R"(gone = Engine.Texture2D(2, 2)
        png = Host.GameUtility.Texture2DEncodeToPNG(gone)
        ghost = Engine.SceneObject("Ghost")
        ghostText = ghost:AddComponent(Engine.Text)
        Engine.Object.Destroy(gone)
        Engine.Object.Destroy(ghost))");
    Frame();
    ExpectResults(*this, "local G = Host.GameUtility",
                  {
                      {"#png > 0", "true"},
                      {"G.Texture2DEncodeToPNG(gone)", "nil"},
                      {"G.Texture2DEncodeToJPG(gone)", "nil"},
                      {"G.LoadTexture2DImage(gone, png, false)", "false"},
                      {"G.GetSpriteByTexture2D(gone, Engine.Rect(0, 0, 1, 1), Engine.Vector2(0, 0))", "nil"},
                      {"G.SafeReadAllText(nil)", "nil"},
                      {"G.SafeReadAllBytes(nil)", "nil"},
                      {"G.SafeReadAllLines(nil)", "nil"},
                      {"G.SafeWriteAllText(nil, 'x')", "false"},
                      {"G.SafeWriteAllBytes(nil, 'x')", "false"},
                      {"G.SafeWriteAllLines(nil, {'x'})", "false"},
                      {"G.SafeClearDir(nil)", "true"},
                      {"G.SafeDeleteDir(nil)", "true"},
                      {"G.SafeDeleteFile(nil)", "true"},
                      {"G.SafeRenameFile(nil, 'x')", "false"},
                      {"G.SafeCopyFile(nil, 'x')", "false"},
                      {"G.GetAllFilesInFolder(nil)", "nil"},
                      {"G.GetSpecifyFilesInFolder(nil, {'.png'}, false)", "nil"},
                      {"G.LoadImageByPath('missing.png', 16, 16, 4)", "nil"},
                      {"Host.ObjectPool.Preload('Ghost', 2, ghost, nil)", "false"},
                      {"(function() local root = Engine.SceneObject('Root') "
                       "G.AutoMatchDeviceResolution(root.transform, Engine.Vector2(1080, 1920)) "
                       "return root.transform.localScale.z end)()",
                       "1.0"},
                  });
    EXPECT_EQ(ErrorOf("ghostText:ActiveObj() ghostText:FreezeObj()"), "");
}
