#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace devserver {

/// What the game server shares with the client build, as the deployment file holds it, and how
/// its players start.
struct GameSettings {
    std::string payloadKey;
    base::Bytes loginProof;
    std::int64_t messageAddend = 0;
    std::int64_t startCoins = 10000;
    /// Picks the spin outcomes: the same seed gives every player the same sequence of outcomes.
    std::uint64_t seed = 1;
};

/// The least game server: protobuf bodies in the payload cipher, on 127.0.0.1.
///
///     POST /game/login  api.LoginRequest → api.LoginResponse   login signature (Sign, Timestamp)
///     POST /game/spin   api.SpinRequest  → api.ActionResponse  message signature (Sign, Offset, Token)
///
/// A login makes a player for a new `udid` (or finds the one it made before) and answers with
/// the player record, a token and the message offset. A spin takes `betCoins` (100 when 0) and
/// pays a multiple of it picked by the seed; `result` holds {"bet":B,"win":W}. Each message must
/// carry an offset above the last one the session took, so a replayed request is refused.
///
/// Refusals are plain-text HTTP errors: 400 for a missing header or a body that is not an
/// enciphered message, 401 for a signature that does not match or an unknown token, 409 for an
/// offset already used. A bet above the coins is answered with code ILLEGAL_ARGUMENT.
class GameServer {
public:
    /// Listens at once on `port` (0: one the system picks). Throws base::IoError when the port
    /// cannot be bound, base::ArgumentError for keys out of their form.
    GameServer(GameSettings settings, int port);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    int Port() const { return port; }
    /// "http://127.0.0.1:<port>/game/".
    std::string RootUrl() const;
    void Stop();

private:
    struct State;
    std::unique_ptr<State> state;
    int port = 0;
};

}  // namespace devserver
