// A text lookup in a sheet of 10,000 rows beside the same lookup in a sheet of 100 rows.
#include "bench_case.h"
#include "host/core/local_manager.h"

#include <fmt/core.h>

namespace {

base::Json Sheet(int rows) {
    base::Json sheet = base::Json::array();
    for (int i = 0; i < rows; ++i)
        sheet.push_back({{"key", fmt::format("key{}", i)}, {"EN", fmt::format("text {}", i)}});
    return sheet;
}

const bool registered = bench::Register([] {
    host::LocalManager::CurLang = "EN";
    // Both sheets live in one table, so both sides look up through the same index.
    host::LocalManager::LocalDataObj = {{"Sheet_OntologyCfg_Big", Sheet(10000)},
                                        {"Sheet_OntologyCfg_Small", Sheet(100)}};
    const auto lookup = [](const char* module, const char* key) {
        return [module, key](std::int64_t iterations) {
            std::int64_t length = 0;
            for (std::int64_t i = 0; i < iterations; ++i)
                length += static_cast<std::int64_t>(host::LocalManager::GetText(module, key).size());
            bench::Sink(length);
        };
    };
    return std::vector<bench::Case>{
        {"text lookup: 10,000 rows vs 100", 2.0, lookup("Big", "key7777"), lookup("Small", "key77")}};
});

}  // namespace
