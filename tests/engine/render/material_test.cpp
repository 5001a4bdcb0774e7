// Material properties without a GPU: kinds kept apart, unknown shaders replaced.
#include "engine/render/material.h"
#include "base/error.h"
#include "base/log.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/scene/object_table.h"

#include <gtest/gtest.h>

namespace {

TEST(Material, KeepsEachPropertyUnderItsKindAndRefusesAnotherKind) {
    engine::ManualClock clock;
    // The texture below is created in the object table and later destroyed through this runtime,
    // so the runtime has to exist first.
    engine::Runtime runtime(clock);
    engine::Material material("UI/GreyStrength");
    auto* texture = engine::ObjectTable::Create<engine::Texture2D>("t", 1, 1);
    material.SetFloat("_Strength", 0.25f);
    material.SetColor("_Color", {1, 0.5f, 0, 1});
    material.SetVector("_Offset", {1, 2, 3, 4});
    material.SetTexture("_MaskTex", texture);
    material.SetFloat("_Strength", 0.75f);  // replaces, does not add
    EXPECT_EQ(material.GetFloat("_Strength"), 0.75f);
    EXPECT_EQ(material.GetColor("_Color"), (base::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(material.GetVector("_Offset"), (engine::Vector4{1, 2, 3, 4}));
    EXPECT_EQ(material.GetTexture("_MaskTex"), texture);
    // A name held under another kind throws just as an absent name does, with no conversion and no
    // default.
    EXPECT_THROW(material.GetColor("_Strength"), base::ArgumentError);
    EXPECT_THROW(material.GetFloat("_Missing"), base::ArgumentError);
    material.SetFloatArray("_Weights", std::vector<float>{1, 2});
    EXPECT_EQ(material.GetFloatArray("_Weights"), (std::vector<float>{1, 2}));
    // Arrays are kinds of their own: a float array can be read neither as colours nor as a single
    // float.
    EXPECT_THROW(material.GetColorArray("_Weights"), base::ArgumentError);
    EXPECT_THROW(material.GetFloat("_Weights"), base::ArgumentError);
    // Comes last because it ends the texture's life. The material then answers null instead of a
    // dangling pointer.
    runtime.DestroyNow(texture);
    EXPECT_EQ(material.GetTexture("_MaskTex"), nullptr) << "a destroyed texture is not handed out";
}

TEST(Material, AnUnknownShaderIsLoggedAndBecomesDefault) {
    std::vector<std::string> errors;
    // The sink refers to the local vector and is added before the material is built, since the
    // error is logged in the constructor.
    const int sink = base::log::AddSink([&](base::LogLevel level, std::string_view line) {
        if (level == base::LogLevel::Error) errors.emplace_back(line);
    });
    engine::Material material("UI/NoSuchShader");
    // Removed before the checks: a failed ASSERT returns at once and would leave a sink that
    // writes to a destroyed vector.
    base::log::RemoveSink(sink);
    EXPECT_EQ(material.ShaderName(), "Default");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("UI/NoSuchShader"), std::string::npos);
}

}  // namespace
