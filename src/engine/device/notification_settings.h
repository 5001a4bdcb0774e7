#pragma once

#include "engine/device/java.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// What the system's notification settings say of one of the app's channels. The player points
/// this at the notification service; unset, every channel shows. Set it before the first frame.
void SetNotificationSettings(std::function<bool(const std::string& channel)> enabled);
bool NotificationsEnabled(const std::string& channel);

/// The host app's notification classes: "com.vello3d.notifications.NotificationCenter", whose
/// getManager(context, activity) gives the manager object; nullptr for any other name.
std::shared_ptr<JavaClass> FindNotificationJavaClass(std::string_view name);
/// The application context object that activities hand out.
std::shared_ptr<JavaObject> ApplicationContext();

}  // namespace engine
