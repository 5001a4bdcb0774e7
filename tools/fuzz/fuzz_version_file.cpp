// The server's version file, then the questions the start-up asks of what it read.
#include "fuzz_input.h"
#include "host/platform/platform_manager.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Refusable([&] {
        if (!host::PlatformManager::Initialize(std::string(fuzz::Text(data, size)))) return;
        (void)host::PlatformManager::CheckForceUpdate();
        (void)host::PlatformManager::GetServerRoot();
    });
    return 0;
}
