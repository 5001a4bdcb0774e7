// The widgets as the scripts reach them, with the event data their callbacks read.
#include "script_fixture.h"

#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "host/core/component_types.h"

#include <gmock/gmock.h>

namespace {

struct WidgetScript : testing_support::DrawnScriptFixture {
    void SetUp() override {
        DrawnScriptFixture::SetUp();
        host::RegisterComponentTypes();
    }
    template <class F>
    void Touch(F&& report) {
        auto& input = engine::Input::Current();
        input.BeginFrame();
        report(input);
        Frame();
    }
};

}  // namespace

// Guards against a widget binding gap: callbacks that cannot be registered, event data the
// scripts cannot read, or members the scripts are promised but cannot reach.
TEST_F(WidgetScript, ScriptsRegisterCallbacksAndReadTheEventData) {
    platform.MutableProfile().platform = engine::RuntimePlatform::WindowsPlayer;  // no silent phone release
    Run(R"(
        Engine.SceneObject("EventSystem"):AddComponent(Engine.EventSystem)
        local root = Engine.SceneObject("Canvas")
        root:AddComponent(Engine.Canvas)
        root:AddComponent(Engine.GraphicRaycaster)
        local node = Engine.SceneObject("Hit")
        node.transform:SetParent(root.transform, false)
        node:AddComponent(Engine.Image).rectTransform.sizeDelta = Engine.Vector2(100, 100)
        heard = {}
        local touch = node:AddComponent(Host.UITouchEvent)
        touch:RegisterListener(nil, nil, nil, nil, function(data)
            local press = data.pointerPress
            heard[#heard + 1] = (press and press.name or "none") .. " " .. data.position.x .. " " .. data.clickCount
        end, nil)
        local keep = node:AddComponent(Host.UIKeepClickButton)
        keep.maxCallbackTimes = 2
        keep:RegisterButtonClickCallBack(nil, function() heard[#heard + 1] = "repeat" end, nil)
        node:AddComponent(Host.UIDrag):RegisterListener(nil, nil, nil)
        node:AddComponent(Host.UIAnimation):RegisterListener(function(param) end)
    )");
    Touch([](auto& input) { input.TouchDown(0, {400, 300}); });
    Touch([](auto& input) { input.TouchUp(0, {400, 300}); });
    EXPECT_EQ(Run("return heard[1] .. ', ' .. heard[2]"), "repeat, Hit 400.0 1");
    EXPECT_EQ(Run(R"(
        local node = Engine.SceneObject.Find("Hit")
        local touch = node:GetComponent(Host.UITouchEvent)
        touch:OnPointerClick(Host.PointerEventData())   -- the handlers are callable directly
        local keep = node:GetComponent(Host.UIKeepClickButton)
        keep:OnPointerDown(Host.PointerEventData())
        keep:Update()
        keep:FreezeObj()
        return heard[3] .. ", " .. heard[4] .. ", " .. tostring(node.activeInHierarchy) .. " " .. keep.maxCallbackTimes)"),
              "none 0.0 0, repeat, false 2");
}

// Guards against a binding gap in the pager, the carousel, the mask, the curves and the template
// settings: members the scripts are promised but cannot reach, or callbacks that never arrive.
TEST_F(WidgetScript, ScriptsDriveThePagerCarouselMaskAndCurves) {
    Run(R"(
        local root = Engine.SceneObject("Canvas")
        root:AddComponent(Engine.Canvas)
        local function Rect(name, parent, x, w)
            local node = Engine.SceneObject(name)
            node.transform:SetParent(parent.transform, false)
            local rect = Engine.RectTransform.Of(node)
            rect.anchoredPosition = Engine.Vector2(x, 0)
            rect.sizeDelta = Engine.Vector2(w, 100)
            return node
        end
        heard = {}
        local pagerNode = Rect("Pager", root, 0, 500)
        local scroll = pagerNode:AddComponent(Engine.ScrollRect)
        scroll.vertical = false
        local content = Rect("Content", pagerNode, 0, 1500)
        scroll.content = content.transform
        for i = 1, 3 do Rect("Page" .. i, content, 500 * (i - 1), 500) end
        pager = pagerNode:AddComponent(Host.UIPageView)
        pager:PageTo(3, false, nil, function(before, after) heard[#heard + 1] = before .. ">" .. after end)
        heard[#heard + 1] = pager.mCurPage .. " " .. pager:GetDestValueByPage(2)

        local strip = Rect("Strip", root, 0, 400)
        carousel = strip:AddComponent(Host.Carousel)
        carousel.CellSize = Engine.Vector2(200, 200)
        carousel.Spacing = Engine.Vector2(20, 20)
        for i = 1, 5 do carousel:AddChild(Engine.RectTransform.Of(Rect("Cell" .. i, root, 0, 200))) end
        carousel.TweenStepCount = 5
        carousel.OnIndexChange = function(index) heard[#heard + 1] = "index " .. index end

        local mask = root:AddComponent(Host.GuideMaskRaycast)
        mask:PushCircleInfo(Engine.Vector4(100, 100, 10, 0))
        heard[#heard + 1] = tostring(mask:IsRaycastLocationValid(Engine.Vector2(105, 100), nil)) .. " " ..
            tostring(mask:IsRaycastLocationValid(Engine.Vector2(300, 100), nil))

        local curve = Engine.Curve.EaseInOut(0, 0, 1, 1)
        curve:AddKey(Engine.CurveKey(2, 0))
        local tweens = root:AddComponent(Host.OVCustromDoTween)
        heard[#heard + 1] = string.format("%.5f %d %s", curve:Evaluate(0.25), curve.length,
            tostring(tweens:GetCurvesByIndex(0)))
    )");
    Frame();
    Run("carousel:MoveToIndex(2)");
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_EQ(Run("return table.concat(heard, ', ')"),
              "1>3, 3 -500.0, false true, 0.15625 3 nil, index 1, index 2");
    EXPECT_EQ(Run("return carousel.CurrentIndex .. ' ' .. carousel.CellCount"), "2 5");
    // The strip's own steps are the scripts' too: five 200-wide cells overfill a 400-wide view,
    // and a nudge along the other axis moves nothing.
    EXPECT_EQ(Run(R"(
        local offset = carousel:CalculateOffset(Engine.Vector2(30, 40))
        carousel:TweenToCorrect(Engine.Vector2(-90, 0))
        local nearest = carousel:CalcCorrectDeltaPos()
        return tostring(carousel:ContentIsLongerThanRect()) .. " " .. offset.x .. " " .. offset.y .. " "
               .. nearest.x
    )"),
              "true 30.0 0.0 -90.0");
}

// Where an object the scripts pass is gone, these operations take it as none, as nil, rather
// than raise: no child to give, no cell to add, no camera to test against, no place to play at.
TEST_F(WidgetScript, ObjectsThatAreGoneCountAsNone) {
    Run(R"(
        local function Gone(name)
            local node = Engine.SceneObject(name)
            local rect = Engine.RectTransform.Of(node)
            local camera = node:AddComponent(Engine.Camera)
            Engine.Object.DestroyImmediate(node)
            return rect, camera
        end
        goneRect, goneCamera = Gone("gone")
        local strip = Engine.SceneObject("Strip")
        Engine.RectTransform.Of(strip)
        carousel = strip:AddComponent(Host.Carousel)
        hold = Engine.SceneObject("Hold"):AddComponent(Host.UIKeepClickButton)
        music = Engine.SceneObject("Music"):AddComponent(Host.MusicPlayer)
        sound = Engine.SceneObject("Sound"):AddComponent(Host.SoundPlayer)
    )");
    const std::pair<const char*, const char*> cases[] = {
        {"return Host.Carousel.GetChild(goneRect, 0)", "nil"},
        {"carousel:AddChild(goneRect) return carousel.CellCount", "0"},
        {"hold:RegisterButtonClickCallBack(goneCamera, function() end, nil) return 'kept'", "kept"},
        {"music:PlayMusic('none', true, goneRect, 1, 500, 0, 0) return music:GetMusicName()", "nil"},
        {"sound:PlaySound('none', false, goneRect, 1, 500, 0) return 'quiet'", "quiet"},
    };
    for (const auto& [chunk, expected] : cases) EXPECT_EQ(Run(chunk), expected) << chunk;
}

// An enumeration field takes only the enumeration's values: any other number has no meaning
// for the carousel, the billboard or the template settings.
TEST_F(WidgetScript, EnumerationFieldsRefuseOtherNumbers) {
    Run(R"(node = Engine.SceneObject("Node")
        Engine.RectTransform.Of(node)
        carousel = node:AddComponent(Host.Carousel)
        board = node:AddComponent(Host.BillBoard)
        selector = node:AddComponent(Host.SortingLayerSelector)
        view = node:AddComponent(Host.UIBaseComponent))");
    const std::pair<const char*, const char*> cases[] = {
        {"carousel.MoveAxis", "2"},  {"carousel.MoveAxis", "-1"}, {"board.Axial", "3"},
        {"selector.SortLayer", "5"}, {"view.curViewType", "2"},
    };
    for (const auto& [field, value] : cases)
        EXPECT_THAT(ErrorOf(std::string(field) + " = " + value), testing::HasSubstr("enumeration"))
            << field << " = " << value;
    EXPECT_EQ(Run("carousel.MoveAxis = Host.Carousel.Axis.Vertical board.Axial = 0 selector.SortLayer = 4 "
                  "view.curViewType = 1 return carousel.MoveAxis + board.Axial + selector.SortLayer + "
                  "view.curViewType"),
              "6");
}
