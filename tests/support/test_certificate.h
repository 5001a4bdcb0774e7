#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

struct CertificateFiles {
    std::filesystem::path authority;    // PEM of the certificate authority, to trust
    std::filesystem::path certificate;  // PEM of the server's certificate, issued by it
    std::filesystem::path key;          // PEM of the server's private key
};

/// A fresh certificate authority and a server certificate issued by it for `subjectAltName`
/// ("IP:127.0.0.1", "DNS:elsewhere.invalid"), written into `folder`.
CertificateFiles WriteTestCertificates(const std::filesystem::path& folder,
                                       const std::string& subjectAltName);

}  // namespace testing_support
