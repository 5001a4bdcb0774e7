#pragma once

#include "base/json.h"
#include "host/foundation/singleton.h"

#include <optional>
#include <string>
#include <vector>

namespace host {

/// The product-analytics controller: named events with property maps, super properties (sent with
/// every later event), an account login and a property buffer that the scripts fill piece by piece.
/// A component on a persistent object made from "Controllers/ThinkingSdk"; it starts the service
/// when it is created. The game-load funnel and the remote error reports post through it.
/// Operations run on the caller's thread.
class ThinkingSdk : public SingletonUtils<ThinkingSdk> {
public:
    REELHOST_OBJECT(ThinkingSdk, SingletonUtils<ThinkingSdk>)

    /// The deployment's "analytics" settings "appId" (32 lower-case hexadecimal digits) and
    /// "serverUrl" (the receiver of the events).
    static std::string APPID();
    static std::string SEND_URL();

    /// The account id of the first effective Login; absent until then.
    std::optional<std::string> AccountId;
    /// Properties the scripts gather for PostBufferPropsEvent; absent until SetBufferProps.
    std::optional<base::Json> BufferProps;

    void OnCreate() override;
    void InitSDK();

    std::string GetDistinctId() const;
    std::string GetAccountId() const { return AccountId.value_or(""); }
    /// Overwrites the account id without telling the service.
    void SetAccountId(std::string accountId) { AccountId = std::move(accountId); }
    bool CheckAccountId() const { return AccountId && !AccountId->empty(); }
    /// Logs the service in, once: with an account id already set this does nothing.
    void Login(const std::string& accountId);
    base::Json GetPresetProperties() const;
    void SetSuperProperties(const base::Json& superProperties);

    void PostFirstActiveEvent();
    /// Sets the super properties "is_vpn", "res_version" and "token" (the current token of the
    /// pool `thinkingTokenKey`), then posts as PostEvent does.
    void PostLogEvent(const std::string& eventName, const std::optional<base::Json>& properties,
                      std::string_view thinkingTokenKey);
    /// Tracks the event; an absent or empty map tracks it without properties.
    void PostEvent(const std::string& eventName, const std::optional<base::Json>& properties);

    void SetBufferProps(base::Json bufferProps) { BufferProps = std::move(bufferProps); }
    /// Sets one buffer entry; throws base::Error when SetBufferProps has not been called.
    void AddObjectBufferProps(const std::string& objName, base::Json objValue);
    void AddObjectArrayBufferProps(const std::string& objArrayName, std::vector<base::Json> objArrayValue);
    /// Tracks the event with the buffer (not cleared afterwards).
    void PostBufferPropsEvent(const std::string& eventName);
};

}  // namespace host
