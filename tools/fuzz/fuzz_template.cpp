// A template (".prefab") naming any of the component types the host knows.
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/content/template_reader.h"
#include "engine/scene/scene_object.h"
#include "fuzz_input.h"
#include "host/core/component_types.h"

namespace {

// The statics are built in order on the first call and then shared by all inputs. The runtime is
// built from the clock, so the clock comes first and is destroyed after it.
engine::Runtime& Engine() {
    static engine::ManualClock clock;
    static engine::Runtime runtime{clock};
    static const bool registered = (host::RegisterComponentTypes(), true);
    (void)registered;
    return runtime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& runtime = Engine();
    fuzz::Refusable([&] {
        // Destroyed at once, so that objects don't pile up in the shared runtime.
        runtime.DestroyNow(engine::TemplateReader::ReadTemplate(fuzz::Text(data, size), "fuzz.prefab"));
    });
    return 0;
}
