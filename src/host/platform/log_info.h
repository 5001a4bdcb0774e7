#pragma once

#include "base/fields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

namespace host {

// Records of the second log channel. Only OVLog_RecInfo travels today (with the download steps of
// the funnel); the others describe a channel that has no transport yet, so their shapes are kept for
// when it gets one.

/// What a download step moves: kilobytes (bytes / 1000), file count, and one entry per file joined
/// by "|".
struct OVLog_RecInfo {
    double size = 0;
    std::int32_t num = 0;
    std::string list;

    static constexpr auto Fields() {
        return std::tuple{base::Field{"size", &OVLog_RecInfo::size}, base::Field{"num", &OVLog_RecInfo::num},
                          base::Field{"list", &OVLog_RecInfo::list}};
    }
};

struct OVLog_LoginInfo {
    std::string status;
    std::string type;

    static constexpr auto Fields() {
        return std::tuple{base::Field{"status", &OVLog_LoginInfo::status},
                          base::Field{"type", &OVLog_LoginInfo::type}};
    }
};

struct OVLog_Info {
    std::string result;
    std::string reason;
    std::string beforeLoadId;

    static constexpr auto Fields() {
        return std::tuple{base::Field{"result", &OVLog_Info::result},
                          base::Field{"reason", &OVLog_Info::reason},
                          base::Field{"beforeLoadId", &OVLog_Info::beforeLoadId}};
    }
};

struct OVLog_InfoResult {
    std::string result;
    std::string beforeLoadId;

    static constexpr auto Fields() {
        return std::tuple{base::Field{"result", &OVLog_InfoResult::result},
                          base::Field{"beforeLoadId", &OVLog_InfoResult::beforeLoadId}};
    }
};

struct OVLog_InfoFirstResult {
    std::string result;

    static constexpr auto Fields() {
        return std::tuple{base::Field{"result", &OVLog_InfoFirstResult::result}};
    }
};

struct OVLog_GameLoad {
    std::string slk;
    std::string ssid;
    std::int32_t lid = 0;
    OVLog_RecInfo recInfo;
    OVLog_LoginInfo gInfo;
    OVLog_Info info;
    std::int64_t cost = 0;
    std::string apps;

    static constexpr auto Fields() {
        return std::tuple{
            base::Field{"slk", &OVLog_GameLoad::slk},     base::Field{"ssid", &OVLog_GameLoad::ssid},
            base::Field{"lid", &OVLog_GameLoad::lid},     base::Field{"recInfo", &OVLog_GameLoad::recInfo},
            base::Field{"gInfo", &OVLog_GameLoad::gInfo}, base::Field{"info", &OVLog_GameLoad::info},
            base::Field{"cost", &OVLog_GameLoad::cost},   base::Field{"apps", &OVLog_GameLoad::apps}};
    }
};

struct OVLog_PEntryInfo {
    std::string etp;
    std::string en;
    std::string eo;

    static constexpr auto Fields() {
        return std::tuple{base::Field{"etp", &OVLog_PEntryInfo::etp},
                          base::Field{"en", &OVLog_PEntryInfo::en}, base::Field{"eo", &OVLog_PEntryInfo::eo}};
    }
};

struct OVLog_PaymentEntryInfo {
    OVLog_PEntryInfo entry;

    static constexpr auto Fields() {
        return std::tuple{base::Field{"entry", &OVLog_PaymentEntryInfo::entry}};
    }
};

struct OVLog_PGoodInfo {
    std::string goodsId;
    std::string discount;

    static constexpr auto Fields() {
        return std::tuple{base::Field{"goodsId", &OVLog_PGoodInfo::goodsId},
                          base::Field{"discount", &OVLog_PGoodInfo::discount}};
    }
};

struct OVLog_PaymentGoodInfo {
    OVLog_PGoodInfo goods;

    static constexpr auto Fields() { return std::tuple{base::Field{"goods", &OVLog_PaymentGoodInfo::goods}}; }
};

struct OVLogGameLoad {
    static constexpr auto Fields() { return std::tuple{}; }
};

struct OVLogPayment {
    static constexpr auto Fields() { return std::tuple{}; }
};

/// The state of one game load: its token and the start of its current step. The start-up makes one
/// per start of the first scene and keeps it in the object buffer under "LogInfo", so every
/// reporter of that load shares the token and the step timer. Main thread.
class LogInfo {
public:
    /// The "GameLoad" pool's current token, taken when the record is made.
    std::string SSToken;
    /// Milliseconds of the engine's game clock when the current step began.
    std::int64_t LoadStepStartTime = 0;

    /// A record whose step timer starts now. Needs a running engine and the token settings.
    static std::shared_ptr<LogInfo> Create();

    void SetLoadStepTime();
    /// The elapsed milliseconds of the step; a step of 100 ms or less (the clock can stand still
    /// across a frame) is reported as a random 100 to 500, so the funnel shows no empty steps.
    std::int64_t GetLoadStepTime() const;

    /// One funnel report: the analytics event, then the second channel.
    void SendGameLoadLoading(std::int32_t lid, const OVLog_RecInfo& recInfo, bool success);
    void SendGameLoadLoading(std::int32_t lid, bool success);
    /// The "game_load" event, through the analytics controller; restarts the step timer. Without
    /// the controller the report is an error line only.
    void SendThinkingGameLoadLoading(std::int32_t lid, const OVLog_RecInfo& recInfo, bool success);
    void SendThinkingGameLoadLoading(std::int32_t lid, bool success);
    /// The second channel has no transport, so nothing is built for it.
    void SendSplunkGameLoadLoading(std::int32_t lid, const OVLog_RecInfo& recInfo, bool success);
    void SendSplunkGameLoadLoading(std::int32_t lid, bool success);

    /// One "client_log" event carrying a failure that should be seen remotely; before the analytics
    /// controller exists, an error line "key:..., message:..." and nothing sent.
    static void SendClientDebugLogError(const std::string& key, const std::string& message);

    /// The engine's game clock in whole milliseconds.
    static std::int64_t NowMilliseconds();

private:
    void SendThinking(std::int32_t lid, const OVLog_RecInfo* recInfo, bool success);
};

}  // namespace host
