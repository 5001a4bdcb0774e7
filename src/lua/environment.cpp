/*
 * Owns a Lua state from creation to close and gives the host its ways in: running chunks, reading
 * globals, adding modules and reaching the Host and Engine tables. The constructor links the state
 * to its EnvironmentCore, runs Initialise under lua_pcall, and only then binds the vectors,
 * because Engine() needs the reference that Initialise stores. C functions called by Lua receive
 * just the state and get back to the shared data through CoreOf.
 */
#include "lua/environment.h"

#include "base/log.h"

#include <exception>
#include <string>

namespace lua {
namespace {

// Lua shows a name after '@' as a file name and one after '=' as it stands. So "init.lua" becomes
// "@init.lua", while "=console" is kept.
std::string ChunkName(std::string_view name) {
    if (!name.empty() && (name.front() == '@' || name.front() == '=')) return std::string(name);
    return "@" + std::string(name);
}

int Print(lua_State* L) {
    const int count = lua_gettop(L);
    luaL_Buffer line;
    luaL_buffinit(L, &line);
    for (int i = 1; i <= count; ++i) {
        if (i > 1) luaL_addchar(&line, '\t');
        // Honours __tostring and leaves the text on top of the stack, where luaL_addvalue takes it
        // off again.
        luaL_tolstring(L, i, nullptr);
        luaL_addvalue(&line);
    }
    luaL_pushresult(&line);
    std::size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    try {
        base::log::Info("{}", std::string_view(text, length));
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
        return detail::RaiseNamed(L, "print");
    }
    return 0;
}

// Appended to package.searchers: asks the host's loaders, in the order they were added.
int HostSearcher(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    std::optional<ModuleChunk> chunk;
    try {
        for (const ModuleLoader& loader : CoreOf(L).loaders)
            if ((chunk = loader(name))) break;
    } catch (const std::exception& e) {
        lua_pushfstring(L, "module '%s': %s", name, e.what());
        chunk.reset();
        return lua_error(L);
    }
    // A string result is not an error: require adds it to its "not found" message and goes on to
    // the next searcher.
    if (!chunk) {
        lua_pushfstring(L, "no host module '%s'", name);
        return 1;
    }
    const std::string chunkName = ChunkName(chunk->chunkName);
    // Mode "t" accepts source text only; a precompiled chunk fails to load.
    if (luaL_loadbufferx(L, chunk->bytes.data(), chunk->bytes.size(), chunkName.c_str(), "t") != LUA_OK)
        return lua_error(L);
    lua_pushstring(L, chunk->chunkName.c_str());
    return 2;
}

// The global takes one copy of the table and the registry the other, so the returned reference
// stays valid even if a script reassigns the global.
int MakeNamespace(lua_State* L, const char* name) {
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setglobal(L, name);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

int Initialise(lua_State* L) {
    luaL_openlibs(L);
    lua_pushcfunction(L, &Print);
    lua_setglobal(L, "print");
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "searchers");
    lua_pushcfunction(L, &HostSearcher);
    // Being last, the host's loaders are asked only after package.preload and the file searchers
    // have found nothing.
    lua_rawseti(L, -2, static_cast<lua_Integer>(lua_rawlen(L, -2)) + 1);
    lua_pop(L, 2);
    detail::MakeViewMetatable(L);
    detail::MakeHostFunctionMetatable(L);
    CoreOf(L).hostNamespace = MakeNamespace(L, "Host");
    CoreOf(L).engineNamespace = MakeNamespace(L, "Engine");
    return 0;
}

}  // namespace

Environment::Environment() : core(std::make_unique<EnvironmentCore>()) {
    lua_State* L = luaL_newstate();
    if (!L) throw base::Error("cannot create a Lua state");
    *static_cast<EnvironmentCore**>(lua_getextraspace(L)) = core.get();
    core->state = L;
    core->anchor = std::make_shared<Anchor>(L);
    lua_pushcfunction(L, &Initialise);
    if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
        // The destructor does not run when a constructor throws, so this path closes the state
        // itself, after copying out the message that lives in it.
        const std::string message = detail::ErrorText(L, -1);
        core->anchor->Release();
        lua_close(L);
        throw base::Error("cannot set up the Lua state: " + message);
    }
    NamespaceTable engine = Engine();
    BindVectors(engine);
}

Environment::~Environment() {
    // Script values that the host still holds now read as nil and call as nothing.
    core->anchor->Release();
    // Closing runs the remaining finalizers; `core` is still alive here, as members are destroyed
    // after this body.
    lua_close(core->state);
}

void Environment::AddModuleLoader(ModuleLoader loader) {
    core->loaders.push_back(std::move(loader));
}

// Only registers `open`; it runs when a script first requires the module.
void Environment::AddBuiltinModule(std::string_view name, lua_CFunction open) {
    lua_State* L = State();
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    lua_pushlstring(L, name.data(), name.size());
    lua_pushcfunction(L, open);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

std::vector<Reference> Environment::DoString(std::string_view text, std::string_view chunkName,
                                             const Reference* environment) {
    lua_State* L = State();
    detail::StackRestore restore{L, lua_gettop(L)};
    lua_pushcfunction(L, &detail::MessageHandler);
    const int handler = lua_gettop(L);
    const std::string name = ChunkName(chunkName);
    if (luaL_loadbufferx(L, text.data(), text.size(), name.c_str(), "t") != LUA_OK)
        throw ScriptError(detail::ErrorText(L, -1), "");
    if (environment) {
        environment->Push(L);
        if (lua_type(L, -1) != LUA_TTABLE)
            throw base::TypeError(fmt::format("{}: the environment must be a table", name));
        // The first upvalue of a loaded chunk is _ENV, so replacing it redirects the chunk's
        // global reads and writes to the given table.
        lua_setupvalue(L, -2, 1);
    }
    if (lua_pcall(L, 0, LUA_MULTRET, handler) != LUA_OK) detail::ThrowScriptFailure(L);
    std::vector<Reference> results;
    // The call replaces the chunk with its results, which start just above the handler: with the
    // handler at 1, three results lie at 2 to 4. References are taken before `restore` drops them
    // from the stack.
    for (int i = handler + 1; i <= lua_gettop(L); ++i) results.push_back(Reference::At(L, i));
    return results;
}

Reference Environment::GetGlobal(std::string_view name) {
    lua_State* L = State();
    detail::StackRestore restore{L, lua_gettop(L)};
    PushGlobal(name);
    return Reference::At(L, -1);
}

void Environment::PushGlobal(std::string_view name) {
    lua_State* L = State();
    // Raw, so that a strict-globals metatable cannot raise outside a protected call.
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    // Drops the globals table from under the value, so exactly one value is left for the caller to
    // pop; it is nil for an unknown name.
    lua_remove(L, -2);
}

NamespaceTable Environment::Host() {
    return NamespaceTable(State(), core->hostNamespace, "Host");
}

NamespaceTable Environment::Engine() {
    return NamespaceTable(State(), core->engineNamespace, "Engine");
}

void Environment::Tick() {
    core->anchor->FreeDropped();
    // Forgetting expired delegates is linear, so do it only once the cache has doubled.
    if (core->delegates.size() > 2 * core->delegatesAfterPrune + 64) {
        // If the last prune left 100 entries, the next one waits for more than 264. The added 64
        // spares a small cache from being scanned on every tick.
        std::erase_if(core->delegates, [](const auto& entry) { return entry.second.expired(); });
        core->delegatesAfterPrune = core->delegates.size();
    }
}

void Environment::FullCollect() {
    lua_gc(State(), LUA_GCCOLLECT);
}

}  // namespace lua
