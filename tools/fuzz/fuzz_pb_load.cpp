// "pb".load on any bytes, each time into a fresh module; then the types it may have added (named
// by the words in the bytes, alone or after another) are made, encoded and decoded.
#include "fuzz_input.h"
#include "fuzz_script.h"

namespace {

constexpr const char* Prelude = R"(
    local function try(pb, name)
        local made, message = pcall(pb.new, name)
        if made then pb.decode(name, pb.encode(name, message)) end
    end
    function check(bytes)
        package.loaded.pb = nil
        local pb = require "pb"
        if not pcall(pb.load, bytes) then return end
        local words = {}
        for word in bytes:gmatch("[%a_][%w_.]*") do
            if #words == 12 then break end
            words[#words + 1] = word
        end
        for _, first in ipairs(words) do
            try(pb, first)
            for _, second in ipairs(words) do try(pb, first .. "." .. second) end
        end
    end
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ScriptCheck script(Prelude);
    script.Check(fuzz::Text(data, size));
    return 0;
}
