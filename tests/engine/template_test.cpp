/*
 * Reads scene objects from JSON templates, copies them into the scene and loads them by path from
 * a resources folder. TemplateReader turns text into a sleeping template, Instantiate makes a live
 * copy of it, and Resources finds the file first and then hands back an object of the type asked
 * for. Spinner is a small component whose fields and wake-up count make each stage visible. It
 * must be registered before a template naming it is read.
 */
#include "base/error.h"
#include "base/files.h"
#include "engine/app/runtime.h"
#include "engine/content/component_registry.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/content/template_reader.h"
#include "engine/content/text_asset.h"
#include "engine/device/platform.h"
#include "engine/scene/scene_object.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Shared by all tests in the process, so SetUp puts it back to zero.
int awakened = 0;

struct Spinner : Component {
    REELHOST_OBJECT(Spinner, Component)
    float speed = 1;
    std::string label;
    std::vector<int> steps;
    void OnCreate() override { ++awakened; }
    // Pairs each member with the name it has in the template's JSON. The reader fills fields
    // through this list, and its errors use the same names, as the "speed" case below shows.
    static constexpr auto Fields() {
        return std::tuple{base::Field{"speed", &Spinner::speed}, base::Field{"label", &Spinner::label},
                          base::Field{"steps", &Spinner::steps}};
    }
};

struct Templates : ::testing::Test {
    ManualClock clock;
    Runtime runtime{clock};
    void SetUp() override {
        // Templates name their components by text, so the type has to be known before any is read.
        RegisterComponent<Spinner>();
        awakened = 0;
    }
};

constexpr std::string_view popup = R"({
  "name": "Popup", "position": [1, 2, 3], "components": [{"type": "Spinner", "speed": 2.5, "steps": [1, 2]}],
  "children": [{"name": "Title", "active": false, "components": [{"type": "Spinner", "label": "t"}]}]
})";

}  // namespace

TEST_F(Templates, TemplatesStayAsleepAndInstancesCopyTheirFields) {
    auto* prefab = TemplateReader::ReadTemplate(popup, "popup.prefab");
    EXPECT_TRUE(prefab->IsTemplate());
    EXPECT_EQ(awakened, 0);
    // A template is kept apart from the scene, so a search by name must not find it.
    EXPECT_EQ(SceneObject::Find("Popup"), nullptr);

    auto& copy = Instantiate(*prefab);
    EXPECT_EQ(copy.Name(), "Popup(Clone)");
    EXPECT_EQ(awakened, 1);  // the inactive child stays asleep
    EXPECT_EQ(copy.GetComponent<Spinner>()->speed, 2.5f);
    EXPECT_EQ(copy.GetComponent<Spinner>()->steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(copy.GetTransform().localPosition, (base::Vector3{1, 2, 3}));
    // The lookup goes through the transform's children, which also reaches inactive ones.
    auto* title = copy.GetTransform().Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Owner().GetComponent<Spinner>()->label, "t");
    // The inactive flag is carried over from the template, which is why only one spinner woke up
    // above.
    EXPECT_FALSE(title->Owner().ActiveSelf());
}

// Damaged content must be a clear error that names the file, and leave nothing behind.
TEST_F(Templates, DamagedTemplatesAreNamedErrors) {
    // Each document is paired with a word its error must contain. The last one breaks off before
    // its closing brace, so there is no member to name and the file name is expected instead.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"name": "A", "components": [{"type": "Nope"}]})", "Nope"},
        {R"({"name": "A", "components": [{"type": "Spinner", "speed": "fast"}]})", "speed"},
        {R"({"name": "A", "children": [{"name": "B", "colour": 1}]})", "colour"},
        {R"({"name": "A", "children": 5})", "children"},
        {R"({"name": "A")", "broken.prefab"},
    };
    // Some cases go wrong only after an outer object has been described, such as the unknown
    // member inside child "B". The count at the end shows that no part of such a tree stays alive.
    const auto before = ObjectTable::LiveCount();
    for (const auto& [text, mention] : cases) {
        try {
            TemplateReader::ReadTemplate(text, "broken.prefab");
            ADD_FAILURE() << text;
        } catch (const base::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("broken.prefab"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(ObjectTable::LiveCount(), before);
}

TEST_F(Templates, ResourcesLoadByPathAndStayInsideTheirFolder) {
    testing_support::TempFolder folder;
    Platform platform(DeviceProfile{}, AppPaths{.builtin = folder.Path(), .appData = folder.Path()});
    // Installs a pointer to a local object, so it has to be taken out again at the end of the
    // test, before the platform is destroyed.
    Platform::Install(&platform);
    std::filesystem::create_directories(folder / "Resources/Controllers");
    std::filesystem::create_directories(folder / "Resources/Config");
    base::WriteFileAtomically(folder / "Resources/Controllers/AudioManager.prefab", popup);
    base::WriteFileAtomically(folder / "Resources/Config/table.json", std::string_view("{}"));
    // Lies beside the Resources folder, so "../secret" points at a file that does exist. The null
    // result further down therefore shows that the path is refused, not that the file is missing.
    base::WriteFileAtomically(folder / "secret.txt", std::string_view("no"));

    // Paths are given without an extension; the prefab is found from its bare name.
    auto* prefab = Resources::Load<SceneObject>("Controllers/AudioManager");
    ASSERT_NE(prefab, nullptr);
    // The name comes from the document, not from the file name.
    EXPECT_EQ(prefab->Name(), "Popup");
    auto* table = Resources::Load<TextAsset>("Config/table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Text(), "{}");
    EXPECT_EQ(Resources::Load<TextAsset>("../secret"), nullptr);
    // The file is there, but it holds text rather than a scene object, and a mismatch gives null
    // instead of an exception.
    EXPECT_EQ(Resources::Load<SceneObject>("Config/table"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Missing"), nullptr);
    Platform::Install(nullptr);
}
