// The content manifest (GameConfig.xml) as the content update reads it.
#include "fuzz_input.h"
#include "host/assets/content_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Refusable([&] { (void)host::ParseContentManifest(fuzz::Text(data, size), "GameConfig.xml"); });
    return 0;
}
