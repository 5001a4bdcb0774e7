#include "engine/web/web_url.h"

#include <curl/curl.h>

#include <memory>

namespace engine {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string PercentEncode(std::string_view text, std::string_view keep) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c) || keep.find(ch) != std::string_view::npos) {
            out += ch;
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 0x0F];
        }
    }
    return out;
}

std::string ToRequestUrl(std::string_view urlOrPath) {
    if (urlOrPath.empty() || urlOrPath.front() != '/') return std::string(urlOrPath);
    return "file://" + PercentEncode(urlOrPath, "/");
}

bool IsAbsoluteUrl(std::string_view text) {
    // The transport's own parser, so that what passes here is what it will fetch. A NUL would end
    // the text early for it.
    if (text.empty() || text.find('\0') != std::string_view::npos) return false;
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
    if (!url) return false;
    const std::string copy(text);
    return curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), 0) == CURLUE_OK;
}

}  // namespace engine
