/*
 * Registers the C++ test types in an environment's host table, so that scripts can reach them by
 * names such as Host.Money. Each class starts a chain of calls that attach members to it; the
 * template argument is the C++ member and the string is the name a script uses.
 */
#include "lua/bound_types.h"

namespace testing_support {

void BindTestTypes(lua::Environment& env) {
    auto host = env.Host();
    // The single script name Describe stands for three C++ functions with different parameters:
    // one int, two ints, or text.
    host.Class<UserInfo>("UserInfo")
        .Fields()
        .Static<&UserInfo::Create>("Create")
        .Method<&UserInfo::AddCoin>("AddCoin")
        .Method<&UserInfo::TryGetScore>("TryGetScore")
        .Method<&UserInfo::Describe, &UserInfo::DescribePair, &UserInfo::DescribeText>("Describe")
        .Method<&UserInfo::Fail>("Fail")
        .Method<&UserInfo::Self>("Self")
        .Constant("MaxCoin", 1000);
    // The value entry goes through the getter Node::Value, while name is bound as the data member
    // itself.
    host.Class<Node>("Node").Field<&Node::name>("name").Property<&Node::Value>("value");
    host.Class<Button, Node>("Button").Field<&Button::clicks>("clicks").Method<&Button::Click>("Click");
    // The constructor argument is the amount in cents, so Host.Money(250) gives a Money whose
    // cents is 250.
    host.Class<Money>("Money").Field<&Money::cents>("cents").Constructor<std::int64_t>();
    host.Namespace("Test")
        .Class<Probe>("Probe")
        .Static<&Probe::Int8>("Int8")
        .Static<&Probe::UInt32>("UInt32")
        .Static<&Probe::Int64>("Int64")
        .Static<&Probe::UInt64>("UInt64")
        .Static<&Probe::Float>("Float")
        .Static<&Probe::Enum>("Enum")
        .Static<&Probe::Bool>("Bool")
        .Static<&Probe::Text>("Text")
        .Static<&Probe::View>("View")
        .Static<&Probe::Bytes>("Bytes")
        .Static<&Probe::Maybe>("Maybe")
        .Static<&Probe::List>("List")
        .Static<&Probe::Map>("Map")
        .Static<&Probe::Huge>("Huge")
        .Static<&Probe::Sum>("Sum")
        .Static<&Probe::Cents>("Cents")
        .Static<&Probe::CentsOf>("CentsOf")
        .Static<&Probe::NodeName>("NodeName")
        .Static<&Probe::NodeNameOrNone>("NodeNameOrNone")
        .StaticProperty<&Probe::limit>("limit")
        .Enum<Mode>("Mode", {{"Idle", Mode::Idle}, {"Busy", Mode::Busy}});
}

}  // namespace testing_support
