#include "host/net/messages/code_stream.h"

#include "base/error.h"
#include "base/log.h"

#include <google/protobuf/message.h>

#include <fmt/core.h>

#include <limits>

namespace host {

base::Bytes CodeStream::ProtoSerialize(const google::protobuf::Message& instance) {
    const std::size_t size = instance.ByteSizeLong();
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw base::FormatError(
            fmt::format("{} is too large to encode ({} bytes)", instance.GetTypeName(), size));
    base::Bytes bytes(size);
    if (!instance.SerializeToArray(bytes.data(), static_cast<int>(size)))
        throw base::FormatError(fmt::format("{} could not be encoded", instance.GetTypeName()));
    return bytes;
}

void CodeStream::ProtoDeSerializeInto(base::ByteView buffer, google::protobuf::Message& message) {
    if (buffer.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        !message.ParseFromArray(buffer.data(), static_cast<int>(buffer.size())))
        throw base::FormatError(
            fmt::format("{} bytes are not a whole {} message", buffer.size(), message.GetTypeName()));
}

void HotCodeStream::LogFailure(const std::exception& failure) {
    // A failure carries no stack trace here, so the second slot stays empty as it usually was.
    base::log::Error("[HotCodeStream] 错误：{}, {}", failure.what(), "");
}

}  // namespace host
