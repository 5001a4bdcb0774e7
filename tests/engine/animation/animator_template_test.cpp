/*
 * Templates are read from JSON text with a controller spliced into an Animator component, then
 * checked for what they yield. Good controllers arrive inline or by resource name, and the inline
 * one is also instantiated and stepped to show that a copy really animates. Bad ones must end in a
 * base::FormatError that says where in the template the fault lies. The fixture supplies the
 * hand-stepped runtime, the log's warnings and errors, and the registered "Counting" behaviour
 * that some of the bad controllers refer to.
 */
#include "base/error.h"
#include "base/files.h"
#include "engine/animation/animation_fixture.h"
#include "engine/content/instantiate.h"
#include "engine/content/template_reader.h"
#include "engine/device/platform.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

using namespace engine;
using testing_support::AnimationTest;
using testing_support::tipsBubbleController;

namespace {

using AnimatorTemplates = AnimationTest;

// The controller is pasted in as raw JSON, so a caller passes an object, a number, or a resource
// name that still carries its own quotes. The child has to be called "Scale", because the bubble's
// curves find their target by that path.
std::string BubbleTemplate(std::string_view controller) {
    return R"({"name": "QPAP", "components": [{"type": "Animator", "speed": 1, "controller": )" +
           std::string(controller) + R"(}], "children": [{"name": "Scale"}]})";
}

}  // namespace

// Copies go through the component's JSON, so this also guards writing the controller back.
TEST_F(AnimatorTemplates, AnInlineControllerRunsInEveryCopy) {
    auto* prefab = TemplateReader::ReadTemplate(BubbleTemplate(tipsBubbleController), "qpap.prefab");
    auto& copy = Instantiate(*prefab);
    auto* animator = copy.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->HasController());
    // A fatal check, since the next lines index the list. Clips keep the order of the controller's
    // text (qpClose, qpOpen, qpCloseAnim), which makes index 1 the 0.25 s opening clip.
    ASSERT_EQ(animator->Clips().size(), 3u);
    EXPECT_EQ(animator->Clips()[1]->name, "qpOpen");
    EXPECT_FLOAT_EQ(animator->Clips()[1]->length, 0.25f);

    animator->SetTrigger("open");
    // This frame only makes the switch: qpOpen is entered at its start and the 0.1 s is not played
    // into it. The next frame's 0.125 s is then exactly half of the 0.25 s clip, hence a scale of
    // 0.5.
    Frames(1, 0.1);
    Frames(1, 0.125);
    EXPECT_TRUE(animator->IsCurrentState(0, "qpOpen"));
    EXPECT_EQ(copy.GetTransform().Find("Scale")->localScale, (base::Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(problems.empty());
}

// A text in place of the controller object is a resource name without folder or extension:
// "Animators/TipsBubble" is found at Resources/Animators/TipsBubble.json below the platform's
// folder. The file must be written before the template is read, as reading is what resolves the
// name.
TEST_F(AnimatorTemplates, AControllerMayComeFromAResource) {
    testing_support::TempFolder folder;
    Platform platform(DeviceProfile{}, AppPaths{.builtin = folder.Path(), .appData = folder.Path()});
    Platform::Install(&platform);
    std::filesystem::create_directories(folder / "Resources/Animators");
    base::WriteFileAtomically(folder / "Resources/Animators/TipsBubble.json", tipsBubbleController);

    auto* prefab = TemplateReader::ReadTemplate(BubbleTemplate(R"("Animators/TipsBubble")"), "qpap.prefab");
    EXPECT_EQ(prefab->GetComponent<Animator>()->Clips().size(), 3u);
    EXPECT_THAT([] { TemplateReader::ReadTemplate(BubbleTemplate(R"("Animators/Missing")"), "qpap.prefab"); },
                testing::ThrowsMessage<base::FormatError>(
                    testing::HasSubstr("controller names the missing resource \"Animators/Missing\"")));
    // The platform is a local installed by address, so it has to be withdrawn before it goes out
    // of scope. The checks above are EXPECTs, which do not leave the function when they fail, so
    // this line is still reached then.
    Platform::Install(nullptr);
}

TEST_F(AnimatorTemplates, ABadControllerNamesTheMember) {
    // Each row pairs a controller with a part of the message it must cause. All of them are
    // well-formed JSON, so the complaint comes from reading the controller and not from parsing
    // the text. The behaviour rows rely on "Counting" being registered: only then does "Countin"
    // count as unknown, and only then can the reader get as far as refusing "lable" or a label of
    // 5.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"5", "components[0].controller must be an object or a resource path"},
        {R"({"layers": []})", "controller.layers needs at least one layer"},
        {R"({"parameters": [{"name": "n", "type": "integer"}], "layers": [{"states": [{"name": "a"}]}]})",
         "controller.parameters[0].type must be"},
        {R"({"layers": [{"states": [{"name": "a", "transitions": [{"to": "b", "exitTime": 1}]}]}]})",
         "controller.layers[0].states[0].transitions[0].to names the unknown state \"b\""},
        {R"({"layers": [{"states": [{"name": "a", "transitions": [{"to": "a", "conditions": [{"parameter": "go"}]}]}]}]})",
         "transitions[0].conditions[0].parameter names the unknown parameter \"go\""},
        {R"({"parameters": [{"name": "go", "type": "trigger"}], "layers": [{"states": [{"name": "a", "transitions": [
             {"to": "a", "conditions": [{"parameter": "go", "equals": 1}]}]}]}]})",
         "conditions[0].equals cannot compare a trigger"},
        {R"({"layers": [{"states": [{"name": "a", "transitions": [{"to": "a"}]}]}]})",
         "transitions[0] needs conditions or an exit time"},
        {R"({"layers": [{"states": [{"name": "a", "transitions": [{"to": "a", "exitTime": 1, "duration": 0.1}]}]}]})",
         "transitions[0] has the unknown member \"duration\""},
        {R"({"layers": [{"states": [{"name": "a", "behaviours": {"type": "Counting"}}]}]})",
         "controller.layers[0].states[0].behaviours must be an array"},
        {R"({"layers": [{"states": [{"name": "a", "behaviours": ["Counting"]}]}]})",
         "states[0].behaviours[0] must be an object"},
        {R"({"layers": [{"states": [{"name": "a", "behaviours": [{"label": "x"}]}]}]})",
         "states[0].behaviours[0] needs \"type\""},
        {R"({"layers": [{"states": [{"name": "a", "behaviours": [{"type": "Countin"}]}]}]})",
         "states[0].behaviours[0].type names the unknown behaviour \"Countin\""},
        {R"({"layers": [{"states": [{"name": "a"}, {"name": "b", "behaviours": [{"type": "Counting"},
             {"type": "Counting", "lable": "x"}]}]}]})",
         "states[1].behaviours[1] has the unknown member \"lable\""},
        {R"({"layers": [{"states": [{"name": "a", "behaviours": [{"type": "Counting", "label": 5}]}]}]})",
         "states[0].behaviours[0].label must be a text"},
        {R"({"clips": [{"name": "c", "curves": [{"property": "localScal", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}],
             "layers": [{"states": [{"name": "a", "clip": "c"}]}]})",
         "controller.clips[0].curves[0].property names the unknown property \"localScal\""},
        {R"({"clips": [{"name": "c", "curves": [{"property": "localScale",
             "keys": [{"time": 1, "value": [0, 0, 0]}, {"time": 0.5, "value": [1, 1, 1]}]}]}],
             "layers": [{"states": [{"name": "a", "clip": "c"}]}]})",
         "curves[0].keys[1].time is before the key ahead of it"},
        {R"({"clips": [{"name": "c", "curves": [{"property": "active", "keys": [{"time": 0, "value": 1}]}]}],
             "layers": [{"states": [{"name": "a", "clip": "c"}]}]})",
         "curves[0].keys[0].value must be true or false"},
    };
    for (const auto& [controller, message] : cases) {
        // ADD_FAILURE is not fatal, so a controller that is wrongly accepted is reported and the
        // remaining rows still run.
        try {
            TemplateReader::ReadTemplate(BubbleTemplate(controller), "qpap.prefab");
            ADD_FAILURE() << "read without complaint: " << controller;
        } catch (const base::FormatError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(message));
            // The message must open with the template's name and the component's place in it; the
            // row's own text covers the path further in, such as layers[0].states[0].
            EXPECT_THAT(e.what(), testing::StartsWith("qpap.prefab: template.components[0].controller"));
        }
    }
}
