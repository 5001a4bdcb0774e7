// In-process restarts of the packed sample while it plays: a spin request, the chat connection
// and the scripts' callbacks are in flight each time. Nothing may stay behind.
#include "support/in_process_app.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

TEST(InProcessRestart, LeavesNoThreadOrDescriptorBehind) {
    testing_support::TempFolder folder;
    testing_support::InProcessApp app(folder.Path(), REELHOST_PACK, REELHOST_SAMPLE);
    ASSERT_TRUE(app.UntilPlaying(1)) << app.Log();
    app.Restart();
    ASSERT_TRUE(app.UntilPlaying(2)) << app.Log();
    const auto first = testing_support::MeasureProcess();
    for (int run = 3; run <= 4; ++run) {
        app.Restart();
        ASSERT_TRUE(app.UntilPlaying(run)) << app.Log();
    }
    const auto later = testing_support::MeasureProcess();
    EXPECT_EQ(later.threads, first.threads);
    EXPECT_EQ(later.descriptors, first.descriptors);
    // Every run went through the whole outside-service start-up again.
    EXPECT_EQ(app.Count("SdkManager HandleSystemPopLogic end"), 4) << app.Log();
    EXPECT_EQ(app.Count("GameMain.Start"), 4);
}
