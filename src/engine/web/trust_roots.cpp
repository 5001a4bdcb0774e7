#include "engine/web/trust_roots.h"

#include "base/error.h"
#include "base/files.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace engine::detail {

std::shared_ptr<const TrustRoots> TrustRoots::LoadPemFile(const std::filesystem::path& path) {
    const auto text = base::ReadFileBytes(path);
    std::shared_ptr<TrustRoots> roots(new TrustRoots());
    BIO* bio = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
    if (!bio) throw base::Error("out of memory reading trust roots");
    while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        roots->certificates.push_back(certificate);
    }
    BIO_free(bio);
    ERR_clear_error();  // reading past the last certificate leaves a "no start line" behind
    if (roots->certificates.empty()) {
        throw base::FormatError("no PEM certificate in trust root file " + path.string());
    }
    return roots;
}

TrustRoots::~TrustRoots() {
    for (void* certificate : certificates) X509_free(static_cast<X509*>(certificate));
}

void TrustRoots::AddTo(void* sslContext) const {
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    // The store takes its own reference; a certificate already present is not an error.
    for (void* certificate : certificates) X509_STORE_add_cert(store, static_cast<X509*>(certificate));
}

}  // namespace engine::detail
