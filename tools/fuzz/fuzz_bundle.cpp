// A bundle file: its table at load, then every asset it lists.
#include "engine/content/bundle_reader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Refusable([&] {
        const engine::BundleReader reader(base::Bytes(data, data + size), "fuzz.bundle");
        for (const auto& path : reader.AssetPaths()) {
            fuzz::Refusable([&] { (void)reader.Read(path); });
        }
    });
    return 0;
}
