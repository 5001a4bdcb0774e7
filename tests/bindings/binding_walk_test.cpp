// Calls every member the scripts can reach with arguments no script should pass. Each call must
// return or raise a Lua error; a crash, an abort or a sanitizer report fails the whole binary.

#include "script_fixture.h"

#include "base/log.h"
#include "host/core/component_types.h"
#include "lua/class_catalog.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <string>

using testing_support::ScriptFixture;

namespace {

// The walker, in Lua, so that every call goes through pcall as a script's would.
constexpr std::string_view walker = R"lua(
local skip = ...
local MaxArgs = 6
local trace = os.getenv("BINDING_WALK_TRACE") ~= nil
local NaN = 0 / 0
-- A value of each wrong kind: nothing, a string and a table where numbers or objects go, a
-- number where an object goes, and numbers that no length, index or library should see.
local bad = table.pack(nil, "x", {}, 1, 0, -1, NaN, math.huge, -math.huge, 1e308, -1e308, 2 ^ 53,
                       math.maxinteger, math.mininteger, 2 ^ 31 - 1, -2 ^ 31, 1e-320, function() end)
walk = {calls = 0, answered = 0, members = 0, deep = 0, walked = {}, oddErrors = {}}

local instances, destroyed, bases = {}, {}, {}
for _, entry in ipairs(catalog) do bases[entry.name] = entry.base end

local function ClassOf(value)
    if type(value) ~= "userdata" then return nil end
    local name = getmetatable(value)
    return type(name) == "string" and name or nil
end

local function Alive(value)
    return not tostring(value):find("(destroyed)", 1, true)
end

local function Keep(...)
    for i = 1, select("#", ...) do
        local value = select(i, ...)
        local name = ClassOf(value)
        if name and Alive(value) then
            local list = {}
            for _, kept in ipairs(instances[name] or {}) do
                if Alive(kept) then list[#list + 1] = kept end
            end
            instances[name] = list
            if #list < 2 then list[#list + 1] = value end
        end
    end
end

local function Try(name, f, ...)
    walk.calls = walk.calls + 1
    local result = table.pack(pcall(f, ...))
    if result[1] then
        walk.answered = walk.answered + 1
        Keep(table.unpack(result, 2, result.n))
    elseif type(result[2]) ~= "string" then
        walk.oddErrors[#walk.oddErrors + 1] = name .. ": " .. type(result[2])
    end
    return result
end

local function Live(name)
    for _, object in ipairs(instances[name] or {}) do
        if Alive(object) then return object end
    end
end

-- A value that an argument error says was expected, so that the walk reaches the next argument.
local function GoodFor(expected)
    if expected == "integer" or expected == "enumeration" or expected:match("^u?int%d+$") then return 1 end
    if expected == "number" then return 1.5 end
    if expected == "string" then return "a" end
    if expected == "boolean" then return true end
    if expected == "function" then return function() end end
    if expected == "table" or expected:match(" table$") then return {} end
    if expected == "an engine class" then return Engine.SceneObject end
    local live = Live(expected)
    if live ~= nil then return live end
    -- The walk may have destroyed every one so far: make another.
    if expected == "SceneObject" or expected == "Object" then return Engine.SceneObject("fresh") end
    if expected == "Transform" then return Engine.SceneObject("fresh").transform end
    for _, entry in ipairs(catalog) do
        if entry.name == expected then
            local holder = Engine.SceneObject("fresh " .. expected)
            local ok, made = pcall(holder.AddComponent, holder, entry.class)
            if ok and made ~= nil then return made end
        end
    end
end

-- Learns from the argument errors a prefix of acceptable arguments, then puts each bad value in
-- each place, with and without the good arguments after it.
local function Sweep(name, call)
    call()
    for _, count in ipairs({1, 2, 3, MaxArgs}) do
        for i = 1, bad.n do
            local args = {}
            for k = 1, count do args[k] = bad[i] end
            call(table.unpack(args, 1, count))
        end
    end
    local good = {}
    for k = 1, MaxArgs do
        local result = call(table.unpack(good, 1, k - 1))
        if result[1] then break end
        local at, expected = tostring(result[2]):match("argument (%d+): (.-) expected")
        if tonumber(at) ~= k then break end
        local value = GoodFor(expected)
        if value == nil then
            if trace then io.stderr:write("no value for ", expected, "\n") end
            break
        end
        good[k] = value
    end
    local known = #good
    if known > 0 then walk.deep = walk.deep + 1 end
    for k = 1, known + 1 do
        for i = 1, bad.n do
            local args = {table.unpack(good, 1, known)}
            args[k] = bad[i]
            call(table.unpack(args, 1, k))
            if k < known then call(table.unpack(args, 1, known)) end
        end
    end
end

local function Walked(name)
    walk.members = walk.members + 1
    walk.walked[name] = true
    if trace then io.stderr:write("walk ", name, "\n") end
end

local operators = {
    __add = function(a, b) return a + b end, __sub = function(a, b) return a - b end,
    __mul = function(a, b) return a * b end, __div = function(a, b) return a / b end,
    __mod = function(a, b) return a % b end, __pow = function(a, b) return a ^ b end,
    __idiv = function(a, b) return a // b end, __concat = function(a, b) return a .. b end,
    __lt = function(a, b) return a < b end, __le = function(a, b) return a <= b end,
    __unm = function(a) return -a end, __len = function(a) return #a end,
    __call = function(a, ...) return a(...) end,
}

-- A component of the class on an object of its own, a destroyed one beside it, and what the
-- constructor makes without arguments.
local function MakeObjects(entry)
    local class, SceneObject = entry.class, Engine.SceneObject
    if entry.constructors > 0 and not skip[entry.name .. "()"] then Try(entry.name, class) end
    local holder = SceneObject("walk " .. entry.name)
    local ok, component = pcall(holder.AddComponent, holder, class)
    if ok and component ~= nil then
        Keep(component)
        local doomed = SceneObject("doomed " .. entry.name)
        local made, victim = pcall(doomed.AddComponent, doomed, class)
        Engine.Object.DestroyImmediate(doomed)
        if made and victim ~= nil then destroyed[entry.name] = victim end
    end
end

-- Every object the walk can make before it starts, and what the static properties give.
function WalkPrepare()
    local Object, SceneObject = Engine.Object, Engine.SceneObject
    for _, entry in ipairs(catalog) do
        MakeObjects(entry)
        for _, property in ipairs(entry.staticProperties) do
            if not skip[entry.name .. "." .. property.name] then
                Try(entry.name, function() return entry.class[property.name] end)
            end
        end
    end
    local gone = SceneObject("gone")
    Keep(gone, gone.transform)
    destroyed.SceneObject = SceneObject("gone too")
    destroyed.Transform = destroyed.SceneObject.transform
    Object.DestroyImmediate(destroyed.SceneObject)
    local function Add(value)
        if value ~= nil then
            bad.n = bad.n + 1
            bad[bad.n] = value
        end
    end
    Add(destroyed.SceneObject)
    Add(destroyed.Transform)
    Add(Live("SceneObject"))
    -- Vectors that no physics, navigation or drawing library should be handed.
    local inf = math.huge
    for _, make in ipairs({
        function() return Engine.Vector3(NaN, NaN, NaN) end,
        function() return Engine.Vector3(inf, -inf, 1e308) end,
        function() return Engine.Vector2(NaN, inf) end,
        function() return Engine.Quaternion(NaN, 0, 0, NaN) end,
        function() return Engine.Color(NaN, inf, -1, NaN) end,
    }) do
        local ok, value = pcall(make)
        if ok then Add(value) end
    end
end

function WalkClass(index)
    local entry = catalog[index]
    local class, className = entry.class, entry.name
    local function Skipped(member) return skip[className .. "." .. member] end

    if entry.constructors > 0 and not skip[className .. "()"] then
        Walked(className .. "()")
        Sweep(className .. "()", function(...) return Try(className, class, ...) end)
    end
    for _, name in ipairs(entry.statics) do
        if not Skipped(name) then
            local member = className .. "." .. name
            Walked(member)
            local f = class[name]
            Sweep(member, function(...) return Try(member, f, ...) end)
        end
    end
    for _, property in ipairs(entry.staticProperties) do
        if not Skipped(property.name) then
            local member = className .. "." .. property.name
            Walked(member)
            local before = Try(member, function() return class[property.name] end)
            if property.writable then
                for i = 1, bad.n do
                    Try(member, function() class[property.name] = bad[i] end)
                end
                if before[1] then pcall(function() class[property.name] = before[2] end) end
            end
        end
    end

    -- Earlier calls may have destroyed this class's objects (a scene load destroys most).
    if Live(className) == nil then MakeObjects(entry) end
    local selves = {}
    for _, object in ipairs(instances[className] or {}) do
        if Alive(object) then selves[#selves + 1] = object end
    end
    -- A base class's members are also called on an object of a class derived from it.
    if #selves == 0 then
        for _, other in ipairs(catalog) do
            local base = bases[other.name]
            while base and base ~= className do base = bases[base] end
            if base and Live(other.name) then
                selves[1] = Live(other.name)
                break
            end
        end
    end
    if trace and #selves == 0 and (#entry.methods > 0 or #entry.properties > 0) then
        io.stderr:write("no object of ", className, "\n")
    end
    local wrongSelves = table.pack(nil, 1, "x", {}, destroyed[className], destroyed.SceneObject,
                                   Live("Vector3"))
    for _, name in ipairs(entry.methods) do
        if not Skipped(name) then
            local member = className .. ":" .. name
            Walked(member)
            local f = class[name]
            for i = 1, wrongSelves.n do
                Try(member, f, wrongSelves[i])
                Try(member, f, wrongSelves[i], nil, nil)
            end
            for _, self in ipairs(selves) do
                if Alive(self) then Sweep(member, function(...) return Try(member, f, self, ...) end) end
            end
        end
    end
    for _, property in ipairs(entry.properties) do
        if not Skipped(property.name) then
            local member = className .. "." .. property.name
            Walked(member)
            local targets = {destroyed[className]}
            for _, object in ipairs(selves) do targets[#targets + 1] = object end
            for _, object in ipairs(targets) do
                local before = Try(member, function() return object[property.name] end)
                if property.writable then
                    for i = 1, bad.n do
                        Try(member, function() object[property.name] = bad[i] end)
                    end
                    if before[1] then pcall(function() object[property.name] = before[2] end) end
                end
            end
        end
    end
    for _, name in ipairs(entry.metamethods) do
        local operator = operators[name]
        if operator and not Skipped(name) then
            local member = className .. "." .. name
            Walked(member)
            for _, self in ipairs(selves) do
                for i = 1, bad.n do
                    Try(member, operator, self, bad[i])
                    Try(member, operator, bad[i], self)
                end
            end
        end
    end
end

-- The free functions of the namespaces, which belong to no class.
function WalkFunctions()
    local seen = {}
    local function Visit(table, path)
        if seen[table] then return end
        seen[table] = true
        for key, value in pairs(table) do
            local name = path .. "." .. tostring(key)
            if type(value) == "function" and not skip[name] then
                Walked(name)
                Sweep(name, function(...) return Try(name, value, ...) end)
            elseif type(value) == "table" and getmetatable(value) == nil then
                Visit(value, name)
            end
        end
    end
    Visit(Host, "Host")
    Visit(Engine, "Engine")
end
)lua";

// Members left out of the walk, each with its reason. The "ffi" module is never reached: the walk
// goes through the bound classes and the Host and Engine namespaces only, and ffi, which calls any
// C function it is told to, checks nothing it is passed by design.
const std::pair<std::string_view, std::string_view> skipped[] = {
    {"Application.Quit", "ends the run loop the test steps"},
    {"VelloNativeManager.RestartApp", "relaunches the process"},
    {"SceneManager.RestartToLoginScene", "restarts the app"},
};

// Both tests below share this set-up: the component types are registered so that the walk can add
// a component of each catalog class that allows it, and console logging is silenced while bad
// arguments pour in. The base fixture supplies `env`, `Run`, `ErrorOf` and `Frame`.
struct BindingWalk : ScriptFixture {
    void SetUp() override {
        host::RegisterComponentTypes();  // the player's: every component a script may add
        ScriptFixture::SetUp();
        // The walker reads the same variable, so setting it turns on both the log and the walker's
        // own trace of each member it enters. Only its presence counts: even an empty value
        // enables them. With it set, the last "walk" line on stderr names the member that was
        // running when the process died.
        base::log::SetConsoleEnabled(std::getenv("BINDING_WALK_TRACE") != nullptr);
    }
    void TearDown() override {
        // The base tears down while the console is still quiet, so whatever the walked objects log
        // on their way out stays hidden as well.
        ScriptFixture::TearDown();
        // The console switch is not part of the fixture and outlives it, so it is turned back on
        // for the tests that follow in the same process.
        base::log::SetConsoleEnabled(true);
    }
};

}  // namespace

// The order here is fixed: the catalog and the skip table become globals, the walker chunk loads,
// WalkPrepare makes objects, WalkClass runs once for each catalog entry, and WalkFunctions takes
// the free functions last. An ordinary Lua error inside a walked call does not fail the test,
// because Try runs it through pcall and only counts it. The checks at the end guard the walk
// itself: that it reached known members, and that the errors raised were strings.
TEST_F(BindingWalk, EveryMemberAnswersBadArgumentsWithAValueOrALuaError) {
    lua_State* L = env->State();
    // The catalog is left on top of the stack and `lua_setglobal` pops it. It must be a global
    // before the walker chunk loads, because that chunk loops over it at once to record the base
    // of each class.
    lua::PushClassCatalog(L);
    lua_setglobal(L, "catalog");
    // The list becomes Lua source such as `return {["Application.Quit"] = "ends the run loop the
    // test steps",}`; Lua accepts the trailing comma. Constructors are looked up as `Name()`, and
    // class members with a dot even when they are methods, although the walk records methods with
    // a colon. Free functions are looked up by their full path, starting with `Host.` or
    // `Engine.`. The walker only tests whether a key is present. Texts are not escaped, so a quote
    // or backslash in a reason would change the chunk.
    std::string skipTable = "return {";
    for (const auto& [member, reason] : skipped)
        skipTable += fmt::format("[\"{}\"] = \"{}\",", member, reason);
    skipTable += "}";
    auto skip = env->DoString(skipTable, "skip");
    // The first result of the chunk is the table itself. It goes back on the stack so that it can
    // be stored under the name the next chunk passes to the walker.
    skip[0].Push(L);
    lua_setglobal(L, "walkSkip");
    // The walker begins with `local skip = ...`, so it is wrapped in a vararg function and called
    // with the table. Its `walk` record and the three Walk functions are globals that later chunks
    // can call, while `bad`, `instances` and `destroyed` are locals those functions share. State
    // therefore carries over from one DoString to the next.
    env->DoString(std::string("return (function(...) ") + std::string(walker) + " end)(walkSkip)", "walker");

    // WalkPrepare tries to give each class an object and keeps at most two live ones per class. It
    // also extends the 18 bad values by a destroyed object, its transform, a live object and five
    // vectors or colours with NaN or infinite parts, which makes 26 if all of them can be built.
    // The nil among them is counted because the list keeps its length in `bad.n`.
    env->DoString("WalkPrepare()", "walk");
    Frame();
    const auto classes = std::stoi(Run("return #catalog"));
    // The index starts at 1 and includes the last class because WalkClass uses it directly on the
    // Lua array.
    for (int i = 1; i <= classes; ++i) {
        // Sweep first passes the same bad value one, two, three and six times, then learns good
        // arguments from the errors: "argument 2: number expected" makes it try 1.5 there. For a
        // member with two known arguments and 26 bad values that is 1 + 104 + 3 + 104 = 212 calls.
        // Methods are also called on wrong selves first. Writable properties get back the value
        // read beforehand, if that read succeeded, so bad values do not leak into later classes.
        env->DoString(fmt::format("WalkClass({})", i), "walk");
        // A frame after each class makes the engine step over the state the calls left behind. A
        // value that a setter accepted must also survive the update that uses it, and a crash
        // there points at a class walked shortly before.
        Frame();
    }
    // This follows plain tables down from `Host` and `Engine` and does not enter tables that have
    // a metatable. A `seen` set ends the recursion when tables refer to each other.
    env->DoString("WalkFunctions()", "walk");
    // The last calls get several frames, so that work they put off to a later update also runs
    // while the test is watching.
    for (int i = 0; i < 10; ++i) Frame();

    // The walk reached members of each kind, through the catalog and the namespaces.
    for (const char* member : {"SceneObject()", "SceneObject:AddComponent", "Transform.localPosition",
                               "Time.timeScale", "Object.Destroy", "Vector3.__add"})
        EXPECT_EQ(Run(fmt::format("return tostring(walk.walked['{}'] == true)", member)), "true") << member;
    // Try notes each error value that is not a string, as the member's name and the type of the
    // value. Joining the notes puts the culprits into the failure message, and an empty result
    // means there were none.
    EXPECT_EQ(Run("return table.concat(walk.oddErrors, ', ')"), "");
    // Nothing here is asserted; the line shows how far the walk went. `fmt` fills in the class
    // count, and Lua adds its own counters when the chunk runs. "Answered" counts calls that
    // returned without an error. The last figure counts sweeps that learned at least one good
    // argument, so a sharp drop can mean that the wording of argument errors no longer fits the
    // pattern Sweep matches.
    std::fprintf(
        stderr, "%s\n",
        Run(fmt::format("return ('walked ' .. walk.members .. ' members of {} classes in ' .. walk.calls "
                        ".. ' calls, ' .. walk.answered .. ' answered; ' .. walk.deep .. ' sweeps got past "
                        "an argument')",
                        classes))
            .c_str());
}

// The calls that once crashed the walk or tripped a sanitizer, each with the argument it needed.
TEST_F(BindingWalk, ArgumentsThatOnceBrokeAMemberRaiseLuaErrors) {
    // In Lua `0 / 0` is NaN and raises nothing by itself, and `^` yields a float, so `2 ^ 31 - 1`
    // arrives as 2147483647.0, the largest 32-bit integer. `-2 ^ 31` is read as `-(2 ^ 31)`, the
    // smallest one. These values fit the integer type, so the refusal has to come from the
    // member's own range check.
    const std::pair<const char*, const char*> cases[] = {
        {"Host.DateTimeUtils.AddHours(0 / 0)", "leave the calendar"},
        {"Host.DateTimeUtils.AddDays(2 ^ 31 - 1)", "leaves the calendar"},
        {"Host.DateTime.FromFields(2 ^ 31 - 1, 1, 1, 0, 0, 0)", "is not a time of the calendar"},
        {"Engine.Curve.Linear(0, 0, 1, 1):GetKey(-2 ^ 31)", "outside"},
        {"Engine.SceneObject('line'):AddComponent(Engine.LineRenderer).positionCount = 2 ^ 31 - 1",
         "cannot have 2147483647 points"},
        {"Host.Tools.GenerateRandArray(2 ^ 31 - 1)", "too many"},
        {"Host.BaseUtils.GenerateRandArray(2 ^ 31 - 1)", "a random array of length"},
    };
    // Matching part of the message, and not just any error, keeps a misspelt name in a chunk from
    // passing as the expected refusal.
    for (const auto& [chunk, message] : cases)
        EXPECT_THAT(ErrorOf(chunk), testing::HasSubstr(message)) << chunk;
}
