#include "sdk/stand_in/social_login.h"

#include "base/bytes.h"
#include "base/error.h"
#include "base/json.h"
#include "sdk/service_context.h"

#include <fmt/core.h>
#include <openssl/rand.h>

#include <chrono>
#include <mutex>

namespace sdk {

std::string AccessToken::Json() const {
    return base::Json{
        {"userId", userId}, {"token", token}, {"expiresAt", expiresAt}, {"permissions", permissions}}
        .dump();
}

namespace {

constexpr const char* Service = "login";
constexpr const char* UserId = "100000000000001";

std::string RandomToken() {
    base::Bytes bytes(24);
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw base::Error("no random bytes");
    return "tok" + base::ToHex(bytes);
}

long long InAnHour() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + 3600;
}

class SocialLoginStandIn final : public SocialLoginService {
public:
    explicit SocialLoginStandIn(ServiceContext& context) : context(context) {}

    void Initialize(std::string appId, std::function<void()> initialised,
                    std::function<void(bool)> gameShown) override {
        context.Record(Service, "initialize", {{"appId", appId}});
        // The stand-in has no screens of its own, so it never covers the game.
        (void)gameShown;
        context.Respond(
            Service,
            [this, initialised] {
                {
                    const std::lock_guard guard(lock);
                    initialisedState = true;
                }
                if (initialised) initialised();
            },
            [initialised] {
                if (initialised) initialised();
            });
    }

    bool IsInitialized() const override {
        const std::lock_guard guard(lock);
        return initialisedState;
    }
    bool IsLoggedIn() const override {
        const std::lock_guard guard(lock);
        return token.has_value();
    }
    void ActivateApp() override { context.Record(Service, "activate"); }
    void LogAppEvent(const std::string& name) override {
        context.Record(Service, "appEvent", {{"name", name}});
    }

    void LogIn(std::vector<std::string> readPermissions, LoginAnswer answer) override {
        context.Record(Service, "login", {{"permissions", readPermissions}});
        context.Respond(
            Service,
            [this, readPermissions, answer] {
                AccessToken made{UserId, RandomToken(), InAnHour(), readPermissions};
                {
                    const std::lock_guard guard(lock);
                    token = made;
                }
                LoginResult result;
                // As a real service's raw answer does, it carries the token itself.
                result.rawResult = base::Json{
                    {"userId", made.userId},
                    {"accessToken", made.token},
                    {"granted",
                     readPermissions}}.dump();
                result.token = made;
                if (answer) answer(result);
            },
            [answer] {
                LoginResult result;
                result.error = "the login was refused";
                result.errorDict = {{"code", "190"}, {"type", "OAuthException"}};
                if (answer) answer(result);
            });
    }

    void RefreshToken(LoginAnswer answer) override {
        context.Record(Service, "refresh");
        context.Respond(
            Service,
            [this, answer] {
                LoginResult result;
                {
                    const std::lock_guard guard(lock);
                    // Nobody signed in: a success that carries no token.
                    if (token) {
                        token->token = RandomToken();
                        token->expiresAt = InAnHour();
                        result.token = token;
                    }
                }
                result.rawResult = "{}";
                if (answer) answer(result);
            },
            [answer] {
                LoginResult result;
                result.error = "the token could not be refreshed";
                if (answer) answer(result);
            });
    }

    void LogOut() override {
        context.Record(Service, "logout");
        const std::lock_guard guard(lock);
        token.reset();
    }

    std::optional<AccessToken> CurrentToken() const override {
        const std::lock_guard guard(lock);
        return token;
    }
    std::optional<Profile> CurrentProfile() const override {
        const std::lock_guard guard(lock);
        if (!token) return std::nullopt;
        return Profile{token->userId, "Sample Player"};
    }

    void GraphRequest(std::string query, HttpMethod method, std::map<std::string, std::string> form,
                      std::function<void(GraphResult)> answer) override {
        if (query.empty()) throw base::ArgumentError("a graph request needs a query");
        context.Record(Service, "graph",
                       {{"query", query}, {"method", static_cast<int>(method)}, {"formKeys", form.size()}});
        context.Respond(
            Service,
            [this, query, answer] {
                const auto current = CurrentToken();
                if (answer)
                    answer({base::Json{{"query", query}, {"id", current ? current->userId : ""}}.dump(), ""});
            },
            [answer] {
                if (answer) answer({"", "the graph request was refused"});
            });
    }

    void ShareLink(std::string contentUrl, std::string title, std::string description, std::string pictureUrl,
                   std::function<void(std::optional<ShareResult>)> answer) override {
        (void)description;
        context.Record(Service, "share", {{"url", contentUrl}, {"title", title}, {"picture", pictureUrl}});
        context.Respond(
            Service,
            [this, answer] {
                ShareResult result;
                {
                    const std::lock_guard guard(lock);
                    result.postId = fmt::format("post-{}", ++posts);
                }
                if (answer) answer(result);
            },
            [answer] {
                ShareResult result;
                result.error = "the share was refused";
                if (answer) answer(result);
            });
    }

    std::string GraphApiVersion() const override { return "v1.0"; }
    void SetAdvertiserTrackingEnabled(bool enabled) override {
        context.Record(Service, "tracking", {{"enabled", enabled}});
    }

private:
    ServiceContext& context;
    mutable std::mutex lock;
    bool initialisedState = false;
    std::optional<AccessToken> token;
    int posts = 0;
};

}  // namespace

std::unique_ptr<SocialLoginService> MakeSocialLoginStandIn(ServiceContext& context) {
    return std::make_unique<SocialLoginStandIn>(context);
}

}  // namespace sdk
