#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class JavaObject;

/// A Java value as the interop layer passes it: nothing (null or void), bool, int, long, float,
/// double, String, or an object.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                               std::shared_ptr<JavaObject>>;

/// Raised for every failing Java call: no such class, member or signature, or no Java at all.
class JavaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A Java object reached through interop.
class JavaObject {
public:
    virtual ~JavaObject() = default;
    virtual JavaValue Call(std::string_view method, const std::vector<JavaValue>& arguments) = 0;
    virtual JavaValue Get(std::string_view field) = 0;
};

/// The static side of a Java class: static methods and fields.
class JavaClass : public JavaObject {};

/// A new handle to the named class, as each interop call takes one. Off Android there is no Java,
/// and asking is an error.
std::shared_ptr<JavaClass> FindJavaClass(std::string_view name);

/// A new object of the named class made with these constructor arguments; a JavaError as above.
std::shared_ptr<JavaObject> NewJavaObject(std::string_view className,
                                          const std::vector<JavaValue>& arguments);

/// Reads a typed result; a value of another kind is a JavaError naming the member.
template <class T>
T JavaAs(const JavaValue& value, std::string_view member) {
    if (const auto* typed = std::get_if<T>(&value)) return *typed;
    throw JavaError(std::string(member) + " answered a value of another type");
}

}  // namespace engine
