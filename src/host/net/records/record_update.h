#pragma once

#include <google/protobuf/repeated_field.h>

#include <memory>
#include <vector>

namespace host::records {

/// A new list with one new record per element of the message's list, in order.
template <class Record, class Message>
std::vector<std::shared_ptr<Record>> NewList(const google::protobuf::RepeatedPtrField<Message>& messages) {
    std::vector<std::shared_ptr<Record>> list;
    list.reserve(static_cast<std::size_t>(messages.size()));
    for (const auto& message : messages) {
        if constexpr (requires { Record::Create(message); }) {
            list.push_back(Record::Create(message));
        } else {
            auto record = Record::Create();
            record->Update(message);
            list.push_back(std::move(record));
        }
    }
    return list;
}

/// The record's own copy of an integer array: scripts that change one do not change the other.
template <class T>
std::vector<T> Copy(const google::protobuf::RepeatedField<T>& values) {
    return {values.begin(), values.end()};
}

/// Updates a nested record in place when the message carries it (making it first if a script
/// dropped it), and leaves it as it is otherwise.
template <class Record, class Message>
void UpdateNested(std::shared_ptr<Record>& record, bool present, const Message& message) {
    if (!present) return;
    if (!record) record = Record::Create();
    record->Update(message);
}

}  // namespace host::records
