#pragma once

#include "engine/routines/routine.h"
#include "host/foundation/singleton.h"

#include <map>
#include <optional>
#include <string>

namespace host {

/// Starts the outside services one after another while the loading screen waits, reports each
/// stage to the game-load funnel, and takes the messages that the Android host activity sends.
/// On "GameRunTimeModule", added last by the start-up.
class SdkManager : public SingletonUtils<SdkManager> {
public:
    REELHOST_OBJECT(SdkManager, SingletonUtils<SdkManager>)

    /// The running start-up sequence; none when none runs or it has ended. The loading flow waits
    /// until it is none.
    std::optional<engine::RoutineHandle> systemPopCor;
    /// Results of system prompts; "att" is false from the start of a sequence.
    std::map<std::string, bool> dictSystemPopResult;

    void OnCreate() override;
    void OnDestroy() override;
    /// Only makes sure the ad wrapper exists.
    void OnPause(bool paused) override;

    void CheckStartSystemPopCor();
    void StopSystemPopUICor();
    bool IsSystemPopCorOver() const { return !systemPopCor; }
    void PopOverATT(std::int32_t status);
    /// A message of the Android host activity: a JSON object with "Platform", "Type", "Param".
    void GetNativeMessage(const std::string& nativeParam);

private:
    engine::Routine HandleSystemPopLogic();
};

}  // namespace host
