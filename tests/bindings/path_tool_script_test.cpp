#include "script_fixture.h"

namespace {

using testing_support::ScriptFixture;

using PathToolScript = ScriptFixture;

TEST_F(PathToolScript, SamplesCurvesAndRefusesCountsThatCannotEnd) {
    EXPECT_EQ(Run(R"(
        local v = {Engine.Vector3(0, 0, 0), Engine.Vector3(1, 2, 0), Engine.Vector3(4, 0, 0)}
        local counts = {}
        for _, n in ipairs({8, 10, 20}) do counts[#counts + 1] = #Host.BeizerTool.GetBeizerList_n(v, n) end
        return table.concat(counts, ","))"),
              "9,10,20");
    EXPECT_EQ(Run("return tostring(Host.BeizerTool.Bezier_2(Engine.Vector3(0,0,0), Engine.Vector3(1,2,0), "
                  "Engine.Vector3(2,0,0), 0.5).y)"),
              "1.0");
    EXPECT_NE(ErrorOf("Host.BeizerTool.GetBeizerList_n({Engine.Vector3(0,0,0)}, -1)").find("negative"),
              std::string::npos);
    EXPECT_NE(ErrorOf("Host.BeizerTool.GetBeizerList_2(Engine.Vector3(0,0,0), Engine.Vector3(0,0,0), "
                      "Engine.Vector3(0,0,0), 0)")
                  .find("at least 1"),
              std::string::npos);
    EXPECT_NE(ErrorOf("Host.BeizerTool.Bezier_n({}, 0.5)").find("empty"), std::string::npos);
}

}  // namespace
