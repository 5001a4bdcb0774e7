/*
 * Binds a few sample types into a Lua environment, has the script reference generated from it and
 * checks the text. BindSample can register the same names in two orders, SampleReference turns
 * either into text, and Section cuts out the part under one heading. The last test leaves the
 * samples aside and compares the reference of the game's real bindings with the committed file.
 */
#include "script_reference.h"
#include "base/files.h"
#include "game_reference.h"
#include "lua/environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace {

enum class Mode { Idle, Busy };

// Has something to bind for the different kinds of member the reference tells apart. `count` is
// not bound, so scripts see it only through Total().
struct Counter {
    int count = 0;
    std::string label;
    inline static int limit = 3;

    explicit Counter(int start = 0) : count(start) {}
    void Add(int n) { count += n; }
    int Total() const { return count; }
};
struct Gauge : Counter {
    void Reset() { count = 0; }
};

Counter MakeCounter() {
    return Counter(1);
}
// Bound as a static property through a function that only reads, so it must be listed as
// read-only, unlike the variable `limit`.
int Made() {
    return 7;
}
Counter Plus(const Counter& a, const Counter& b) {
    return Counter(a.count + b.count);
}
int Twice(int n) {
    return 2 * n;
}

// The same bindings, listed in either order: the reference must not follow the order of a list.
void BindSample(lua::Environment& env, bool reversed) {
    auto host = env.Host();
    auto engine = env.Engine();
    // The names that belong to no class, kept in one place so they can be registered before the
    // classes or after them.
    const auto freeNames = [&] {
        host.Function<&Twice>("Twice");
        engine.Enum<Mode>("Phase", {{"Idle", Mode::Idle}, {"Busy", Mode::Busy}});
    };
    if (!reversed) freeNames();
    auto counter = host.Class<Counter>("Counter");
    if (reversed) {
        // The same members as in the other branch, last to first, with the enumerators of Mode
        // swapped too. A member added to one branch must be added to the other, or the two
        // references will differ.
        counter.MetaMethod<&Plus>("__add")
            .Enum<Mode>("Mode", {{"Busy", Mode::Busy}, {"Idle", Mode::Idle}})
            .Constant("Max", 10)
            .StaticProperty<&Made>("made")
            .StaticProperty<&Counter::limit>("limit")
            .Static<&MakeCounter>("Create")
            .Property<&Counter::Total>("total")
            .Field<&Counter::label>("label")
            .Method<&Counter::Add>("Add")
            .Constructor<int>();
    } else {
        counter.Constructor<int>()
            .Method<&Counter::Add>("Add")
            .Field<&Counter::label>("label")
            .Property<&Counter::Total>("total")
            .Static<&MakeCounter>("Create")
            .StaticProperty<&Counter::limit>("limit")
            .StaticProperty<&Made>("made")
            .Constant("Max", 10)
            .Enum<Mode>("Mode", {{"Idle", Mode::Idle}, {"Busy", Mode::Busy}})
            .MetaMethod<&Plus>("__add");
    }
    host.Class<Gauge, Counter>("Gauge").Method<&Gauge::Reset>("Reset");
    // Counter already has a name by now, so the reference must point from `Tally` to
    // `Host.Counter` and not describe the class again.
    host.Namespace("Tools").Class<Counter>("Tally");
    if (reversed) freeNames();
}

std::string SampleReference(bool reversed = false) {
    lua::Environment env;
    BindSample(env, reversed);
    return docs::ScriptReference(env);
}

// The lines from `heading` to the next heading.
std::string Section(const std::string& text, std::string_view heading) {
    // The newline is part of the search, so "## Host" does not stop at "## Host.Tools". A heading
    // that is not there gives an empty text, in which no expected line is found.
    const auto start = text.find(std::string(heading) + "\n");
    if (start == std::string::npos) return "";
    // The newline just before the next heading is left out of the result, so a line that is looked
    // up with its "\n" needs a blank line after it.
    const auto end = text.find("\n#", start + heading.size());
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(ScriptReference, SaysWhatKindEachMemberIs) {
    const auto text = SampleReference();
    // The "\n" at the end of a list line makes sure nothing else is listed after the expected
    // names.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"### Host.Counter", "`Host.Counter(...)` makes one."},
        {"### Host.Counter", "- methods: `Add`\n"},
        {"### Host.Counter", "- properties: `label`\n"},
        {"### Host.Counter", "- read-only properties: `total`\n"},
        {"### Host.Counter", "- static functions: `Create`\n"},
        {"### Host.Counter", "- static properties: `limit`\n"},
        {"### Host.Counter", "- read-only static properties: `made`\n"},
        {"### Host.Counter", "- constant `Max` = 10\n"},
        {"### Host.Counter", "- enumeration `Mode`: `Idle` 0, `Busy` 1\n"},
        {"### Host.Counter", "- operators: `__add`\n"},
        {"### Host.Gauge", "Base: [`Host.Counter`](#hostcounter)."},
        {"### Host.Gauge", "- methods: `Reset`\n"},
        {"## Host", "- functions: `Twice`\n"},
        {"## Host.Tools", "- `Tally` is [`Host.Counter`](#hostcounter)\n"},
        {"## Engine", "- enumeration `Phase`: `Idle` 0, `Busy` 1\n"},
    };
    for (const auto& [heading, line] : cases)
        EXPECT_NE(Section(text, heading).find(line), std::string::npos)
            << heading << " lacks " << line << text;
}

TEST(ScriptReference, ListsOnlyAClassesOwnMembers) {
    const auto gauge = Section(SampleReference(), "### Host.Gauge");
    // Without this a missing section would pass, since nothing can be found in an empty text.
    ASSERT_FALSE(gauge.empty());
    EXPECT_EQ(gauge.find("Add"), std::string::npos) << gauge;
    EXPECT_EQ(gauge.find("makes one"), std::string::npos) << gauge;  // constructors are not inherited
}

TEST(ScriptReference, DoesNotFollowTheOrderOfTheBindingLists) {
    // Idle must come before Busy in both texts although one run lists Busy first, so enumerators
    // follow their values and not the list or the alphabet.
    EXPECT_EQ(SampleReference(false), SampleReference(true));
}

// CI keeps the committed reference in step with the bindings through this test.
TEST(ScriptReference, TheCommittedReferenceMatchesTheBindings) {
    std::string committed;  // a missing file differs from the first line
    if (std::filesystem::exists(REELHOST_REFERENCE)) committed = base::ReadFileText(REELHOST_REFERENCE);
    const auto generated = docs::GameScriptReference();
    if (committed == generated) return;
    std::size_t line = 1;
    for (std::size_t i = 0; i < std::min(committed.size(), generated.size()) && committed[i] == generated[i];
         ++i)
        line += committed[i] == '\n';
    FAIL() << "docs/scripting-reference.md differs from the bindings from line " << line
           << ": run ./dev docs to write it again, and commit it";
}

}  // namespace
