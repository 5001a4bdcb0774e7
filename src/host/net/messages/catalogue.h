#pragma once

#include <vector>

namespace google::protobuf {
class FileDescriptor;
}

namespace host {

/// Every file of the message catalogue (package api, and api.id for the packet ids). Calling it
/// also links every file into the program, so that the scripts find each type by its name even
/// when no C++ code uses it.
std::vector<const google::protobuf::FileDescriptor*> MessageCatalogue();

}  // namespace host
