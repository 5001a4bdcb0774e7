#pragma once

#include "engine/ui/ui_fixture.h"

namespace widget_testing {

/// The UI fixture with still frames: a finger that is down stays down and where it is.
struct WidgetFixture : ui_testing::UiFixture {
    void Still() {
        engine::Input::Current().BeginFrame();
        Frame();
    }
};

}  // namespace widget_testing
