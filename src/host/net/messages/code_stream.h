#pragma once

#include "base/bytes.h"
#include "base/record_json.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}

namespace host {

/// Messages to bytes and back (the game server's bodies), and records to JSON by their declared
/// fields and back. Stateless; any thread.
///
/// The streams are in memory, so nothing here has an input/output failure to catch: bad bytes,
/// bad JSON and records that do not fit reach the caller as base::FormatError.
class CodeStream {
public:
    /// The whole encoding of `instance` as its own type, without a length prefix.
    static base::Bytes ProtoSerialize(const google::protobuf::Message& instance);

    /// A new T decoded from one whole encoded message; members it does not know are skipped,
    /// and no bytes at all give a T at its defaults. Throws FormatError for bytes that are not one.
    template <class T>
    static std::shared_ptr<T> ProtoDeSerialize(base::ByteView buffer) {
        auto message = std::make_shared<T>();
        ProtoDeSerializeInto(buffer, *message);
        return message;
    }
    /// Replaces `message` with the decoding of `buffer`.
    static void ProtoDeSerializeInto(base::ByteView buffer, google::protobuf::Message& message);

    template <class T>
    static std::string JSONSerliaze(const T& obj) {
        return base::DumpJson(base::ToJson(obj));
    }
    /// A new T filled by member names; members missing from the text keep their defaults.
    template <class T>
    static std::shared_ptr<T> JSONDeSerliaze(std::string_view json) {
        auto value = std::make_shared<T>();
        base::FromJson(base::ParseJson(json, "JSON text"), *value, "JSON text");
        return value;
    }
};

/// CodeStream's twin, which no host code calls: its JSON operations log any failure as an error
/// line and answer nothing, where CodeStream's raise it.
class HotCodeStream {
public:
    static base::Bytes ProtoSerialize(const google::protobuf::Message& instance) {
        return CodeStream::ProtoSerialize(instance);
    }
    template <class T>
    static std::shared_ptr<T> ProtoDeSerialize(base::ByteView buffer) {
        return CodeStream::ProtoDeSerialize<T>(buffer);
    }
    template <class T>
    static std::optional<std::string> JSONSerliaze(const T& obj) {
        try {
            return CodeStream::JSONSerliaze(obj);
        } catch (const std::exception& e) {
            LogFailure(e);
            return std::nullopt;
        }
    }
    template <class T>
    static std::shared_ptr<T> JSONDeSerliaze(std::string_view json) {
        try {
            return CodeStream::JSONDeSerliaze<T>(json);
        } catch (const std::exception& e) {
            LogFailure(e);
            return nullptr;
        }
    }

private:
    static void LogFailure(const std::exception& failure);
};

}  // namespace host
