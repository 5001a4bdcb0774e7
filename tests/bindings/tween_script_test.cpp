#include "base/log.h"
#include "bindings/bind_all.h"
#include "engine/app/runtime.h"
#include "engine/tween/tween_system.h"
#include "lua/environment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TweenScript : public ::testing::Test {
public:
    TweenScript() {
        bindings::BindAll(env);
        sink = base::log::AddSink([this](base::LogLevel level, std::string_view line) {
            if (level == base::LogLevel::Error) errors.emplace_back(line);
        });
    }
    ~TweenScript() override { base::log::RemoveSink(sink); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(0.25);
            runtime.Step();
        }
    }
    template <class T>
    T Eval(const std::string& expression) {
        return env.DoString("return " + expression, "test")[0].As<T>();
    }
    void Run(const std::string& text) { env.DoString(text, "test"); }

    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    lua::Environment env;
    std::vector<std::string> errors;
    int sink = 0;
};

// Guards the script surface end to end: chained settings, a sequence with a transform shortcut,
// an interval and callbacks, an endless paused fade, and killing by target.
TEST_F(TweenScript, DrivesTweensFromLua) {
    Run(R"(
        Engine.Tween.Clear()
        Engine.Tween.Init(false, true, Engine.TweenLogLevel.ErrorsOnly)
        box = Engine.SceneObject("Box")
        log = {}
        glide = Engine.Tween.Sequence()
            :Append(box.transform:TweenLocalMoveX(10, 1):SetEase(Engine.Ease.Linear))
            :AppendInterval(0.5)
            :AppendCallback(function() log[#log + 1] = "step" end)
            :OnComplete(function() log[#log + 1] = "done" end)
        alpha = 1
        fade = Engine.Tween.To(function() return alpha end, function(v) alpha = v end, 0, 1)
            :SetEase(Engine.Ease.Linear):SetLoops(-1, Engine.LoopType.Yoyo):SetTarget(box)
        fade:Pause()
    )");
    Frames(2);
    EXPECT_FLOAT_EQ(Eval<float>("box.transform.localPosition.x"), 5);
    EXPECT_EQ(Eval<float>("alpha"), 1);
    EXPECT_EQ(Eval<int>("Engine.Tween.PausedCount()"), 1);
    Run("fade:Play()");
    Frames(4);
    EXPECT_EQ(Eval<std::string>("table.concat(log, ',')"), "step,done");
    EXPECT_FALSE(Eval<bool>("glide:IsActive()"));
    EXPECT_FLOAT_EQ(Eval<float>("alpha"), 0);
    Run("glide:Kill()");  // a dead handle is harmless
    EXPECT_EQ(Eval<int>("Engine.Tween.Kill(box)"), 1);
    EXPECT_EQ(Eval<int>("Engine.Tween.PlayingCount() + Engine.Tween.PausedCount()"), 0);
    EXPECT_TRUE(errors.empty());
}

// Guards the boundary: a Lua error inside a callback is logged and the tween still ends, and
// a wrong argument is a Lua error naming the member.
TEST_F(TweenScript, ScriptErrorsStayScriptErrors) {
    Run(R"(
        finished = false
        Engine.Tween.Float(0, 1, 0.5, function(v) end)
            :OnUpdate(function() error("boom") end)
            :OnComplete(function() finished = true end)
    )");
    Frames(2);
    EXPECT_TRUE(Eval<bool>("finished"));
    EXPECT_EQ(errors.size(), 2u);
    try {
        Run("Engine.Tween.Sequence():Append(42)");
        FAIL() << "no error";
    } catch (const lua::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("Append"), std::string::npos) << e.what();
    }
}

}  // namespace
