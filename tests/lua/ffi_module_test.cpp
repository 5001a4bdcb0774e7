/*
 * Tests the ffi module from Lua: reading C declarations, laying out types, calling C functions and
 * working on raw memory. A test first declares types and functions with ffi.cdef, then reaches
 * functions through ffi.C for the process itself or through the table returned by ffi.load. The
 * fixture stores the module in the global ffi. The last two tests feed in bad declarations and bad
 * values and match the error text.
 */
#include "lua/builtin_modules.h"
#include "lua/script_fixture.h"

#include <gmock/gmock.h>

#include <string>

using testing::HasSubstr;
using testing::StartsWith;
using testing_support::ScriptTest;

namespace {

class FfiModuleTest : public ScriptTest {
public:
    FfiModuleTest() {
        lua::OpenBuiltinModules(env);
        Run("ffi = require 'ffi'");
    }
};

// The same layout as in ffi_fixture.c.
struct Sample {
    // With an 8-byte aligned double, tag is followed by 7 bytes of padding, weight starts at 8 and
    // counts at 16, and 4 bytes at the end bring the size to 32. Sizes reported by the module are
    // compared with sizeof on this struct, so its members must stay in step with the C
    // declaration.
    char tag;
    double weight;
    int counts[3];
};

std::string Repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

}  // namespace

TEST_F(FfiModuleTest, AllFourBuiltinModulesLoad) {
    // A module that failed to load would raise inside require, before type is reached.
    for (const char* name : {"rapidjson", "lpeg", "pb", "ffi"})
        EXPECT_EQ(Eval<std::string>(std::string("type(require '") + name + "')"), "table") << name;
}

TEST_F(FfiModuleTest, CallsFunctionsOfTheProcess) {
    // strlen, abs, sqrt and snprintf are C library functions, so they are found without loading a
    // library.
    Run(R"(ffi.cdef [[
        size_t strlen(const char *s);
        int abs(int);
        double sqrt(double);
        int snprintf(char *out, size_t size, const char *format, ...);
    ]])");
    EXPECT_EQ(Eval<int>("ffi.C.strlen('four')"), 4);
    EXPECT_EQ(Eval<int>("ffi.C.abs(-12)"), 12);
    EXPECT_EQ(Eval<double>("ffi.C.sqrt(2.25)"), 1.5);
    // Past the declared parameters an integer, a number and a string each travel as C promotes them.
    Run("buffer = ffi.new('char[32]'); written = ffi.C.snprintf(buffer, 32, '%d|%.1f|%s', 42, 2.5, 'x')");
    EXPECT_EQ(Eval<std::string>("ffi.string(buffer)"), "42|2.5|x");
    // snprintf returns the length without the terminating zero: 2 + 1 + 3 + 1 + 1 = 8.
    EXPECT_EQ(Eval<int>("written"), 8);
}

TEST_F(FfiModuleTest, LaysOutTypesAsTheCompilerDoes) {
    // struct node may name itself because a pointer's size is known before the struct is complete.
    Run(R"(ffi.cdef [[
        struct sample { char tag; double weight; int counts[3]; };
        typedef struct { unsigned char a; short b; } small_t;
        struct node { struct node *next; long value; };
    ]])");
    // small_t takes 1 byte, 1 of padding and a 2-byte short, so 4. struct node holds an 8-byte
    // pointer and an 8-byte long, so 16, which assumes a 64-bit platform where long has 8 bytes.
    const std::pair<const char*, std::size_t> cases[] = {
        {"struct sample", sizeof(Sample)},
        {"small_t", 4},
        {"struct node", 16},
        {"int[2][3]", 24},
        {"struct node *", 8},
        {"unsigned long long", 8},
        {"uint16_t", 2},
        {"char", 1},
        {"struct sample[2]", 2 * sizeof(Sample)},
    };
    for (const auto& [type, size] : cases)
        EXPECT_EQ(Eval<std::size_t>(std::string("ffi.sizeof('") + type + "')"), size) << type;
    // The [?] takes its element count from the next argument: 5 * 8 = 40.
    EXPECT_EQ(Eval<int>("ffi.sizeof('double[?]', 5)"), 40);
}

TEST_F(FfiModuleTest, PassesStructsAndPointersToALoadedLibrary) {
    // The raw string is closed and reopened around FFI_FIXTURE_PATH, so the compiler joins the
    // library's path into the script. That macro must be a string literal.
    Run(R"(ffi.cdef [[
        struct sample { char tag; double weight; int counts[3]; };
        struct sample fixture_scale(struct sample value, int factor);
        void fixture_fill(struct sample *out);
        long fixture_sum(const int *values, size_t count);
        signed char fixture_minus_two(void);
        unsigned short fixture_all_ones(void);
        float fixture_half(float value);
    ]]
    lib = ffi.load(')" FFI_FIXTURE_PATH R"(')
    input = ffi.new('struct sample', {tag = 65, weight = 1.25, counts = {1, 2, 3}})
    scaled = lib.fixture_scale(input, 4)
    filled = ffi.new('struct sample')
    lib.fixture_fill(filled)
    values = ffi.new('int[?]', 4, {10, 20, 30, 40}))");
    // The library adds 1 to the tag, 65 to 66, and multiplies the rest by 4: 1.25 becomes 5.0 and
    // the last count goes from 3 to 12. Array indices start at 0 as in C.
    EXPECT_EQ(Eval<int>("scaled.tag"), 66);
    EXPECT_EQ(Eval<double>("scaled.weight"), 5.0);
    EXPECT_EQ(Eval<int>("scaled.counts[2]"), 12);
    EXPECT_EQ(Eval<int>("input.counts[2]"), 3) << "the struct went by value";
    // The tag reads as a number, so string.char turns it back into q.
    EXPECT_EQ(Eval<std::string>("string.char(filled.tag) .. filled.weight .. filled.counts[2]"), "q0.5-7");
    EXPECT_EQ(Eval<int>("lib.fixture_sum(values, #values)"), 100);
    // Pointer arithmetic counts elements, not bytes: values + 2 skips 10 and 20, leaving 30 + 40 =
    // 70.
    EXPECT_EQ(Eval<int>("lib.fixture_sum(values + 2, 2)"), 70);
    // A result narrower than a register must be widened by its own signedness. Here the sign is
    // kept; the unsigned short below must come out as 65535 and not -1.
    EXPECT_EQ(Eval<int>("lib.fixture_minus_two()"), -2);
    EXPECT_EQ(Eval<int>("lib.fixture_all_ones()"), 65535);
    EXPECT_EQ(Eval<double>("lib.fixture_half(3)"), 1.5);
    EXPECT_TRUE(Eval<bool>("lib.fixture_sum == lib.fixture_sum"));
}

TEST_F(FfiModuleTest, ReadsAndWritesMemory) {
    // Only 7 of the 8 bytes are filled, so the last one stays zero and ends the text that
    // ffi.string reads. The address goes through intptr_t and back to show that a pointer survives
    // the trip as an integer.
    Run(R"(ffi.cdef [[ struct pair { int first; double second[2]; }; ]]
    buffer = ffi.new('char[8]')
    ffi.fill(buffer, 7, 65)
    head = ffi.new('uint8_t[4]', {1, 2, 3, 255})
    address = ffi.cast('intptr_t', head)
    again = ffi.cast('uint8_t *', address)
    pair = ffi.new('struct pair', {7, {0.5, 1.5}})
    pair.second[1] = 2.5)");
    EXPECT_EQ(Eval<std::string>("ffi.string(buffer)"), "AAAAAAA");
    EXPECT_EQ(Eval<std::string>("ffi.string(buffer, 3)"), "AAA");
    // The copy brings the string's terminating zero along; without it the old letters would follow
    // and the text would read hiAAAAA.
    Run("ffi.copy(buffer, 'hi')");
    EXPECT_EQ(Eval<std::string>("ffi.string(buffer)"), "hi");
    EXPECT_EQ(Eval<int>("again[3]"), 255);
    EXPECT_TRUE(Eval<bool>("again == head and ffi.cast('void *', 0) == nil"));
    EXPECT_EQ(Eval<int>("(again + 3) - again"), 3);
    // 7 + 0.5 + 2.5 = 10, where 2.5 is the value assigned after construction.
    EXPECT_EQ(Eval<double>("pair.first + pair.second[0] + pair.second[1]"), 10.0);
    // 200 is 0xC8, and read as a signed byte that is 200 - 256 = -56.
    EXPECT_EQ(Eval<int>("ffi.cast('int8_t', 200)"), -56) << "narrowing keeps the low bits";
    // Conversion to an integer cuts toward zero, so -2.75 gives -2 and not -3.
    EXPECT_EQ(Eval<int>("ffi.cast('int', -2.75)"), -2);
    // A view into a struct keeps the struct's memory alive after the struct itself is dropped.
    Run("inner = ffi.new('struct pair', {1, {8.5, 9.5}}).second; collectgarbage(); collectgarbage()");
    EXPECT_EQ(Eval<double>("inner[1]"), 9.5);
}

TEST_F(FfiModuleTest, DeclarationsItCannotReadNameThePlace) {
    // Each entry pairs a declaration with a fragment of its message. The number after cdef: is the
    // line within the declaration text, so foo_t after the line break is reported at 2.
    const std::pair<std::string, const char*> cases[] = {
        {"int f(;", "cdef:1: a type expected near ';'"},
        {"int ok(void);\n  foo_t bad(void);", "cdef:2: unknown type near 'foo_t'"},
        {"#include <stdio.h>", "cdef:1: preprocessor lines are not read"},
        {"union u { int a; };", "cdef:1: union types are not supported"},
        {"struct s { int bits : 3; };", "bit fields are not supported"},
        {"int table[4];", "only functions, structs and typedefs"},
        {"int (*callback)(int);", "function pointers are not supported"},
        {"struct s { struct s inner; };", "field 'inner' has no size"},
        {"long double f(void);", "long double is not supported"},
        {"unsigned float f(void);", "conflicting type words"},
        {"int f(void)", "';' expected at the end"},
        {"struct big { char bytes[4294967296]; };", "is not allowed"},
        {"struct s { int a[0]; };", "a size above 0"},
        {"int f(int a, ..., int b);", "'...' must come last"},
        {"int abs(int); long abs(long);", "conflicting declaration of abs"},
        // Nesting this deep once ran the reader off the end of the stack.
        {"int f(" + Repeated("int g(", 100000), "nested too deep"},
        {Repeated("struct s { ", 100000), "nested too deep"},
    };
    for (const auto& [text, message] : cases) {
        // The long bracket passes the text on unescaped, line breaks included.
        const std::string error = ErrorOf("ffi.cdef [==[" + text + "]==]");
        // Two entries repeat a fragment 100000 times, so the failure output shows only the first
        // 80 characters.
        EXPECT_THAT(error, StartsWith("ffi.cdef: cdef:")) << text.substr(0, 80);
        EXPECT_THAT(error, HasSubstr(message)) << text.substr(0, 80);
    }
}

TEST_F(FfiModuleTest, BadValuesAreScriptErrors) {
    // The last function is declared but has no definition to be found, so using it gets past the
    // declaration check and fails at the symbol lookup.
    Run(R"(ffi.cdef [[
        struct pt { int x, y; };
        int abs(int);
        int reelhost_no_such_symbol(void);
    ]])");
    // Stores are strict where ffi.cast narrows: 256 does not fit a uint8_t and is refused. The
    // copy of 'long text' counts its terminating zero, 9 + 1 = 10 bytes. An int[3] has the indices
    // 0 to 2, so 3 is the first one outside.
    const std::pair<const char*, const char*> cases[] = {
        {"return ffi.new('int[3]')[3]", "index 3 is outside int[3]"},
        {"ffi.new('uint8_t[1]')[0] = 256", "256 is out of the range of unsigned char"},
        {"ffi.new('struct pt', {z = 1})", "struct pt has no field z"},
        {"ffi.new('struct pt').x = 'one'", "int expected an integer, got string"},
        {"ffi.new('struct pt').x = 1.5", "int expected an integer, got a fraction"},
        {"return ffi.C.not_declared", "'not_declared' is not declared"},
        {"return ffi.C.reelhost_no_such_symbol", "symbol 'reelhost_no_such_symbol' not found"},
        {"ffi.C.abs()", "abs takes 1 arguments, got 0"},
        {"ffi.C.abs('x')", "abs argument 1: int expected an integer, got string"},
        {"ffi.string(nil)", "ffi.string: the text is a null pointer"},
        {"ffi.copy(ffi.new('char[2]'), 'long text')", "10 bytes do not fit in 2"},
        {"ffi.fill(ffi.new('char[2]'), 3)", "3 bytes do not fit in 2"},
        {"ffi.cast('int', 0/0)", "does not fit int"},
        {"ffi.new('int[?]', -1)", "the element count must be an integer"},
        {"ffi.new('struct unknown_s')", "cannot make a struct unknown_s"},
        {"ffi.new('int*[')", "type \"int*[\": an array size expected at the end"},
        {"ffi.new('struct pt').x.y = 1", "attempt to index"},
        {"ffi.load('reelhost-no-such-library')", "ffi.load: cannot load reelhost-no-such-library"},
    };
    // The snippets run as Lua statements, so those that only read a value need a leading return,
    // while a bare call does not.
    for (const auto& [text, message] : cases) EXPECT_THAT(ErrorOf(text), HasSubstr(message)) << text;
}
