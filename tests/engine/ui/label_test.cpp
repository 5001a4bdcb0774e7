// Labels on the text layout: sizes, wrapping, fallback font, bad text, and no work when steady.
#include "ui_fixture.h"

#include "engine/render/material.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_components.h"

using engine::Label;
using ui_testing::UiFixture;

using Labels = UiFixture;

namespace {

Label& NewLabel(engine::Component& parent, const char* text, base::Vector2 size) {
    auto& label = UiFixture::NewRect(parent, "Label", {0, 0}, size).Owner().AddComponent<Label>();
    label.SetText(text);
    label.SetFontSize(20);
    return label;
}

}  // namespace

// Guards against a label that does not wrap at its width or misreports its preferred size; the
// label has no font of its own, so this also shows the built-in font drawing.
TEST_F(Labels, WrapsAtItsWidthAndReportsPreferredSize) {
    auto& canvas = NewCanvas();
    auto& label = NewLabel(canvas, "one two three four five six", {80, 200});
    Frame();
    EXPECT_GT(label.LineCount(), 2);
    EXPECT_GT(label.PreferredWidth(), 80);
    const float wrappedHeight = label.PreferredHeight();
    label.GetRectTransform().SetSizeDelta({1000, 200});
    Frame();
    EXPECT_EQ(label.LineCount(), 1);
    EXPECT_LT(label.PreferredHeight(), wrappedHeight);
    EXPECT_NE(label.MainTexture(), nullptr);
    EXPECT_FALSE(label.GetMesh().Empty());
}

// Guards against crashes and silent blanks on the texts a game really gets: Chinese, mark-up,
// and bytes that are not UTF-8.
TEST_F(Labels, DrawsChineseMarkupAndBadBytes) {
    auto& canvas = NewCanvas();
    const char* texts[] = {"网络连接失败，请重试", "<color=#ff0000>红</color> and <b>bold</b>",
                           "bad \xff\xfe bytes \xe4\xb8", ""};
    std::vector<Label*> labels;
    for (const auto* text : texts) labels.push_back(&NewLabel(canvas, text, {400, 100}));
    labels[1]->SetOutlineDistance(2);
    Frame();
    for (std::size_t i = 0; i + 1 < labels.size(); ++i)
        EXPECT_FALSE(labels[i]->GetMesh().Empty()) << texts[i];
    EXPECT_TRUE(labels.back()->GetMesh().Empty());
    // The outline quads come first and in the outline colour.
    EXPECT_EQ(labels[1]->GetMesh().Vertices()[0].color, (engine::Color32{0, 0, 0, 255}));
}

// Guards against a steady screen laying text out again, and against a change that does not.
TEST_F(Labels, RelayoutOnlyOnChange) {
    auto& canvas = NewCanvas();
    auto& label = NewLabel(canvas, "Score 10", {200, 40});
    Frame();
    Frame();
    const auto layouts = Label::LayoutCount();
    const auto meshes = engine::Graphic::RebuildCount();
    Frame();
    Frame();
    EXPECT_EQ(Label::LayoutCount(), layouts);
    EXPECT_EQ(engine::Graphic::RebuildCount(), meshes);
    label.SetText("Score 11");
    Frame();
    EXPECT_EQ(Label::LayoutCount(), layouts + 1);
}

// Guards against the host's shader names drawing in colour: they must reach the grey shaders.
TEST_F(Labels, HostShaderNamesGiveGreyMaterials) {
    engine::RegisterUiComponents();
    for (const char* name : {"Custom/UIGray", "Custom/UIMaskGray", "Custom/UIMaskGrayAddColor"}) {
        auto* material = engine::Create<engine::Material>(name);
        EXPECT_EQ(material->ShaderName(), name);
    }
}
