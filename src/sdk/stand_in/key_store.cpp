#include "sdk/stand_in/key_store.h"

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "sdk/service_context.h"

#include <fmt/core.h>
#include <openssl/rand.h>

#include <mutex>

namespace sdk {
namespace {

constexpr std::size_t KeySize = 32;

class KeyStoreStandIn final : public KeyStore {
public:
    KeyStoreStandIn(ServiceContext& context, std::filesystem::path file)
        : context(context), file(std::move(file)) {}

    base::Bytes Key(std::string_view alias) override {
        const auto behaviour = context.BehaviourOf("keystore");
        if (behaviour == Behaviour::Fail || behaviour == Behaviour::Silent)
            throw base::Error(fmt::format("the key store gives no key for \"{}\"", alias));
        const std::lock_guard guard(lock);
        auto keys = Load();
        if (const auto found = keys.find(std::string(alias)); found != keys.end() && found->is_string())
            return base::FromHex(found->get<std::string>());
        base::Bytes key(KeySize);
        if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
            throw base::Error("the key store cannot make a random key");
        keys[std::string(alias)] = base::ToHex(key);
        // The atomic writer makes its file for the owner alone, and the rename keeps that mode.
        base::WriteFileAtomically(file, keys.dump());
        context.Record("keystore", "make", {{"alias", alias}});
        return key;
    }

private:
    base::Json Load() const {
        std::error_code error;
        if (!std::filesystem::exists(file, error)) return base::Json::object();
        try {
            auto keys = base::Json::parse(base::ReadFileText(file));
            if (keys.is_object()) return keys;
        } catch (const std::exception& e) {
            base::log::Error("keystore: {} is damaged: {}", file.string(), e.what());
        }
        // A damaged store loses its keys, as a wiped key store would; values under them stop decrypting.
        return base::Json::object();
    }

    ServiceContext& context;
    std::filesystem::path file;
    std::mutex lock;
};

}  // namespace

std::unique_ptr<KeyStore> MakeKeyStoreStandIn(ServiceContext& context,
                                              const std::filesystem::path& dataFolder) {
    return std::make_unique<KeyStoreStandIn>(context, dataFolder / "keystore.json");
}

}  // namespace sdk
