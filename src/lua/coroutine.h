#pragma once

#include "lua/reference.h"

namespace lua {

/// A Lua function run as a coroutine, step by step, by a host routine. What it yields (a wait
/// instruction, say) is left for the caller to look at: `TryGet<WaitForSeconds>(co.Yielded())`.
class Coroutine {
public:
    /// Throws base::TypeError when `function` is not a function.
    explicit Coroutine(const Reference& function);

    /// Runs to the next yield or to the end; true once finished (also when the environment is
    /// gone). Throws ScriptError with the coroutine's trace; the coroutine is finished then.
    bool Resume();

    bool Finished() const { return finished; }

    /// The first value of the last yield; nil when it yielded nothing or has finished.
    const Reference& Yielded() const { return yielded; }

private:
    Reference thread;
    lua_State* co = nullptr;
    Reference yielded;
    bool finished = false;
};

}  // namespace lua
