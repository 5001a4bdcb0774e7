#pragma once

#include <filesystem>
#include <memory>
#include <vector>

namespace engine::detail {

/// Extra certificate authorities to trust beside the system's own store. Immutable once loaded,
/// so transfers on the worker thread may share one.
class TrustRoots {
public:
    /// Reads every certificate in a PEM file. Throws IoError when the file cannot be read and
    /// FormatError when it holds no certificate.
    static std::shared_ptr<const TrustRoots> LoadPemFile(const std::filesystem::path& path);

    ~TrustRoots();
    TrustRoots(const TrustRoots&) = delete;
    TrustRoots& operator=(const TrustRoots&) = delete;

    /// Adds the certificates to a TLS context's store, which already holds the system's roots.
    /// `sslContext` is the TLS library's context object.
    void AddTo(void* sslContext) const;

private:
    TrustRoots() = default;
    std::vector<void*> certificates;
};

}  // namespace engine::detail
