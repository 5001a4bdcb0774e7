// "rapidjson".decode on any text; what it accepts must encode, and encode the same again.
#include "fuzz_input.h"
#include "fuzz_script.h"

namespace {

constexpr const char* Prelude = R"(
    local json = require "rapidjson"
    function check(text)
        local value = json.decode(text)
        if value == nil then return end
        local once = json.encode(value)
        local twice = json.encode(json.decode(once))
        if once ~= twice then error("encodes as " .. once .. " then as " .. twice) end
    end
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ScriptCheck script(Prelude);
    script.Check(fuzz::Text(data, size));
    return 0;
}
