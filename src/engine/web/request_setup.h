#pragma once

#include "engine/web/trust_roots.h"
#include "engine/web/web_types.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::detail {

/// One part of a multipart form: a text field when `fileName` is empty, else a file.
struct FormPart {
    std::string name;
    std::string value;
    std::string fileName;
    std::string contentType;
};

/// Everything a caller set on a request before sending it.
struct RequestSetup {
    std::string url;
    WebMethod method = WebMethod::Get;
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<std::string> body;
    std::string bodyContentType;
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<FormPart> files;
    double connectTimeoutSeconds = 0;
    double totalTimeoutSeconds = 0;
};

/// What the service adds to every request.
struct TransportSettings {
    long stallSeconds = 30;
    long maxRedirects = 5;
    std::shared_ptr<const TrustRoots> extraRoots;
};

}  // namespace engine::detail
