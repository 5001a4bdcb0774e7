/*
 * Supplies host objects for the Lua tests, together with the traits that let a script refer to a
 * node without owning it. NodeTable owns the nodes, HandleTraits turns a node into a slot and
 * generation pair, and resolving that pair later gives the live object or null. UserInfo shares
 * ownership through shared_ptr instead, and Money travels by value. The traits use one static
 * table, so its slots last as long as the process.
 */
#pragma once

#include "base/error.h"
#include "base/fields.h"
#include "lua/environment.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

// Small classes that exercise each way of holding an object and each kind of member.
namespace testing_support {

/// A record held by shared_ptr.
struct UserInfo : std::enable_shared_from_this<UserInfo> {
    std::string name;
    std::int64_t coin = 0;
    std::vector<int> items;
    std::map<std::string, int> scores;

    // Pairs each name with a member pointer. A new data member stays out of this list until it is
    // added here.
    static auto Fields() {
        return std::tuple{base::Field{"name", &UserInfo::name}, base::Field{"coin", &UserInfo::coin},
                          base::Field{"items", &UserInfo::items}, base::Field{"scores", &UserInfo::scores}};
    }

    static std::shared_ptr<UserInfo> Create() { return std::make_shared<UserInfo>(); }
    void AddCoin(std::int64_t amount) { coin += amount; }
    // On a missing key it returns false and leaves score as the caller set it.
    bool TryGetScore(const std::string& key, int& score) const {
        const auto found = scores.find(key);
        if (found == scores.end()) return false;
        score = found->second;
        return true;
    }
    std::string Describe(int number) const { return "int " + std::to_string(number); }
    std::string DescribeText(std::string_view text) const { return "text " + std::string(text); }
    std::string DescribePair(int a, int b) const { return "pair " + std::to_string(a + b); }
    void Fail() { throw base::ArgumentError("not enough coins"); }
    // Works only on an object already owned by a shared_ptr, as Create arranges; otherwise
    // shared_from_this throws std::bad_weak_ptr. The result joins the existing ownership count and
    // does not start a second one.
    std::shared_ptr<UserInfo> Self() { return shared_from_this(); }
};

/// An object owned by a slot table: scripts hold checked handles to it.
struct Node {
    std::string name;
    int value = 0;
    // Index into NodeTable's slots, assigned by Add. The default 0 is also a real index, so it
    // tells nothing until Add has run.
    std::uint32_t slot = 0;
    // Must be virtual: the table deletes a Button through unique_ptr<Node>, and the dynamic_cast
    // in the Button traits needs a polymorphic base.
    virtual ~Node() = default;
    int Value() const { return value; }
};

struct Button : Node {
    int clicks = 0;
    void Click() { ++clicks; }
};

struct NodeHandle {
    std::uint32_t slot;
    std::uint32_t generation;
};

/// Owns the nodes; a destroyed node's slot gets a new generation, so old handles go stale.
class NodeTable {
public:
    // The index is the vector's size before the push, so the first node gets slot 0 with
    // generation 1. The returned reference survives later growth of the vector, because the node
    // lives on the heap and only its unique_ptr moves.
    template <class T = Node>
    T& Add(const std::string& name) {
        auto node = std::make_unique<T>();
        node->name = name;
        node->slot = static_cast<std::uint32_t>(slots.size());
        T& added = *node;
        slots.push_back({std::move(node), 1});
        return added;
    }
    // The emptied slot stays in the vector, so other nodes keep their indices. Destroying the node
    // in slot 0 moves its generation from 1 to 2, and a handle {0, 1} no longer matches. The
    // caller's reference dangles afterwards.
    void Destroy(Node& node) {
        auto& slot = slots[node.slot];
        slot.node.reset();
        ++slot.generation;
    }
    // The node must come from this table, since its slot is used directly as the index.
    NodeHandle HandleOf(const Node& node) const { return {node.slot, slots[node.slot].generation}; }
    Node* Resolve(NodeHandle handle) const {
        // The range check has to come first, because the generation is read from the slot it
        // guards.
        if (handle.slot >= slots.size() || slots[handle.slot].generation != handle.generation) return nullptr;
        return slots[handle.slot].node.get();
    }
    static NodeTable& Instance() {
        static NodeTable table;
        return table;
    }

private:
    struct Slot {
        std::unique_ptr<Node> node;
        std::uint32_t generation;
    };
    std::vector<Slot> slots;
};

/// A plain value, copied in and out.
struct Money {
    std::int64_t cents = 0;
    friend bool operator==(Money, Money) = default;
};

enum class Mode : std::uint8_t { Idle = 1, Busy = 2 };

struct Probe {
    static std::int8_t Int8(std::int8_t v) { return v; }
    static std::uint32_t UInt32(std::uint32_t v) { return v; }
    static std::int64_t Int64(std::int64_t v) { return v; }
    static std::uint64_t UInt64(std::uint64_t v) { return v; }
    static float Float(float v) { return v; }
    static Mode Enum(Mode v) { return v; }
    static bool Bool(bool v) { return v; }
    static std::string Text(std::string v) { return v; }
    // The result points at the argument's own characters, so it is valid only as long as their
    // storage.
    static std::string_view View(std::string_view v) { return v; }
    static std::vector<std::uint8_t> Bytes(std::vector<std::uint8_t> v) { return v; }
    static std::optional<int> Maybe(std::optional<int> v) { return v; }
    static std::vector<std::string> List(std::vector<std::string> v) { return v; }
    static std::map<std::string, int> Map(std::map<std::string, int> v) { return v; }
    // All 64 bits set gives 18446744073709551615, which is beyond Lua's signed 64-bit integer.
    static std::uint64_t Huge() { return ~std::uint64_t{0}; }
    static int Sum(int a, int b) { return a + b; }
    static Money Cents(std::int64_t cents) { return {cents}; }
    static std::int64_t CentsOf(const Money& money) { return money.cents; }
    static std::string NodeName(const Node& node) { return node.name; }
    // Taking a pointer makes null a legal argument, answered with "none"; NodeName takes a
    // reference and has no such case.
    static std::string NodeNameOrNone(const Node* node) { return node ? node->name : "none"; }
    static inline int limit = 10;
};

/// Binds the classes above into `env` the way the game's binding files do.
void BindTestTypes(lua::Environment& env);

}  // namespace testing_support

template <>
struct lua::HandleTraits<testing_support::Node> {
    using Handle = testing_support::NodeHandle;
    static Handle Make(testing_support::Node& node) {
        return testing_support::NodeTable::Instance().HandleOf(node);
    }
    static testing_support::Node* Resolve(const Handle& handle) {
        return testing_support::NodeTable::Instance().Resolve(handle);
    }
    static bool Equal(const Handle& a, const Handle& b) {
        return a.slot == b.slot && a.generation == b.generation;
    }
};

template <>
struct lua::HandleTraits<testing_support::Button> {
    using Handle = testing_support::NodeHandle;
    static Handle Make(testing_support::Button& node) {
        return testing_support::NodeTable::Instance().HandleOf(node);
    }
    static testing_support::Button* Resolve(const Handle& handle) {
        // dynamic_cast passes null through, so a stale handle and a handle to a node that is not a
        // Button both resolve to null.
        return dynamic_cast<testing_support::Button*>(testing_support::NodeTable::Instance().Resolve(handle));
    }
    static bool Equal(const Handle& a, const Handle& b) {
        return a.slot == b.slot && a.generation == b.generation;
    }
};
