// A game-server reply body through the payload decipher.
#include "fuzz_input.h"
#include "host/net/http/http_manager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Decrypt is called without keys, so they are put in place here, which libFuzzer runs once
    // before the first input. Fixed values keep a saved input repeatable.
    host::HttpManager::Settings settings;
    settings.payloadKey = "0123456789abcdef";
    settings.loginKeyBytes = {1, 2, 3, 4};
    settings.logKeyBytes = base::Bytes(12, 5);
    host::HttpManager::SetSettings(settings);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Refusable([&] { (void)host::HttpManager::Decrypt(200, base::Bytes(data, data + size)); });
    return 0;
}
