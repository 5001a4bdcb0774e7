#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lua::ffi {

enum class Kind : unsigned char { Void, Bool, Integer, Float, Pointer, Array, Struct, Function };

struct CType;

struct CField {
    std::string name;
    const CType* type = nullptr;
    std::size_t offset = 0;
};

/// One C type as the "ffi" module lays it out for this machine (LP64). Types live as long as the
/// table that made them and are compared by address: the table makes each one once.
struct CType {
    Kind kind = Kind::Void;
    std::string name;  // as C writes it, for messages: "int", "struct point", "char *", "int[4]"
    std::size_t size = 0;
    std::size_t align = 1;
    bool isSigned = false;           // Integer
    const CType* element = nullptr;  // the target of a Pointer, element of an Array, result of a Function
    std::size_t count = 0;           // Array
    bool complete = true;            // false for a struct named but not yet defined
    std::vector<CField> fields;      // Struct
    std::vector<const CType*> params;
    bool variadic = false;  // Function

    bool IsScalar() const { return kind == Kind::Bool || kind == Kind::Integer || kind == Kind::Float; }
    const CField* Field(std::string_view fieldName) const;
};

/// The largest object the module makes or declares; a size above it is refused, not allocated.
inline constexpr std::size_t MaxObjectSize = std::size_t{1} << 31;

/// The C types and functions that one script environment has declared.
class TypeTable {
public:
    TypeTable();
    TypeTable(const TypeTable&) = delete;
    TypeTable& operator=(const TypeTable&) = delete;

    /// Reads C declarations: functions, typedefs and structs. Throws FormatError naming the line
    /// and the token for what it cannot read; declarations before that one stay declared.
    void Declare(std::string_view text);

    /// A type name such as "struct point *" or "int[4]". "T[?]" takes its count from
    /// `variableCount`. Throws FormatError or ArgumentError.
    const CType* TypeFromName(std::string_view text, std::optional<std::size_t> variableCount = std::nullopt);

    /// A declared function, or nullptr.
    const CType* Function(std::string_view name) const;

    const CType* PointerTo(const CType* target);
    /// Throws ArgumentError for an element without a size or a total above MaxObjectSize.
    const CType* ArrayOf(const CType* element, std::size_t count);

    // Used by the declaration reader.
    const CType* Named(std::string_view name) const;
    const CType* StructNamed(const std::string& tag);
    void DefineStruct(CType* type, std::vector<std::pair<std::string, const CType*>> fields);
    void AddTypedef(const std::string& name, const CType* type);
    void AddFunction(const std::string& name, const CType* type);
    const CType* MakeFunction(const CType* result, std::vector<const CType*> params, bool variadic);
    CType* NewType(CType type);

private:
    std::deque<CType> types;
    std::map<std::string, const CType*, std::less<>> names;  // built-in names and typedefs
    std::map<std::string, CType*, std::less<>> structs;      // by tag
    std::map<std::string, const CType*, std::less<>> functions;
    std::map<const CType*, const CType*> pointers;
    std::map<std::pair<const CType*, std::size_t>, const CType*> arrays;
};

}  // namespace lua::ffi
