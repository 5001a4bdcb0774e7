/*
 * Makes a throwaway authority and a server certificate with OpenSSL. WriteTestCertificates creates
 * a P-256 key for each, has MakeCertificate sign the authority with its own key and the server
 * with the authority's, then hands the results to WritePem. The authority's key is not written
 * out, so nothing more can be issued under it after the call.
 */
#include "support/test_certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

namespace testing_support {

namespace {

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("making a test certificate: ") + what);
}

/// Signed by `issuerKey` under `issuer`'s name, or self-signed when `issuer` is null.
X509* MakeCertificate(EVP_PKEY* key, const char* commonName, long serial, X509* issuer, EVP_PKEY* issuerKey,
                      const std::vector<std::pair<int, std::string>>& extensions) {
    X509* certificate = X509_new();
    Check(certificate != nullptr, "X509_new");
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
    // Valid from an hour ago until a day from now, in seconds; the early start tolerates small
    // clock differences.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24L * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    // The issuer name must equal the authority's subject name, since verifiers link the two by it.
    X509_set_issuer_name(certificate, issuer ? X509_get_subject_name(issuer) : name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Extensions may be derived from these certificates: "hash" digests the subject's public key,
    // so the key has to be set before this point.
    X509V3_set_ctx(&context, issuer ? issuer : certificate, certificate, nullptr, nullptr, 0);
    for (const auto& [nid, value] : extensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
        Check(extension != nullptr, "extension");
        // X509_add_ext stores a copy, so this one is still ours to free; -1 appends it.
        X509_add_ext(certificate, extension, -1);
        X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers every field set above. X509_sign returns the
    // signature's size, hence the test for more than 0.
    Check(X509_sign(certificate, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "X509_sign");
    return certificate;
}

// A null `certificate` selects the key, which is written unencrypted. The file is closed before
// the check, so a failed write does not leak it.
void WritePem(const std::filesystem::path& path, X509* certificate, EVP_PKEY* key) {
    FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr, "fopen");
    const bool ok = certificate ? PEM_write_X509(file, certificate) == 1
                                : PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(file);
    Check(ok, "PEM_write");
}

}  // namespace

CertificateFiles WriteTestCertificates(const std::filesystem::path& folder,
                                       const std::string& subjectAltName) {
    EVP_PKEY* authorityKey = EVP_EC_gen("P-256");
    EVP_PKEY* serverKey = EVP_EC_gen("P-256");
    Check(authorityKey && serverKey, "EVP_EC_gen");
    X509* authority = MakeCertificate(authorityKey, "Reelhost test authority", 1, nullptr, nullptr,
                                      {{NID_basic_constraints, "critical,CA:TRUE"},
                                       {NID_key_usage, "critical,keyCertSign,cRLSign"},
                                       {NID_subject_key_identifier, "hash"}});
    X509* server = MakeCertificate(serverKey, "Reelhost test server", 2, authority, authorityKey,
                                   {{NID_basic_constraints, "critical,CA:FALSE"},
                                    {NID_key_usage, "critical,digitalSignature"},
                                    {NID_ext_key_usage, "serverAuth"},
                                    {NID_subject_alt_name, subjectAltName}});
    CertificateFiles files{folder / "authority.pem", folder / "server.pem", folder / "server.key"};
    WritePem(files.authority, authority, nullptr);
    WritePem(files.certificate, server, nullptr);
    WritePem(files.key, nullptr, serverKey);
    X509_free(server);
    X509_free(authority);
    EVP_PKEY_free(serverKey);
    EVP_PKEY_free(authorityKey);
    return files;
}

}  // namespace testing_support
