// Script coroutines as engine routines: a Lua function runs as a coroutine owned by a component,
// and what it yields decides when it goes on: nothing for the next frame, or one of the engine's
// wait instructions.
#include "base/log.h"
#include "bindings/engine/engine_bindings.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "host/foundation/script_handles.h"
#include "lua/coroutine.h"
#include "lua/reference.h"

namespace bindings {
namespace {

/// What a script yields to wait; made by Engine.WaitForSeconds and its siblings.
struct WaitInstruction {
    // The kind decides which other member counts: seconds for Seconds and RealSeconds, condition
    // for Until and While, and neither for EndOfFrame and FixedUpdate.
    enum class Kind { Seconds, RealSeconds, EndOfFrame, FixedUpdate, Until, While };
    Kind kind = Kind::EndOfFrame;
    float seconds = 0;
    lua::Reference condition;
};

WaitInstruction ForSeconds(float seconds) {
    return {WaitInstruction::Kind::Seconds, seconds, {}};
}
WaitInstruction ForRealSeconds(float seconds) {
    return {WaitInstruction::Kind::RealSeconds, seconds, {}};
}
WaitInstruction ForEndOfFrame() {
    return {WaitInstruction::Kind::EndOfFrame, 0, {}};
}
WaitInstruction ForFixedUpdate() {
    return {WaitInstruction::Kind::FixedUpdate, 0, {}};
}
// Checks the type when the instruction is made, so the error appears at the script line that
// called WaitUntil or WaitWhile. Left until later, it would surface inside Holds, which merely
// logs it and ends the wait.
WaitInstruction ForCondition(lua::Reference condition, bool until) {
    if (condition.Type() != LUA_TFUNCTION) throw base::TypeError("a function expected");
    return {until ? WaitInstruction::Kind::Until : WaitInstruction::Kind::While, 0, std::move(condition)};
}
WaitInstruction Until(lua::Reference condition) {
    return ForCondition(std::move(condition), true);
}
WaitInstruction While(lua::Reference condition) {
    return ForCondition(std::move(condition), false);
}

// Returns true when the wait is over, for both kinds. WaitUntil ends once the condition holds,
// WaitWhile once it stops holding.
bool Holds(const lua::Reference& condition, bool until) {
    // A failing condition ends the wait rather than stalling the routine for good.
    try {
        // Lua's own truth: everything but nil and false holds.
        const auto result = condition.As<base::Delegate<lua::Reference()>>()();
        // A condition returning 0 or an empty string counts as true, as in Lua and unlike C++.
        // With 0, WaitUntil ends and WaitWhile goes on waiting.
        const bool value =
            result.Type() != LUA_TNIL && !(result.Type() == LUA_TBOOLEAN && !result.As<bool>());
        return until ? value : !value;
    } catch (const std::exception& e) {
        base::log::Error("wait condition failed: {}", e.what());
        return true;
    }
}

// Drives one Lua coroutine from a C++ one: each turn resumes the script, looks at what it yielded
// and yields the matching engine wait. The function is taken by value because a C++ coroutine
// keeps its parameters in its own frame; a reference could outlive its target while the routine is
// suspended.
engine::Routine RunScript(lua::Reference function) {
    lua::Coroutine coroutine(function);
    while (true) {
        bool finished = false;
        try {
            // Runs the script up to its next yield or its end, and gives true at the end.
            finished = coroutine.Resume();
        } catch (const lua::ScriptError& e) {
            // A script error ends this routine alone: it is logged with its Lua trace and does not
            // travel on into the code that runs the routines.
            base::log::Error("script routine error: {}\n{}", e.Message(), e.Trace());
            co_return;
        }
        if (finished) co_return;
        // Both pointers look into the value the script yielded, and at most one of them is set.
        // What a wait needs is copied into locals before suspending, so nothing depends on that
        // value while the routine sleeps.
        const auto* wait = coroutine.Yielded().TryGet<WaitInstruction>();
        const auto* other = coroutine.Yielded().TryGet<engine::RoutineHandle>();
        if (other) {
            // Yielding the handle from StartCoroutine makes this routine wait for that other one.
            const engine::RoutineHandle handle = *other;
            co_yield handle;
        } else if (!wait) {
            // Anything that is neither a routine nor a wait instruction means the next frame, not
            // just nil: yielding the number 5 waits one frame, not five seconds.
            co_yield engine::NextFrame();
        } else if (wait->kind == WaitInstruction::Kind::Seconds) {
            const engine::Seconds seconds{wait->seconds};
            co_yield seconds;
        } else if (wait->kind == WaitInstruction::Kind::RealSeconds) {
            const engine::RealSeconds seconds{wait->seconds};
            co_yield seconds;
        } else if (wait->kind == WaitInstruction::Kind::EndOfFrame) {
            co_yield engine::EndOfFrame();
        } else if (wait->kind == WaitInstruction::Kind::FixedUpdate) {
            co_yield engine::FixedStep();
        } else {
            const lua::Reference condition = wait->condition;
            const bool until = wait->kind == WaitInstruction::Kind::Until;
            // The engine side has just an Until wait, so WaitWhile uses it too, with Holds
            // reversing the answer. The lambda captures by value and keeps its own reference to
            // the Lua function.
            const engine::Until holds{[condition, until] { return Holds(condition, until); }};
            co_yield holds;
        }
    }
}

// The type is checked before the routine is created, so a wrong argument raises an error in the
// caller instead of a logged failure later. The component owns the routine, and StopAllCoroutines
// on that same component reaches it.
engine::RoutineHandle StartCoroutine(engine::Component& owner, lua::Reference function) {
    if (function.Type() != LUA_TFUNCTION) throw base::TypeError("a function expected");
    return owner.StartRoutine(RunScript(std::move(function)));
}
void StopCoroutine(engine::Component& owner, const engine::RoutineHandle& routine) {
    owner.StopRoutine(routine);
}
void StopAllCoroutines(engine::Component& owner) {
    owner.StopAllRoutines();
}
bool IsRunning(engine::RoutineHandle& routine) {
    return routine.IsRunning();
}

}  // namespace

void BindRoutines(lua::Namespace& engine) {
    // Bound without constructor or members: scripts get instructions from the WaitFor functions
    // and can do no more than yield them.
    engine.Class<WaitInstruction>("WaitInstruction");
    engine.Class<engine::RoutineHandle>("Routine").Property<&IsRunning>("running");
    engine.Function<&ForSeconds>("WaitForSeconds")
        .Function<&ForRealSeconds>("WaitForSecondsRealtime")
        .Function<&ForEndOfFrame>("WaitForEndOfFrame")
        .Function<&ForFixedUpdate>("WaitForFixedUpdate")
        .Function<&Until>("WaitUntil")
        .Function<&While>("WaitWhile");
    // Adds the coroutine methods to Component; BindSceneTree binds further members under the same
    // class name.
    engine.Class<engine::Component>("Component")
        .Method<&StartCoroutine>("StartCoroutine")
        .Method<&StopCoroutine>("StopCoroutine")
        .Method<&StopAllCoroutines>("StopAllCoroutines");
}

}  // namespace bindings
