#pragma once

#include <string_view>

namespace host {

/// Names of the token pools whose current token goes with an analytics log event (the third
/// argument of ThinkingSdk::PostLogEvent). The host itself passes Normal.
struct ThinkingTokenKey {
    static constexpr std::string_view Normal = "normal";
    static constexpr std::string_view GameLoad = "game_load";
    static constexpr std::string_view NetError = "net_error";
    static constexpr std::string_view Payment = "Payment";
    static constexpr std::string_view EnterGame = "enter_game";
    static constexpr std::string_view NewGuide = "newguide";
    static constexpr std::string_view DownloadStart = "down_load_start";
    static constexpr std::string_view DownloadFinish = "down_load_finish";
    static constexpr std::string_view DownloadLoading = "down_load_loading";
    static constexpr std::string_view PaymentOpen = "payment_open";
    static constexpr std::string_view PaymentSkipPurchase = "payment_skip_purchase";
    static constexpr std::string_view PaymentBackPurchase = "payment_back_purchase";
    static constexpr std::string_view PaymentOrder = "payment_order";
    static constexpr std::string_view PaymentRebuy = "payment_rebuy";
    static constexpr std::string_view RequestId = "RequestId";
    static constexpr std::string_view ClientLog = "client_log";
};

}  // namespace host
