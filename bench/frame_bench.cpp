// A frame of the engine with 10,000 objects, 1,000 of them updating, beside a plain loop making the
// same 1,000 virtual calls on the same components: the difference is what the frame adds.
#include "bench_case.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"

#include <memory>

namespace {

// OnUpdate is reached both ways, through the runtime's Update phase and by the plain loop's direct
// call, so both sides raise the same count.
struct Counter : engine::Component {
    REELHOST_OBJECT(Counter, engine::Component)
    std::int64_t count = 0;
    void OnUpdate() override { ++count; }
    engine::PhaseMask Phases() const override { return engine::Wants(engine::Phase::Update); }
};

struct Idle : engine::Component {
    REELHOST_OBJECT(Idle, engine::Component)
};

struct World {
    // Must stay declared before the runtime, which is constructed on it and, in reverse order of
    // declaration, destroyed before it.
    engine::ManualClock clock;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>(clock);
    std::vector<Counter*> counters;

    World() {
        for (int i = 0; i < 10000; ++i) {
            auto* object = engine::SceneObject::Create("Object");
            // True for 0, 10 and so on up to 9990, which gives 1,000 counters among 9,000 idle
            // objects.
            if (i % 10 == 0) {
                counters.push_back(&object->AddComponent<Counter>());
            } else {
                object->AddComponent<Idle>();
            }
        }
        Step();  // the starts
    }
    void Step() {
        clock.Advance(1.0 / 60);
        runtime->Step();
    }
};

const bool registered = bench::Register([] {
    auto world = std::make_shared<World>();
    // Base pointers, so that each call goes through virtual dispatch. The components belong to the
    // world, which the floor body captures as well to keep them alive.
    auto plain =
        std::make_shared<std::vector<engine::Component*>>(world->counters.begin(), world->counters.end());
    // One iteration is 1,000 updates on either side; with the limit of 4.0, a plain loop of 2 µs
    // allows a frame of 8 µs.
    return std::vector<bench::Case>{{
        "frame: 10,000 objects, 1,000 updating",
        4.0,
        [world](std::int64_t iterations) {
            for (std::int64_t i = 0; i < iterations; ++i) world->Step();
            bench::Sink(world->counters.front()->count);
        },
        [world, plain](std::int64_t iterations) {
            for (std::int64_t i = 0; i < iterations; ++i)
                for (auto* component : *plain) component->OnUpdate();
            bench::Sink(world->counters.front()->count);
        },
    }};
});

}  // namespace
