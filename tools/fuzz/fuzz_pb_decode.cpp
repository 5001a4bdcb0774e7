// "pb".decode of any bytes as a loaded type that has every kind of member; what decodes must
// encode and decode again.
#include "fuzz_input.h"
#include "fuzz_script.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>

#include <cstdlib>

namespace {

// Text form of a FileDescriptorProto, so its member names must be those of descriptor.proto. Node
// refers to itself through child, children, or_node and the values of named, which lets the input
// nest messages. The two map fields are repeated messages whose nested entry types set map_entry,
// and either and or_node share the oneof pick through oneof_index 0.
constexpr const char* Schema = R"(
  name: "fuzz.proto" package: "fuzz" syntax: "proto3"
  enum_type { name: "Kind" value { name: "NONE" number: 0 } value { name: "SOME" number: 1 } }
  message_type {
    name: "Node"
    field { name: "i32" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 }
    field { name: "i64" number: 2 label: LABEL_OPTIONAL type: TYPE_INT64 }
    field { name: "u64" number: 3 label: LABEL_OPTIONAL type: TYPE_UINT64 }
    field { name: "s64" number: 4 label: LABEL_OPTIONAL type: TYPE_SINT64 }
    field { name: "f32" number: 5 label: LABEL_OPTIONAL type: TYPE_FIXED32 }
    field { name: "real" number: 6 label: LABEL_OPTIONAL type: TYPE_DOUBLE }
    field { name: "single" number: 7 label: LABEL_OPTIONAL type: TYPE_FLOAT }
    field { name: "flag" number: 8 label: LABEL_OPTIONAL type: TYPE_BOOL }
    field { name: "text" number: 9 label: LABEL_OPTIONAL type: TYPE_STRING }
    field { name: "blob" number: 10 label: LABEL_OPTIONAL type: TYPE_BYTES }
    field { name: "kind" number: 11 label: LABEL_OPTIONAL type: TYPE_ENUM type_name: ".fuzz.Kind" }
    field { name: "child" number: 12 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".fuzz.Node" }
    field { name: "children" number: 13 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".fuzz.Node" }
    field { name: "named" number: 14 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".fuzz.Node.NamedEntry" }
    field { name: "numbers" number: 15 label: LABEL_REPEATED type: TYPE_SINT64 }
    field { name: "kinds" number: 16 label: LABEL_REPEATED type: TYPE_ENUM type_name: ".fuzz.Kind" }
    field { name: "texts" number: 17 label: LABEL_REPEATED type: TYPE_STRING }
    field { name: "either" number: 18 label: LABEL_OPTIONAL type: TYPE_STRING oneof_index: 0 }
    field { name: "or_node" number: 19 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".fuzz.Node" oneof_index: 0 }
    field { name: "labels" number: 20 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".fuzz.Node.LabelsEntry" }
    oneof_decl { name: "pick" }
    nested_type {
      name: "NamedEntry" options { map_entry: true }
      field { name: "key" number: 1 label: LABEL_OPTIONAL type: TYPE_STRING }
      field { name: "value" number: 2 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".fuzz.Node" }
    }
    nested_type {
      name: "LabelsEntry" options { map_entry: true }
      field { name: "key" number: 1 label: LABEL_OPTIONAL type: TYPE_INT64 }
      field { name: "value" number: 2 label: LABEL_OPTIONAL type: TYPE_ENUM type_name: ".fuzz.Kind" }
    }
  }
)";

// The chunk reads the global schema as it runs, so SetSchema must have set it by then. In check
// only the first decode is under pcall, because refusing the bytes is a valid answer. The encode
// and second decode are unprotected, so an error in either leaves check and aborts the run.
constexpr const char* Prelude = R"(
    local pb = require "pb"
    assert(pb.load(schema) == 1)
    function check(bytes)
        local ok, message = pcall(pb.decode, "fuzz.Node", bytes)
        if not ok then return end
        pb.decode("fuzz.Node", pb.encode("fuzz.Node", message))
    end
)";

// ScriptCheck calls this after it opens the built-in modules and before it runs the prelude.
void SetSchema(lua_State* L) {
    google::protobuf::FileDescriptorSet set;
    // A failure here means that Schema itself is malformed, whatever the input, so the run stops
    // at once.
    if (!google::protobuf::TextFormat::ParseFromString(Schema, set.add_file())) std::abort();
    const std::string bytes = set.SerializeAsString();
    // The length is passed because serialized bytes may contain zeros. Lua keeps its own copy, so
    // bytes may go out of scope.
    lua_pushlstring(L, bytes.data(), bytes.size());
    lua_setglobal(L, "schema");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and kept, so the schema is loaded once and later inputs share one
    // Lua state.
    static fuzz::ScriptCheck script(Prelude, &SetSchema);
    script.Check(fuzz::Text(data, size));
    return 0;
}
