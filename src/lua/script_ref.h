#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct lua_State;

namespace lua {

/// What an environment shares with the script values that the host holds. Those may outlive the
/// environment and may be dropped on any thread, so a drop off the owner thread only queues the
/// registry slot; the environment's tick frees it.
class Anchor {
public:
    explicit Anchor(lua_State* state);

    /// The main Lua thread, or nullptr once the environment is released. Owner thread only.
    lua_State* State() const { return state; }

    /// Frees the registry slot at once on the owner thread; on any other it queues the slot for
    /// FreeDropped. After Release it does nothing: the state is gone with its slots.
    void Drop(int ref);
    /// Frees the slots that other threads dropped. Owner thread only.
    void FreeDropped();
    /// Called by the environment before it closes the Lua state.
    void Release();
    std::size_t PendingDrops() const;

private:
    lua_State* state;
    const std::thread::id owner;
    mutable std::mutex mutex;
    std::vector<int> dropped;
};

/// One registry slot holding a Lua value; freed when the last holder lets go of it.
class ScriptRef {
public:
    ScriptRef(std::shared_ptr<Anchor> anchor, int ref) : anchor(std::move(anchor)), ref(ref) {}
    ~ScriptRef() { anchor->Drop(ref); }
    ScriptRef(const ScriptRef&) = delete;
    ScriptRef& operator=(const ScriptRef&) = delete;

    /// Takes a reference to the value at `index` of the environment's Lua stack.
    static std::shared_ptr<ScriptRef> FromStack(lua_State* L, int index);

    /// The environment's main thread, or nullptr when it is gone.
    lua_State* State() const { return anchor->State(); }
    int Ref() const { return ref; }
    /// Pushes the value, or nil when the environment is gone (onto `L`, which must be of this environment).
    void Push(lua_State* L) const;

private:
    std::shared_ptr<Anchor> anchor;
    int ref;
};

}  // namespace lua
