#pragma once

#include "base/fields.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace sdk {

/// A signed-in user's access token as the social-login service hands it out.
struct AccessToken {
    std::string userId;
    std::string token;
    /// Seconds since 1970 when the token stops working.
    long long expiresAt = 0;
    std::vector<std::string> permissions;

    /// The service's own JSON form of the token (it carries the token text: a secret).
    std::string Json() const;
};

/// Failure details as the service reports them: a text and a map of extra fields, in order.
using ErrorDict = std::vector<std::pair<std::string, std::string>>;

/// The answer to a login or a refresh. Success is an empty error and an empty error map.
struct LoginResult {
    std::string rawResult;
    std::string error;
    ErrorDict errorDict;
    bool cancelled = false;
    std::optional<AccessToken> token;
};

struct Profile {
    std::string userId;
    std::string name;

    static constexpr auto Fields() {
        return std::tuple{base::Field{"userId", &Profile::userId}, base::Field{"name", &Profile::name}};
    }
};

/// The answer to a graph request: the response text, or an error.
struct GraphResult {
    std::string rawResult;
    std::string error;

    static constexpr auto Fields() {
        return std::tuple{base::Field{"rawResult", &GraphResult::rawResult},
                          base::Field{"error", &GraphResult::error}};
    }
};

/// The answer to a link share.
struct ShareResult {
    std::string postId;
    std::string error;
    ErrorDict errorDict;
    bool cancelled = false;
};

enum class HttpMethod { Get = 0, Post = 1, Delete = 2 };

/// The social-login service: initialisation, login, refresh, logout, graph requests, link sharing.
/// Answers come later and from a thread of the service's own; an absent result
/// (`std::nullopt`) is possible and means the service lost the answer.
/// Its stand-in behaves as the device file's "services" member says for "login".
class SocialLoginService {
public:
    using LoginAnswer = std::function<void(std::optional<LoginResult>)>;

    virtual ~SocialLoginService() = default;

    /// Starts the service for `appId`. `initialised` runs once it is done (read IsInitialized() to
    /// learn how it went); `gameShown` runs whenever the service covers the game (false) or
    /// uncovers it again (true).
    virtual void Initialize(std::string appId, std::function<void()> initialised,
                            std::function<void(bool shown)> gameShown) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name) = 0;

    virtual void LogIn(std::vector<std::string> readPermissions, LoginAnswer answer) = 0;
    virtual void RefreshToken(LoginAnswer answer) = 0;
    virtual void LogOut() = 0;
    virtual std::optional<AccessToken> CurrentToken() const = 0;
    virtual std::optional<Profile> CurrentProfile() const = 0;

    /// Throws ArgumentError for a query the service cannot send.
    virtual void GraphRequest(std::string query, HttpMethod method, std::map<std::string, std::string> form,
                              std::function<void(GraphResult)> answer) = 0;
    /// The addresses are absolute http(s) addresses (the caller checks them).
    virtual void ShareLink(std::string contentUrl, std::string title, std::string description,
                           std::string pictureUrl,
                           std::function<void(std::optional<ShareResult>)> answer) = 0;
    virtual std::string GraphApiVersion() const = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
};

}  // namespace sdk
