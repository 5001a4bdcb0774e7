#include "engine/web/web_request.h"

#include "base/error.h"
#include "base/text.h"
#include "engine/web/service_core.h"
#include "engine/web/transfer.h"

#include <algorithm>

namespace engine {

namespace {

bool HoldsLineBreakOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos;
}

float Fraction(std::int64_t part, std::int64_t whole) {
    if (whole <= 0) return 0;
    return std::min(1.0f, static_cast<float>(static_cast<double>(part) / static_cast<double>(whole)));
}

void RequireTimeout(double seconds) {
    if (!(seconds >= 0)) throw base::ArgumentError("a web time-out is zero or more seconds");
}

}  // namespace

WebRequest::WebRequest(WebService& service, std::string url, WebMethod method)
    : core(service.core), transfer(std::make_shared<detail::Transfer>()) {
    transfer->setup.url = std::move(url);
    transfer->setup.method = method;
}

WebRequest::~WebRequest() {
    transfer->completion = nullptr;
    if (transfer->sent) core->Cancel(transfer);
}

void WebRequest::RequireUnsent() const {
    if (transfer->sent) throw base::Error("web request " + transfer->setup.url + " was sent already");
}

void WebRequest::SetHeader(std::string_view name, std::string_view value) {
    RequireUnsent();
    if (name.empty() || name.find_first_of(": \t") != name.npos || HoldsLineBreakOrNul(name)) {
        throw base::ArgumentError("bad web request header name");
    }
    if (HoldsLineBreakOrNul(value)) throw base::ArgumentError("web request header value holds a line break");
    transfer->setup.headers.emplace_back(std::string(name), std::string(base::TrimWhiteSpace(value)));
}

void WebRequest::SetBody(base::ByteView body, std::string_view contentType) {
    RequireUnsent();
    transfer->setup.body = std::string(base::AsText(body));
    transfer->setup.bodyContentType = contentType;
}

void WebRequest::AddField(std::string_view name, std::string_view value) {
    RequireUnsent();
    transfer->setup.fields.emplace_back(std::string(name), std::string(value));
}

void WebRequest::AddFile(std::string_view name, base::ByteView content, std::string_view fileName,
                         std::string_view contentType) {
    RequireUnsent();
    transfer->setup.files.push_back({std::string(name), std::string(base::AsText(content)),
                                     std::string(fileName), std::string(contentType)});
}

void WebRequest::SetConnectTimeout(double seconds) {
    RequireUnsent();
    RequireTimeout(seconds);
    transfer->setup.connectTimeoutSeconds = seconds;
}

void WebRequest::SetTimeout(double seconds) {
    RequireUnsent();
    RequireTimeout(seconds);
    transfer->setup.totalTimeoutSeconds = seconds;
}

void WebRequest::SetCompletion(base::Delegate<void()> completion) {
    transfer->completion = std::move(completion);
}

void WebRequest::Send() {
    RequireUnsent();
    core->Submit(transfer);
    transfer->sent = true;
}

void WebRequest::Abort() {
    if (transfer->sent) core->Cancel(transfer);
}

const std::string& WebRequest::Url() const {
    return transfer->setup.url;
}
bool WebRequest::IsSent() const {
    return transfer->sent;
}
bool WebRequest::IsDone() const {
    return transfer->settled;
}
WebResult WebRequest::Result() const {
    return transfer->result;
}
const std::string& WebRequest::Error() const {
    return transfer->error;
}
long WebRequest::ResponseCode() const {
    return transfer->responseCode;
}
WebTimeout WebRequest::TimedOut() const {
    return transfer->timedOut;
}
bool WebRequest::Aborted() const {
    return transfer->aborted;
}
std::optional<std::string_view> WebRequest::ResponseHeader(std::string_view name) const {
    for (const auto& header : transfer->responseHeaders) {
        if (base::EqualsIgnoreCaseAscii(header.name, name)) return header.value;
    }
    return std::nullopt;
}

const base::Bytes& WebRequest::Data() const {
    return transfer->data;
}
std::string_view WebRequest::Text() const {
    return base::AsText(transfer->data);
}

float WebRequest::DownloadProgress() const {
    if (transfer->settled && transfer->result != WebResult::ConnectionError) return 1;
    return Fraction(transfer->progress.downloaded, transfer->progress.downloadTotal);
}

std::uint64_t WebRequest::DownloadedBytes() const {
    return static_cast<std::uint64_t>(transfer->progress.bodyBytes.load());
}

}  // namespace engine
