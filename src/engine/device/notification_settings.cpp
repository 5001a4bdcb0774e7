// The host app's notification manager, its system notification manager and its extensions, as the
// notification permission check walks them. The answer comes from the notification settings.
#include "engine/device/notification_settings.h"

#include <fmt/core.h>

namespace engine {
namespace {

// The static is built on the first call, so code that runs before this file's other statics are
// ready can still use it. Both the setter and the query go through this one reference, and the
// function stays empty until one is set.
std::function<bool(const std::string&)>& Settings() {
    static std::function<bool(const std::string&)> enabled;
    return enabled;
}

using Object = std::shared_ptr<JavaObject>;

// Base of the objects below: reading a field throws, whatever the field. The name only fills the
// error texts, since arguments are recognised by their C++ type and not by this string.
class NoFields : public JavaObject {
public:
    explicit NoFields(std::string name) : name(std::move(name)) {}
    JavaValue Get(std::string_view field) override {
        throw JavaError(fmt::format("{} has no field {}", name, field));
    }

protected:
    // Returns the error instead of throwing it, so that each `Call` ends in a visible `throw` and
    // needs no return value after it.
    JavaError NoMethod(std::string_view method) const {
        return JavaError(fmt::format("{} has no method {}", name, method));
    }
    std::string name;
};

// Answers no method at all. It exists to be handed to `getManager`, which accepts it by type.
class Context final : public NoFields {
public:
    Context() : NoFields("android.content.Context") {}
    JavaValue Call(std::string_view method, const std::vector<JavaValue>&) override {
        throw NoMethod(method);
    }
};

class SystemNotificationManager final : public NoFields {
public:
    SystemNotificationManager() : NoFields("android.app.NotificationManager") {}
    JavaValue Call(std::string_view method, const std::vector<JavaValue>&) override {
        throw NoMethod(method);
    }
};

class Extensions final : public NoFields {
public:
    Extensions() : NoFields("com.vello3d.notifications.NotificationManagerExtensions") {}
    JavaValue Call(std::string_view method, const std::vector<JavaValue>& arguments) override {
        // The argument count is part of the match: the right name with two arguments ends in the
        // "has no method" error, just as an unknown name does.
        if (method == "areNotificationsEnabled" && arguments.size() == 1)
            return NotificationsEnabled(JavaAs<std::string>(arguments[0], method));
        throw NoMethod(method);
    }
};

class Manager final : public NoFields {
public:
    Manager() : NoFields("com.vello3d.notifications.NotificationManager") {}
    JavaValue Call(std::string_view method, const std::vector<JavaValue>& arguments) override {
        if (method == "getNotificationManager" && arguments.empty())
            return Object(std::make_shared<SystemNotificationManager>());
        if (method == "getExtensions" && arguments.size() == 1) {
            // `get_if` gives null when the argument holds another kind of value, and
            // `dynamic_cast` turns a null object into null, so both end in the same error as an
            // object of the wrong class.
            const auto* system = std::get_if<Object>(&arguments[0]);
            if (!system || !dynamic_cast<SystemNotificationManager*>(system->get()))
                throw JavaError("getExtensions needs the system notification manager");
            return Object(std::make_shared<Extensions>());
        }
        throw NoMethod(method);
    }
};

class NotificationCenter final : public JavaClass {
public:
    JavaValue Call(std::string_view method, const std::vector<JavaValue>& arguments) override {
        // Two arguments are required, but only the first is checked; the second may be anything.
        if (method == "getManager" && arguments.size() == 2) {
            const auto* context = std::get_if<Object>(&arguments[0]);
            if (!context || !dynamic_cast<Context*>(context->get()))
                throw JavaError("getManager needs the application context");
            return Object(std::make_shared<Manager>());
        }
        throw JavaError(fmt::format("com.vello3d.notifications.NotificationCenter has no method {}", method));
    }
    JavaValue Get(std::string_view field) override {
        throw JavaError(fmt::format("com.vello3d.notifications.NotificationCenter has no field {}", field));
    }
};

}  // namespace

void SetNotificationSettings(std::function<bool(const std::string& channel)> enabled) {
    Settings() = std::move(enabled);
}

bool NotificationsEnabled(const std::string& channel) {
    const auto& enabled = Settings();
    // The empty case must be tested first, because calling an empty `std::function` throws. With
    // none set, a channel "news" gives true; with one set, its answer is returned as it is.
    return !enabled || enabled(channel);
}

std::shared_ptr<JavaClass> FindNotificationJavaClass(std::string_view name) {
    if (name == "com.vello3d.notifications.NotificationCenter") return std::make_shared<NotificationCenter>();
    return nullptr;
}

std::shared_ptr<JavaObject> ApplicationContext() {
    // A new object on each call is enough, because `getManager` checks the type and not the
    // identity.
    return std::make_shared<Context>();
}

}  // namespace engine
