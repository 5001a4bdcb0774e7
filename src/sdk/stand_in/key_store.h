#pragma once

#include "sdk/key_store.h"

#include <filesystem>
#include <memory>

namespace sdk {

class ServiceContext;

/// The key store's stand-in keeps its keys in one file of the data folder, readable by the owner
/// only (mode 0600) and replaced atomically. "fail" and "silent" give no key.
std::unique_ptr<KeyStore> MakeKeyStoreStandIn(ServiceContext& context,
                                              const std::filesystem::path& dataFolder);

}  // namespace sdk
