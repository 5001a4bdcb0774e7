/*
 * Turns one RequestSetup into a configured libcurl easy handle and gathers what the transfer
 * produces. The constructor checks the request, sets the options, then chooses the method, the
 * body and the headers, so a finished object is ready to be added to a multi handle. While the
 * transfer runs, libcurl calls the static callbacks, which reach the caller's Reception and
 * Progress through the Handles address given to them. Both must therefore outlive the transfer.
 * Report is read once the transfer has ended, before the object is destroyed.
 */
#include "engine/web/curl_transfer.h"

#include "base/error.h"
#include "base/text.h"
#include "engine/web/web_url.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <string>

namespace engine::detail {

struct CurlTransfer::Handles {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    std::string url;
    // libcurl reads the posted bytes from here without copying them, so this must not change once
    // the options are set.
    std::string body;
    // Shared ownership keeps the roots alive for the TLS callback even if the service switches to
    // other roots meanwhile.
    std::shared_ptr<const TrustRoots> extraRoots;
    Reception* reception = nullptr;
    Progress* progress = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the form and the header list. Both
    // free calls accept null, so a constructor that throws halfway is cleaned up here too.
    ~Handles() {
        if (easy) curl_easy_cleanup(easy);
        curl_mime_free(mime);
        curl_slist_free_all(headers);
    }

    // curl_easy_setopt is variadic and converts nothing, so T must be exactly the type the option
    // reads: hence 1L rather than 1, and the cast to curl_off_t for the body size.
    template <class T>
    void Set(CURLoption option, T value) {
        const CURLcode code = curl_easy_setopt(easy, option, value);
        if (code != CURLE_OK) {
            throw base::Error(fmt::format("web transport refused option {}: {}", static_cast<int>(option),
                                          curl_easy_strerror(code)));
        }
    }

    void AddHeader(const std::string& line) {
        // A failed append returns null and leaves the old list intact, so `headers` is replaced
        // only on success and the destructor can still free it.
        curl_slist* grown = curl_slist_append(headers, line.c_str());
        if (!grown) throw base::Error("out of memory building request headers");
        headers = grown;
    }
};

namespace {

size_t OnBody(char* buffer, size_t size, size_t count, void* user) {
    auto& handles = *static_cast<CurlTransfer::Handles*>(user);
    const size_t length = size * count;
    auto& data = handles.reception->data;
    data.insert(data.end(), buffer, buffer + length);
    handles.progress->bodyBytes += static_cast<std::int64_t>(length);
    // Any other count would make libcurl abort the transfer with a write error.
    return length;
}

// Called once per header line. "Content-Type: text/html\r\n" is stored as "Content-Type" and
// "text/html"; the blank line that ends the headers has no colon and is skipped. Repeated names
// stay separate entries in arrival order.
size_t OnHeader(char* buffer, size_t size, size_t count, void* user) {
    auto& handles = *static_cast<CurlTransfer::Handles*>(user);
    const size_t length = size * count;
    std::string_view line(buffer, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    auto& headers = handles.reception->headers;
    if (line.starts_with("HTTP/")) {
        // A new status line: the headers of an interim or redirecting response are not the ones
        // the caller asked for.
        headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        headers.push_back(
            {std::string(line.substr(0, colon)), std::string(base::TrimWhiteSpace(line.substr(colon + 1)))});
    }
    // The full length, line ending included, since libcurl compares it with what it handed over.
    return length;
}

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t) {
    auto& progress = *static_cast<CurlTransfer::Handles*>(user)->progress;
    progress.downloadTotal = downloadTotal;
    progress.downloaded = downloaded;
    // A nonzero result would abort the transfer.
    return 0;
}

CURLcode OnTlsContext(CURL*, void* sslContext, void* user) {
    static_cast<const TrustRoots*>(user)->AddTo(sslContext);
    return CURLE_OK;
}

long Milliseconds(double seconds) {
    if (seconds <= 0) return 0;
    return std::max(1L, static_cast<long>(seconds * 1000.0));
}

bool HasHeader(const RequestSetup& setup, std::string_view name) {
    return std::any_of(setup.headers.begin(), setup.headers.end(),
                       [&](const auto& header) { return base::EqualsIgnoreCaseAscii(header.first, name); });
}

std::string EncodeForm(const RequestSetup& setup) {
    std::string out;
    for (const auto& [name, value] : setup.fields) {
        // Every field adds at least '=', so `out` is empty only before the first one: a=1 and b=2
        // give "a=1&b=2".
        if (!out.empty()) out += '&';
        out += PercentEncode(name);
        out += '=';
        out += PercentEncode(value);
    }
    return out;
}

}  // namespace

CurlTransfer::CurlTransfer(const RequestSetup& setup, const TransportSettings& settings, Reception& reception,
                           Progress& progress)
    : handles(std::make_unique<Handles>()) {
    // One file makes the whole form multipart, with the plain fields as parts of it; fields alone
    // are URL-encoded. A body that is set but empty still counts as a body.
    const bool multipart = !setup.files.empty();
    const bool form = multipart || !setup.fields.empty();
    const bool hasBody = form || setup.body.has_value();
    if (setup.body && form)
        throw base::ArgumentError("a web request takes a raw body or form fields, not both");
    if (hasBody && (setup.method == WebMethod::Get || setup.method == WebMethod::Head)) {
        throw base::ArgumentError("a GET or HEAD web request carries no body");
    }

    auto& h = *handles;
    h.easy = curl_easy_init();
    if (!h.easy) throw base::Error("could not create a web transfer");
    h.reception = &reception;
    h.progress = &progress;
    h.url = ToRequestUrl(setup.url);

    h.Set(CURLOPT_URL, h.url.c_str());
    h.Set(CURLOPT_ERRORBUFFER, h.errorBuffer);
    // Keeps libcurl from using signals for timeouts, which is unsuitable off the main thread.
    h.Set(CURLOPT_NOSIGNAL, 1L);
    h.Set(CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A file URL may be requested directly, but a redirect cannot lead to one.
    h.Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    h.Set(CURLOPT_FOLLOWLOCATION, 1L);
    h.Set(CURLOPT_MAXREDIRS, settings.maxRedirects);
    h.Set(CURLOPT_SSL_VERIFYPEER, 1L);
    h.Set(CURLOPT_SSL_VERIFYHOST, 2L);
    // The game talks to its servers directly; a proxy set in a developer's environment would make
    // the player behave differently there than on a phone.
    h.Set(CURLOPT_PROXY, "");
    h.Set(CURLOPT_ACCEPT_ENCODING, "");  // every encoding the transport can decode
    h.Set(CURLOPT_TCP_KEEPALIVE, 1L);
    // Together with the next option: a transfer slower than one byte per second for `stallSeconds`
    // ends as timed out.
    h.Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    h.Set(CURLOPT_LOW_SPEED_TIME, settings.stallSeconds);
    h.Set(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(setup.connectTimeoutSeconds));
    h.Set(CURLOPT_TIMEOUT_MS, Milliseconds(setup.totalTimeoutSeconds));
    h.Set(CURLOPT_WRITEFUNCTION, OnBody);
    h.Set(CURLOPT_WRITEDATA, &h);
    h.Set(CURLOPT_HEADERFUNCTION, OnHeader);
    h.Set(CURLOPT_HEADERDATA, &h);
    // Without this libcurl never calls OnProgress.
    h.Set(CURLOPT_NOPROGRESS, 0L);
    h.Set(CURLOPT_XFERINFOFUNCTION, OnProgress);
    h.Set(CURLOPT_XFERINFODATA, &h);
    if (settings.extraRoots) {
        // The extra roots go into each new TLS context on top of the system store. The transport
        // would otherwise share one cached store between transfers, and ours would leak into it.
        h.extraRoots = settings.extraRoots;
        h.Set(CURLOPT_SSL_CTX_FUNCTION, OnTlsContext);
        h.Set(CURLOPT_SSL_CTX_DATA, const_cast<TrustRoots*>(h.extraRoots.get()));
        h.Set(CURLOPT_CA_CACHE_TIMEOUT, 0L);
    }

    switch (setup.method) {
        case WebMethod::Get:
            h.Set(CURLOPT_HTTPGET, 1L);
            break;
        case WebMethod::Head:
            h.Set(CURLOPT_NOBODY, 1L);
            break;
        case WebMethod::Post:
            // Nothing to set: attaching the form or the post fields below makes the request a
            // POST. For PUT and DELETE the custom verb replaces that word.
            break;
        case WebMethod::Put:
            h.Set(CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case WebMethod::Delete:
            h.Set(CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
    }

    for (const auto& [name, value] : setup.headers) {
        // An empty value needs the ';' form, or the transport drops the header.
        std::string line = name;
        // "X-A" with value "1" becomes "X-A: 1"; with no value it becomes "X-A;".
        line += value.empty() ? ";" : ": ";
        line += value;
        h.AddHeader(line);
    }
    std::string contentType;
    if (multipart) {
        h.mime = curl_mime_init(h.easy);
        if (!h.mime) throw base::Error("out of memory building a multipart form");
        for (const auto& [name, value] : setup.fields) {
            curl_mimepart* part = curl_mime_addpart(h.mime);
            // The mime calls copy names and data, and the explicit size lets values contain zero
            // bytes.
            curl_mime_name(part, name.c_str());
            curl_mime_data(part, value.data(), value.size());
        }
        for (const auto& file : setup.files) {
            curl_mimepart* part = curl_mime_addpart(h.mime);
            curl_mime_name(part, file.name.c_str());
            curl_mime_data(part, file.value.data(), file.value.size());
            curl_mime_filename(part, file.fileName.c_str());
            curl_mime_type(part, file.contentType.c_str());
        }
        h.Set(CURLOPT_MIMEPOST, h.mime);
    } else if (form) {
        h.body = EncodeForm(setup);
        contentType = "application/x-www-form-urlencoded";
    } else if (setup.body) {
        h.body = *setup.body;
        contentType = setup.bodyContentType;
    }
    // Multipart is left out because libcurl builds that body and its Content-Type, boundary
    // included. A DELETE without a body skips this as well.
    if (!multipart && (hasBody || setup.method == WebMethod::Post || setup.method == WebMethod::Put)) {
        // Posted from memory; an empty body still sends "Content-Length: 0".
        h.Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(h.body.size()));
        h.Set(CURLOPT_POSTFIELDS, h.body.data());
        // A name with nothing after the colon removes the form type libcurl would otherwise add to
        // posted data.
        if (contentType.empty() && !HasHeader(setup, "Content-Type")) h.AddHeader("Content-Type:");
    }
    if (!contentType.empty() && !HasHeader(setup, "Content-Type"))
        h.AddHeader("Content-Type: " + contentType);
    // Waiting for "100 Continue" costs a round trip or a second for no gain here.
    if (!HasHeader(setup, "Expect")) h.AddHeader("Expect:");
    // Comes after the last AddHeader: libcurl keeps this pointer rather than a copy, and the
    // list's head is null until the first append.
    h.Set(CURLOPT_HTTPHEADER, h.headers);
}

// Defined here because Handles is incomplete in the header, and unique_ptr needs the full type to
// delete it.
CurlTransfer::~CurlTransfer() = default;

void* CurlTransfer::Handle() const {
    return handles->easy;
}

TransportReport CurlTransfer::Report(int curlCode) const {
    TransportReport report;
    report.curlCode = curlCode;
    curl_easy_getinfo(handles->easy, CURLINFO_RESPONSE_CODE, &report.responseCode);
    curl_off_t pretransfer = 0;
    curl_easy_getinfo(handles->easy, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
    report.pretransferMicros = pretransfer;
    // Empty when libcurl wrote no message; the service then falls back to text of its own.
    report.errorText = handles->errorBuffer;
    return report;
}

}  // namespace engine::detail
