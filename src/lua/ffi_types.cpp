#include "lua/ffi_types.h"

#include "base/error.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <set>

namespace lua::ffi {

const CField* CType::Field(std::string_view fieldName) const {
    for (const CField& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

namespace {

std::size_t AlignUp(std::size_t value, std::size_t align) {
    return (value + align - 1) / align * align;
}

struct Token {
    enum Type { Name, Number, Punct, End } type = End;
    std::string_view text;
    int line = 1;
};

/// Where a message points: "cdef:3" for a line of declarations, or the quoted type name.
struct Place {
    std::string_view typeName;  // empty for declarations
};

[[noreturn]] void Fail(const Place& place, const Token& at, std::string_view message) {
    const std::string where =
        place.typeName.empty() ? fmt::format("cdef:{}", at.line) : fmt::format("type \"{}\"", place.typeName);
    if (at.type == Token::End) throw base::FormatError(fmt::format("{}: {} at the end", where, message));
    throw base::FormatError(fmt::format("{}: {} near '{}'", where, message, at.text));
}

std::vector<Token> Tokenize(std::string_view text, const Place& place) {
    std::vector<Token> tokens;
    int line = 1;
    std::size_t at = 0;
    auto fail = [&](std::string_view message) {
        Token here{Token::Punct, text.substr(at, 1), line};
        Fail(place, here, message);
    };
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\n') {
            ++line;
            ++at;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else if (text.substr(at, 2) == "//") {
            while (at < text.size() && text[at] != '\n') ++at;
        } else if (text.substr(at, 2) == "/*") {
            const std::size_t end = text.find("*/", at + 2);
            if (end == std::string_view::npos) fail("unfinished comment");
            line += static_cast<int>(std::count(text.begin() + at, text.begin() + end, '\n'));
            at = end + 2;
        } else if (c == '#') {
            fail("preprocessor lines are not read");
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            const std::size_t start = at;
            while (at < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_'))
                ++at;
            tokens.push_back({Token::Name, text.substr(start, at - start), line});
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            const std::size_t start = at;
            while (at < text.size() && std::isalnum(static_cast<unsigned char>(text[at]))) ++at;
            tokens.push_back({Token::Number, text.substr(start, at - start), line});
        } else if (text.substr(at, 3) == "...") {
            tokens.push_back({Token::Punct, text.substr(at, 3), line});
            at += 3;
        } else if (std::string_view("*;,()[]{}?:=").find(c) != std::string_view::npos) {
            tokens.push_back({Token::Punct, text.substr(at, 1), line});
            ++at;
        } else {
            fail("unexpected character");
        }
    }
    tokens.push_back({Token::End, {}, line});
    return tokens;
}

/// A count in a declaration: decimal, octal or hexadecimal, with the usual suffixes.
std::size_t ReadCount(const Place& place, const Token& token) {
    std::string_view digits = token.text;
    while (!digits.empty() && std::string_view("uUlL").find(digits.back()) != std::string_view::npos)
        digits.remove_suffix(1);
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    } else if (digits.size() > 1 && digits[0] == '0') {
        base = 8;
        digits.remove_prefix(1);
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size()) Fail(place, token, "not a count");
    return value;
}

const std::set<std::string_view> qualifiers = {"const",      "volatile", "restrict",
                                               "__restrict", "extern",   "inline"};
const std::set<std::string_view> builtinWords = {"void", "_Bool", "bool",   "char",   "short",   "int",
                                                 "long", "float", "double", "signed", "unsigned"};

/// Reads declarations from a token list into a type table.
class Reader {
public:
    Reader(TypeTable& table, std::string_view text, Place place)
        : table(table), place(place), tokens(Tokenize(text, place)) {}

    void Declarations() {
        while (Peek().type != Token::End) Declaration();
    }

    const CType* TypeName(std::optional<std::size_t> variableCount) {
        const CType* type = Pointers(BaseType());
        std::vector<std::size_t> dims;
        bool first = true;
        while (Accept("[")) {
            if (first && Accept("?")) {
                if (!variableCount) Fail(Peek(), "a variable-length array needs a count");
                dims.push_back(*variableCount);
            } else {
                dims.push_back(ReadCount(place, Expect(Token::Number, "an array size")));
            }
            Expect("]");
            first = false;
        }
        for (auto dim = dims.rbegin(); dim != dims.rend(); ++dim) type = ArrayOf(type, *dim);
        if (Peek().type != Token::End) Fail(Peek(), "unexpected text after the type");
        return type;
    }

private:
    const Token& Peek(std::size_t ahead = 0) const { return tokens[std::min(at + ahead, tokens.size() - 1)]; }
    const Token& Next() {
        const Token& token = Peek();
        if (at < tokens.size() - 1) ++at;
        return token;
    }
    bool Is(std::string_view text) const { return Peek().type != Token::End && Peek().text == text; }
    bool Accept(std::string_view text) {
        if (!Is(text)) return false;
        Next();
        return true;
    }
    void Expect(std::string_view text) {
        if (!Accept(text)) Fail(Peek(), fmt::format("'{}' expected", text));
    }
    const Token& Expect(Token::Type type, std::string_view what) {
        if (Peek().type != type) Fail(Peek(), fmt::format("{} expected", what));
        return Next();
    }
    void SkipQualifiers() {
        while (Peek().type == Token::Name && qualifiers.contains(Peek().text)) Next();
    }

    const CType* ArrayOf(const CType* element, std::size_t count) {
        try {
            return table.ArrayOf(element, count);
        } catch (const base::ArgumentError& e) {
            Fail(Peek(), e.what());
        }
    }

    void Declaration() {
        if (Accept(";")) return;
        const bool isTypedef = Accept("typedef");
        const Token& start = Peek();
        const CType* base = BaseType();
        if (Accept(";")) {
            if (isTypedef || base->kind != Kind::Struct) Fail(start, "a declaration without a name");
            return;
        }
        do {
            const Token& nameToken = Peek();
            // Named members rather than a structured binding, which not every compiler lets a
            // lambda capture.
            const auto declared = Declarator(base);
            const CType* type = declared.first;
            const std::string& name = declared.second;
            if (name.empty()) Fail(nameToken, "a name expected");
            if (isTypedef) {
                Guard(nameToken, [&] { table.AddTypedef(name, type); });
            } else if (type->kind == Kind::Function) {
                Guard(nameToken, [&] { table.AddFunction(name, type); });
            } else {
                Fail(nameToken, "only functions, structs and typedefs can be declared");
            }
        } while (Accept(","));
        Expect(";");
    }

    template <class F>
    void Guard(const Token& at, F&& action) {
        try {
            action();
        } catch (const base::ArgumentError& e) {
            Fail(at, e.what());
        }
    }

    const CType* BaseType() {
        SkipQualifiers();
        const Token& start = Peek();
        if (start.type != Token::Name) Fail(start, "a type expected");
        if (start.text == "union" || start.text == "enum")
            Fail(start, fmt::format("{} types are not supported", start.text));
        const CType* type = nullptr;
        if (Accept("struct")) {
            type = Struct();
        } else if (builtinWords.contains(start.text)) {
            type = BuiltinWords();
        } else {
            type = table.Named(start.text);
            if (!type) Fail(start, "unknown type");
            Next();
        }
        SkipQualifiers();
        return type;
    }

    // "unsigned long int", "long long", "signed char" and the like, in any order.
    const CType* BuiltinWords() {
        const Token& start = Peek();
        std::map<std::string_view, int> counts;
        while (Peek().type == Token::Name &&
               (builtinWords.contains(Peek().text) || qualifiers.contains(Peek().text))) {
            const std::string_view word = Next().text;
            if (!qualifiers.contains(word)) ++counts[word == "_Bool" ? "bool" : word];
        }
        auto take = [&counts](std::string_view word) {
            const auto found = counts.find(word);
            if (found == counts.end()) return 0;
            const int count = found->second;
            counts.erase(found);
            return count;
        };
        const bool isUnsigned = take("unsigned") > 0;
        const bool isSigned = take("signed") > 0;
        const int longs = take("long");
        const int shorts = take("short");
        const bool hasInt = take("int") > 0;
        std::string core;
        if (counts.size() > 1 || (!counts.empty() && counts.begin()->second > 1))
            Fail(start, "conflicting type words");
        if (!counts.empty()) core = std::string(counts.begin()->first);
        if (isSigned && isUnsigned) Fail(start, "both signed and unsigned");
        if (longs > 2 || shorts > 1 || (longs && shorts)) Fail(start, "conflicting type words");
        const bool sized = longs || shorts || hasInt;
        std::string name;
        if (core.empty()) {
            const std::string width = shorts ? "short" : longs == 2 ? "long long" : longs ? "long" : "int";
            name = isUnsigned ? "unsigned " + width : width;
        } else if (core == "char" && !sized) {
            name = isUnsigned ? "unsigned char" : isSigned ? "signed char" : "char";
        } else if (core == "double" && longs) {
            Fail(start, "long double is not supported");
        } else if (sized || isSigned || isUnsigned) {
            Fail(start, "conflicting type words");
        } else {
            name = core;
        }
        const CType* type = table.Named(name);
        if (!type) Fail(start, "unknown type");
        return type;
    }

    const CType* Struct() {
        std::string tag;
        if (Peek().type == Token::Name) tag = std::string(Next().text);
        if (!Is("{")) {
            if (tag.empty()) Fail(Peek(), "a struct name or '{' expected");
            return table.StructNamed(tag);
        }
        const Token& open = Next();
        const Nesting nesting(*this, open);
        CType* type = nullptr;
        if (tag.empty()) {
            CType anonymous;
            anonymous.kind = Kind::Struct;
            anonymous.name = "struct <anonymous>";
            anonymous.complete = false;
            type = table.NewType(std::move(anonymous));
        } else {
            type = const_cast<CType*>(table.StructNamed(tag));
        }
        std::vector<std::pair<std::string, const CType*>> fields;
        while (!Accept("}")) {
            const CType* base = BaseType();
            do {
                const Token& nameToken = Peek();
                auto [fieldType, name] = Declarator(base);
                if (name.empty()) Fail(nameToken, "a field name expected");
                if (Is(":")) Fail(Peek(), "bit fields are not supported");
                if (fieldType->kind == Kind::Function) Fail(nameToken, "a field cannot be a function");
                if (fieldType->kind == Kind::Void || !fieldType->complete)
                    Fail(nameToken, fmt::format("field '{}' has no size", name));
                for (const auto& field : fields)
                    if (field.first == name) Fail(nameToken, "a second field of that name");
                fields.emplace_back(name, fieldType);
            } while (Accept(","));
            Expect(";");
        }
        if (fields.empty()) Fail(open, "a struct without fields");
        Guard(open, [&] { table.DefineStruct(type, std::move(fields)); });
        return type;
    }

    const CType* Pointers(const CType* type) {
        while (Accept("*")) {
            type = table.PointerTo(type);
            SkipQualifiers();
        }
        return type;
    }

    std::pair<const CType*, std::string> Declarator(const CType* base) {
        const CType* type = Pointers(base);
        if (Is("(")) Fail(Peek(), "function pointers are not supported; declare them as void *");
        std::string name;
        if (Peek().type == Token::Name) name = std::string(Next().text);
        if (Is("(")) {
            const Nesting nesting(*this, Next());
            std::vector<const CType*> params;
            bool variadic = false;
            if (Is("void") && Peek(1).text == ")") Next();
            while (!Accept(")")) {
                if (!params.empty() || variadic) Expect(",");
                if (Accept("...")) {
                    variadic = true;
                    if (!Is(")")) Fail(Peek(), "'...' must come last");
                    continue;
                }
                const Token& paramToken = Peek();
                auto [param, paramName] = Declarator(BaseType());
                // An array parameter is a pointer, as in C.
                while (param->kind == Kind::Array) param = table.PointerTo(param->element);
                if (param->kind == Kind::Void) Fail(paramToken, "a parameter of type void");
                if (param->kind == Kind::Function) Fail(paramToken, "function parameters are not supported");
                if (!param->complete) Fail(paramToken, fmt::format("{} has no size", param->name));
                params.push_back(param);
            }
            if (type->kind == Kind::Array) Fail(Peek(), "a function cannot return an array");
            if (type->kind == Kind::Struct && !type->complete)
                Fail(Peek(), fmt::format("{} has no size", type->name));
            return {table.MakeFunction(type, std::move(params), variadic), name};
        }
        std::vector<std::size_t> dims;
        while (Accept("[")) {
            if (Accept("]")) {
                dims.push_back(0);
                continue;
            }
            dims.push_back(ReadCount(place, Expect(Token::Number, "an array size")));
            Expect("]");
        }
        for (auto dim = dims.rbegin(); dim != dims.rend(); ++dim) {
            if (*dim == 0) Fail(Peek(), "an array needs a size above 0");
            type = ArrayOf(type, *dim);
        }
        return {type, name};
    }

    [[noreturn]] void Fail(const Token& at, std::string_view message) const { ffi::Fail(place, at, message); }

    // Struct bodies and parameter lists are read by recursion; a bound on their nesting keeps
    // hostile text from running off the end of the stack.
    static constexpr int MaxNesting = 64;
    class Nesting {
    public:
        Nesting(Reader& reader, const Token& at) : reader(reader) {
            if (reader.nesting == MaxNesting) reader.Fail(at, "declarations nested too deep");
            ++reader.nesting;
        }
        ~Nesting() { --reader.nesting; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Reader& reader;
    };

    TypeTable& table;
    Place place;
    std::vector<Token> tokens;
    std::size_t at = 0;
    int nesting = 0;
};

}  // namespace

TypeTable::TypeTable() {
    auto add = [this](std::string name, Kind kind, std::size_t size, bool isSigned) {
        CType type;
        type.kind = kind;
        type.name = name;
        type.size = size;
        type.align = std::max<std::size_t>(size, 1);
        type.isSigned = isSigned;
        names.emplace(std::move(name), NewType(std::move(type)));
    };
    add("void", Kind::Void, 0, false);
    add("bool", Kind::Bool, 1, false);
    add("char", Kind::Integer, 1, std::is_signed_v<char>);
    add("signed char", Kind::Integer, 1, true);
    add("unsigned char", Kind::Integer, 1, false);
    add("short", Kind::Integer, 2, true);
    add("unsigned short", Kind::Integer, 2, false);
    add("int", Kind::Integer, 4, true);
    add("unsigned int", Kind::Integer, 4, false);
    add("long", Kind::Integer, sizeof(long), true);
    add("unsigned long", Kind::Integer, sizeof(long), false);
    add("long long", Kind::Integer, 8, true);
    add("unsigned long long", Kind::Integer, 8, false);
    add("float", Kind::Float, 4, true);
    add("double", Kind::Float, 8, true);
    names.emplace("_Bool", names.at("bool"));
    const std::pair<std::string_view, std::string_view> aliases[] = {
        {"int8_t", "signed char"},   {"uint8_t", "unsigned char"},
        {"int16_t", "short"},        {"uint16_t", "unsigned short"},
        {"int32_t", "int"},          {"uint32_t", "unsigned int"},
        {"int64_t", "long long"},    {"uint64_t", "unsigned long long"},
        {"size_t", "unsigned long"}, {"ssize_t", "long"},
        {"intptr_t", "long"},        {"uintptr_t", "unsigned long"},
        {"ptrdiff_t", "long"}};
    for (const auto& [alias, target] : aliases)
        names.emplace(std::string(alias), names.at(std::string(target)));
}

void TypeTable::Declare(std::string_view text) {
    Reader(*this, text, Place{}).Declarations();
}

const CType* TypeTable::TypeFromName(std::string_view text, std::optional<std::size_t> variableCount) {
    return Reader(*this, text, Place{text}).TypeName(variableCount);
}

const CType* TypeTable::Function(std::string_view name) const {
    const auto found = functions.find(name);
    return found == functions.end() ? nullptr : found->second;
}

const CType* TypeTable::Named(std::string_view name) const {
    const auto found = names.find(name);
    return found == names.end() ? nullptr : found->second;
}

CType* TypeTable::NewType(CType type) {
    return &types.emplace_back(std::move(type));
}

const CType* TypeTable::PointerTo(const CType* target) {
    if (const auto found = pointers.find(target); found != pointers.end()) return found->second;
    CType type;
    type.kind = Kind::Pointer;
    type.name = target->name + (target->kind == Kind::Pointer ? "*" : " *");
    type.size = sizeof(void*);
    type.align = alignof(void*);
    type.element = target;
    return pointers[target] = NewType(std::move(type));
}

const CType* TypeTable::ArrayOf(const CType* element, std::size_t count) {
    if (const auto found = arrays.find({element, count}); found != arrays.end()) return found->second;
    if (element->kind == Kind::Void || element->kind == Kind::Function || !element->complete)
        throw base::ArgumentError(fmt::format("an array of {}, which has no size", element->name));
    if (count == 0 || count > MaxObjectSize / element->size)
        throw base::ArgumentError(fmt::format("an array of {} elements is not allowed", count));
    CType type;
    type.kind = Kind::Array;
    type.name = fmt::format("{}[{}]", element->name, count);
    if (element->kind == Kind::Array) {
        const std::size_t bracket = element->name.find('[');
        type.name =
            fmt::format("{}[{}]{}", element->name.substr(0, bracket), count, element->name.substr(bracket));
    }
    type.size = element->size * count;
    type.align = element->align;
    type.element = element;
    type.count = count;
    return arrays[{element, count}] = NewType(std::move(type));
}

const CType* TypeTable::StructNamed(const std::string& tag) {
    if (const auto found = structs.find(tag); found != structs.end()) return found->second;
    CType type;
    type.kind = Kind::Struct;
    type.name = "struct " + tag;
    type.complete = false;
    return structs[tag] = NewType(std::move(type));
}

void TypeTable::DefineStruct(CType* type, std::vector<std::pair<std::string, const CType*>> fields) {
    if (type->complete) {
        // A second definition is accepted when it says the same, so a script may declare twice.
        const bool same = std::equal(
            fields.begin(), fields.end(), type->fields.begin(), type->fields.end(),
            [](const auto& a, const CField& b) { return a.first == b.name && a.second == b.type; });
        if (!same) throw base::ArgumentError(fmt::format("{} is already defined otherwise", type->name));
        return;
    }
    std::size_t offset = 0;
    std::size_t align = 1;
    std::vector<CField> laidOut;
    for (auto& [name, fieldType] : fields) {
        offset = AlignUp(offset, fieldType->align);
        laidOut.push_back({std::move(name), fieldType, offset});
        offset += fieldType->size;
        align = std::max(align, fieldType->align);
        if (offset > MaxObjectSize) throw base::ArgumentError(fmt::format("{} is too large", type->name));
    }
    type->fields = std::move(laidOut);
    type->size = AlignUp(offset, align);
    type->align = align;
    type->complete = true;
}

void TypeTable::AddTypedef(const std::string& name, const CType* type) {
    if (type->kind == Kind::Struct && type->name == "struct <anonymous>")
        const_cast<CType*>(type)->name = name;
    const auto [existing, added] = names.emplace(name, type);
    if (!added && existing->second != type)
        throw base::ArgumentError(fmt::format("typedef {} is already {}", name, existing->second->name));
}

void TypeTable::AddFunction(const std::string& name, const CType* type) {
    const auto [existing, added] = functions.emplace(name, type);
    if (added || existing->second == type) return;
    const CType& old = *existing->second;
    if (old.element != type->element || old.params != type->params || old.variadic != type->variadic)
        throw base::ArgumentError(fmt::format("conflicting declaration of {}", name));
}

const CType* TypeTable::MakeFunction(const CType* result, std::vector<const CType*> params, bool variadic) {
    CType type;
    type.kind = Kind::Function;
    type.element = result;
    type.name = result->name + "(";
    for (std::size_t i = 0; i < params.size(); ++i) type.name += (i ? ", " : "") + params[i]->name;
    if (variadic) type.name += params.empty() ? "..." : ", ...";
    type.name += ")";
    type.params = std::move(params);
    type.variadic = variadic;
    return NewType(std::move(type));
}

}  // namespace lua::ffi
