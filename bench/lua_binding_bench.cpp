// The binding layer against the Lua C API written by hand, the way a careful programmer would
// without a binding layer: one C function per member, userdata checked by luaL_checkudata.
// Both sides run the same Lua loop and reach the same C++ object.
#include "base/vector.h"
#include "bench_case.h"
#include "lua/environment.h"

#include <cstring>
#include <memory>

namespace {

// The one object behind both sides. Its total is not set back between batches, so Add carries on
// from wherever the last batch or the field set loop left it; the loops measure the cost of a
// call, not the sum.
struct Counter : std::enable_shared_from_this<Counter> {
    std::int64_t total = 0;
    base::Vector3 position{1, 2, 3};

    static std::int64_t Twice(std::int64_t value) { return value * 2; }
    std::int64_t Add(std::int64_t value) { return total += value; }
    base::Vector3 Position() const { return position; }
};

// The floor: a userdata holding a pointer, as hand-written bindings of host objects do.
constexpr const char* floorMethods = "FloorCounter";
// Methods and fields get separate metatables: a method is found through a plain __index table,
// while a field needs a C function as __index. One metatable for both would send method lookups
// through that function too.
constexpr const char* floorFields = "FloorFields";
constexpr const char* floorVector = "FloorVector3";

// The userdata block holds a Counter*, so the first dereference reads the pointer and the second
// reaches the object. luaL_checkudata raises a Lua error when argument 1 is not a userdata of the
// given type.
Counter& FloorSelf(lua_State* L, const char* type) {
    return **static_cast<Counter**>(luaL_checkudata(L, 1, type));
}

int FloorTwice(lua_State* L) {
    lua_pushinteger(L, Counter::Twice(luaL_checkinteger(L, 1)));
    return 1;
}

int FloorAdd(lua_State* L) {
    Counter& counter = FloorSelf(L, floorMethods);
    lua_pushinteger(L, counter.Add(luaL_checkinteger(L, 2)));
    return 1;
}

int FloorPosition(lua_State* L) {
    const base::Vector3 position = FloorSelf(L, floorMethods).Position();
    auto* value = static_cast<base::Vector3*>(lua_newuserdatauv(L, sizeof(base::Vector3), 0));
    *value = position;
    luaL_setmetatable(L, floorVector);
    return 1;
}

int FloorIndex(lua_State* L) {
    Counter& counter = FloorSelf(L, floorFields);
    // Null for a key that is neither a string nor a number, hence the test before strcmp. An
    // unknown key reads as nil, while FloorNewIndex raises an error for it.
    const char* key = lua_tostring(L, 2);
    if (key && std::strcmp(key, "total") == 0) {
        lua_pushinteger(L, counter.total);
        return 1;
    }
    lua_pushnil(L);
    return 1;
}

int FloorNewIndex(lua_State* L) {
    Counter& counter = FloorSelf(L, floorFields);
    const char* key = lua_tostring(L, 2);
    if (!key || std::strcmp(key, "total") != 0) return luaL_error(L, "no field %s", key ? key : "?");
    counter.total = luaL_checkinteger(L, 3);
    return 0;
}

// Message handler for lua_pcall: it runs before the stack unwinds, so the failing calls can still
// be listed. Level 1 leaves this function itself out.
int FloorTraceback(lua_State* L) {
    luaL_traceback(L, L, lua_tostring(L, 1), 1);
    return 1;
}

// Leaves one userdata on the stack. It does not own the counter, and the metatables have no __gc,
// so Bench must keep the object alive for as long as scripts can reach it.
void PushFloorObject(lua_State* L, Counter* counter, const char* type) {
    // The userdata holds just the pointer.
    // NOLINTNEXTLINE(bugprone-sizeof-expression)
    *static_cast<Counter**>(lua_newuserdatauv(L, sizeof(Counter*), 0)) = counter;
    luaL_setmetatable(L, type);
}

// The metatables must exist before PushFloorObject runs, as it finds them by name. Each block
// leaves the stack as it found it.
void MakeFloor(lua_State* L, Counter* counter) {
    luaL_newmetatable(L, floorMethods);
    lua_newtable(L);
    lua_pushcfunction(L, &FloorAdd);
    lua_setfield(L, -2, "Add");
    lua_pushcfunction(L, &FloorPosition);
    lua_setfield(L, -2, "Position");
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
    luaL_newmetatable(L, floorFields);
    lua_pushcfunction(L, &FloorIndex);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, &FloorNewIndex);
    lua_setfield(L, -2, "__newindex");
    lua_pop(L, 1);
    luaL_newmetatable(L, floorVector);
    lua_pop(L, 1);

    lua_newtable(L);
    lua_pushcfunction(L, &FloorTwice);
    lua_setfield(L, -2, "Twice");
    lua_setglobal(L, "FloorStatics");
    PushFloorObject(L, counter, floorMethods);
    lua_setglobal(L, "floorObject");
    PushFloorObject(L, counter, floorFields);
    lua_setglobal(L, "floorFields");
}

/// One environment with both sides bound, and the loops that drive them.
struct Bench {
    lua::Environment env;
    std::shared_ptr<Counter> counter = std::make_shared<Counter>();

    Bench() {
        env.Host()
            .Namespace("Bench")
            .Class<Counter>("Counter")
            .Static<&Counter::Twice>("Twice")
            .Method<&Counter::Add>("Add")
            .Method<&Counter::Position>("Position")
            .Field<&Counter::total>("total");
        lua::PushShared(env.State(), counter);
        lua_setglobal(env.State(), "object");
        MakeFloor(env.State(), counter.get());
    }

    /// A Body that runs `loop` (a Lua function of the iteration count) once.
    bench::Body Loop(const std::string& body) {
        // Compiling happens here, outside the timed batch. The chunk returns a function that the
        // delegate calls once a batch, so the crossing from host to Lua is spread over n
        // iterations. With n = 1000 the static call loop returns 2 + 4 + ... + 2000 = 1,001,000.
        auto loop = env.DoString("return function(n) local acc = 0 " + body + " return acc end", "bench")[0]
                        .As<base::Delegate<std::int64_t(std::int64_t)>>();
        return [loop](std::int64_t iterations) { bench::Sink(loop(iterations)); };
    }
};

std::vector<bench::Case> MakeCases() {
    auto b = std::make_shared<Bench>();
    std::vector<bench::Case> cases;
    auto pair = [&](const char* name, const std::string& ours, const std::string& floor) {
        cases.push_back({name, 1.25, b->Loop(ours), b->Loop(floor), "lua bindings"});
    };
    pair("lua: static call", "local C = Host.Bench.Counter for i = 1, n do acc = acc + C.Twice(i) end",
         "local C = FloorStatics for i = 1, n do acc = acc + C.Twice(i) end");
    pair("lua: method call", "local o = object for i = 1, n do acc = o:Add(1) end",
         "local o = floorObject for i = 1, n do acc = o:Add(1) end");
    pair("lua: field get", "local o = object for i = 1, n do acc = acc + o.total end",
         "local o = floorFields for i = 1, n do acc = acc + o.total end");
    pair("lua: field set", "local o = object for i = 1, n do o.total = i end acc = o.total",
         "local o = floorFields for i = 1, n do o.total = i end acc = o.total");
    // v starts as nil and keeps the last vector, so acc is 1 once the loop has run. Each floor
    // pass allocates a userdata, so garbage collection is part of the figure.
    pair("lua: returned vector",
         "local o, v = object for i = 1, n do v = o:Position() end acc = v and 1 or 0",
         "local o, v = floorObject for i = 1, n do v = o:Position() end acc = v and 1 or 0");

    // The host calling a script function: a delegate against a hand-written protected call.
    auto script = b->env.DoString("return function(x) return x + 1 end", "bench")[0];
    auto delegate = script.As<base::Delegate<std::int64_t(std::int64_t)>>();
    lua_State* L = b->env.State();
    script.Push(L);
    // Pops the function and keeps it in the registry, so it is not collected and can be fetched by
    // number.
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    cases.push_back({"lua: delegate call", 1.25,
                     [b, delegate](std::int64_t iterations) {
                         std::int64_t sum = 0;
                         for (std::int64_t i = 0; i < iterations; ++i) sum += delegate(i);
                         bench::Sink(sum);
                     },
                     [b, L, ref](std::int64_t iterations) {
                         std::int64_t sum = 0;
                         for (std::int64_t i = 0; i < iterations; ++i) {
                             // The handler goes in at top + 1, the function at top + 2 and the
                             // argument above it. lua_pcall replaces the last two with one result
                             // and leaves the handler, so going back to top drops both. From top =
                             // 0, the handler is at 1 and the result at 2.
                             const int top = lua_gettop(L);
                             lua_pushcfunction(L, &FloorTraceback);
                             lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
                             lua_pushinteger(L, i);
                             if (lua_pcall(L, 1, 1, top + 1) != LUA_OK)
                                 throw std::runtime_error(lua_tostring(L, -1));
                             sum += lua_tointeger(L, -1);
                             lua_settop(L, top);
                         }
                         bench::Sink(sum);
                     },
                     "lua bindings"});
    return cases;
}

const bool registered = bench::Register(&MakeCases);

}  // namespace
