/*
 * The test builds one object with an animator from prefab text, then drives it through a series of
 * Lua chunks. Results are checked twice over: through what the script is told, and on the child's
 * transform in C++. The first chunk leaves `animator` as a global that the later ones use, so
 * their order matters.
 */
#include "engine/animation/animation_components.h"
#include "engine/animation/animation_fixture.h"
#include "engine/animation/animator.h"
#include "engine/content/instantiate.h"
#include "engine/content/template_reader.h"
#include "engine/scene/transform.h"
#include "script_fixture.h"

#include <gmock/gmock.h>

namespace {

using AnimatorScript = testing_support::ScriptFixture;

// Guards the script surface the loading screen and its helpers use: a component found by type,
// triggers, the state query, Play with and without a layer, speed, parameters and clips.
TEST_F(AnimatorScript, DrivesAnAnimatorFromLua) {
    engine::RegisterAnimationComponents();
    const std::string prefab = R"({"name": "QPAP", "components": [{"type": "Animator", "controller": )" +
                               std::string(testing_support::tipsBubbleController) +
                               R"(}], "children": [{"name": "Scale"}]})";
    auto& bubble = engine::Instantiate(*engine::TemplateReader::ReadTemplate(prefab, "qpap.prefab"));
    bubble.SetName("QPAP");
    Frame();

    Run(R"(
        animator = Engine.SceneObject.Find("QPAP"):GetComponent(Engine.Animator)
        animator:SetTrigger("open")
    )");
    Frame(0.1);
    EXPECT_EQ(Run(R"(return animator:GetCurrentAnimatorStateInfo(0):IsName("qpOpen"))"), "true");
    EXPECT_EQ(Run(R"(return animator:IsCurrentState(0, "qpOpen"))"), "true");

    Run(R"(
        animator.speed = 2
        animator:Play("qpCloseAnim")
    )");
    // At speed 2 this 0.05 s frame plays 0.1 s of the closing state.
    Frame(0.05);
    EXPECT_FLOAT_EQ(bubble.GetTransform().Find("Scale")->localScale.x, 0.5f);
    // The third argument starts the state at its end. From the beginning, 0.1 s would not finish
    // the 0.25 s clip and the scale would not be exactly 1.
    Run(R"(animator:Play("qpOpen", 0, 1))");
    Frame(0.05);
    EXPECT_EQ(bubble.GetTransform().Find("Scale")->localScale.x, 1);

    EXPECT_EQ(Run(R"(
        local clips = animator:Clips()
        return #clips .. " " .. clips[2].name .. " " .. clips[2].length .. " " .. tostring(clips[2].isLooping)
    )"),
              "3 qpOpen 0.25 false");
    EXPECT_EQ(Run(R"(animator:SetInteger("open", 3) return animator:HasController())"), "true");
    // The value is left out on purpose; the error has to name the member.
    EXPECT_THAT(ErrorOf(R"(animator:SetFloat("open"))"), testing::HasSubstr("SetFloat"));
}

}  // namespace
