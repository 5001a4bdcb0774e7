/*
 * Plays a small game server over HTTP with logins and spins, keeping its players in memory. Route
 * wraps each handler, which checks the signature over the body as received, deciphers it with
 * Open, changes the player under the lock and sends an enciphered reply through Answer. A login
 * issues the token and starting offset that later spins must build on. Requests that fail a check
 * leave by a thrown Refusal, which Route turns into an HTTP status with a plain text reason.
 */
#include "game_server.h"

#include "api/extras.pb.h"
#include "api/game_server.pb.h"
#include "base/error.h"
#include "game_wire.h"
#include "loopback_listen.h"

#include <fmt/core.h>
#include <httplib.h>

#include <array>
#include <charconv>
#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <thread>

namespace devserver {

namespace {

constexpr const char* ProtobufType = "application/x-protobuf;charset=UTF-8";
constexpr std::int32_t DefaultBet = 100;
// Tenths of the bet that a spin pays; losing spins are the most common, as on any machine.
constexpr std::array<std::int64_t, 10> Payouts = {0, 0, 0, 0, 5, 10, 10, 20, 30, 100};

// Thrown by value from anywhere below a handler and caught in Route; it does not derive from
// std::exception.
struct Refusal {
    int status;
    std::string reason;
};

// The balance lives in coins as a number, and Record writes it into the copy of record that is
// sent.
struct Player {
    api::UserInfo record;
    std::int64_t coins = 0;
    std::string token;
    std::int64_t lastOffset = 0;
    std::mt19937_64 outcomes;
};

std::string Header(const httplib::Request& request, const char* name) {
    if (!request.has_header(name)) throw Refusal{400, fmt::format("the request has no {} header", name)};
    return request.get_header_value(name);
}

// The whole text must be one number that fits: 12a, +5, a leading space and an overflowing value
// are all refused, while -5 is accepted.
std::int64_t Integer(const std::string& text, const char* name) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw Refusal{400, fmt::format("the {} header is not an integer", name)};
    return value;
}

std::int64_t Milliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

struct GameServer::State {
    GameSettings settings;
    httplib::Server server;
    std::thread thread;
    std::mutex lock;
    std::map<std::string, Player> players;       // by udid
    std::map<std::string, std::string> byToken;  // token → udid
    std::mt19937_64 tokens;

    // A body that cannot be deciphered and one that deciphers to something unparsable end in the
    // same 400, because the caught error falls through to the throw.
    template <class Message>
    Message Open(const httplib::Request& request) {
        Message message;
        try {
            const auto plain = DecipherPayload(request.body, settings.payloadKey);
            if (message.ParseFromArray(plain.data(), static_cast<int>(plain.size()))) return message;
        } catch (const base::FormatError&) {
        }
        throw Refusal{400,
                      fmt::format("the body is not an enciphered {}", Message::descriptor()->full_name())};
    }

    void Answer(httplib::Response& response, const google::protobuf::Message& reply) {
        const auto plain = reply.SerializeAsString();
        response.status = 200;
        response.set_content(EncipherPayload(base::AsBytes(plain), settings.payloadKey), ProtobufType);
    }

    void Login(const httplib::Request& request, httplib::Response& response) {
        const auto sign = Header(request, "Sign");
        const auto time = Integer(Header(request, "Timestamp"), "Timestamp");
        // The signature covers the enciphered body, so it is checked before Open; a request with a
        // wrong one gets 401 whatever its body holds.
        if (!SameSignature(sign, LoginSign(base::AsBytes(request.body), settings.loginProof, time)))
            throw Refusal{401, "the login signature does not match"};
        const auto login = Open<api::LoginRequest>(request);
        if (login.udid().empty()) throw Refusal{400, "the login has no udid"};

        // Deciphering is done by now, so the lock covers just the work on players, byToken and
        // tokens, which concurrent handlers share.
        const std::lock_guard guard(lock);
        // A known udid keeps its entry, so coins and the position in the outcome sequence survive
        // a new login.
        auto [found, isNew] = players.try_emplace(login.udid());
        auto& player = found->second;
        if (isNew) {
            // The new entry is already counted, so the first player gets uid 1001.
            const auto uid = static_cast<std::int64_t>(1000 + players.size());
            player.record.set_uid(uid);
            player.record.set_udid(login.udid());
            player.record.set_nick(fmt::format("Player {}", uid));
            player.record.set_displayuid(std::to_string(uid));
            player.record.set_level(1);
            player.coins = settings.startCoins;
            // Every player starts from the same seed and so meets the same sequence of outcomes,
            // whatever the others do.
            player.outcomes.seed(settings.seed);
        }
        // Keeps one live token per player: a spin with the token of an earlier login is answered
        // with 401.
        if (!player.token.empty()) byToken.erase(player.token);
        player.token = fmt::format("{:016x}{:016x}", tokens(), tokens());
        byToken[player.token] = login.udid();
        // Player 1001 starts at 100100, so the first spin must carry 100101 or more. Each login
        // sets this back.
        player.lastOffset = 100 * player.record.uid();

        api::LoginResponse reply;
        reply.set_code(api::SUCCEED);
        *reply.mutable_user() = Record(player);
        reply.set_token(player.token);
        reply.set_timestamp(Milliseconds());
        reply.set_offset(player.lastOffset);
        Answer(response, reply);
    }

    void Spin(const httplib::Request& request, httplib::Response& response) {
        const auto sign = Header(request, "Sign");
        const auto offset = Integer(Header(request, "Offset"), "Offset");
        const auto token = Header(request, "Token");
        if (!SameSignature(sign,
                           MessageSign(base::AsBytes(request.body), offset, token, settings.messageAddend)))
            throw Refusal{401, "the message signature does not match"};
        const auto spin = Open<api::SpinRequest>(request);

        const std::lock_guard guard(lock);
        const auto session = byToken.find(token);
        if (session == byToken.end()) throw Refusal{401, "the token belongs to no login"};
        // Players are never removed, so a udid found in byToken is present here.
        auto& player = players.at(session->second);
        // Offsets must rise but may skip numbers; a repeated or older request is refused before it
        // touches the coins.
        if (offset <= player.lastOffset) throw Refusal{409, "the message offset was used already"};
        // Stored before the bet is looked at, so a spin with an illegal bet uses up its offset
        // too.
        player.lastOffset = offset;

        api::ActionResponse reply;
        reply.set_timestamp(Milliseconds());
        const std::int64_t bet = spin.betcoins() == 0 ? DefaultBet : spin.betcoins();
        // Betting the entire balance is allowed. An illegal bet draws no outcome and is reported
        // inside a normal enciphered reply with status 200.
        if (bet < 0 || bet > player.coins) {
            reply.set_code(api::ILLEGAL_ARGUMENT);
            reply.set_description(fmt::format("a bet of {} with {} coins", bet, player.coins));
        } else {
            // Multiplying first keeps the tenths: a bet of 250 on a 5 pays 125, and a bet of 5 on
            // a 5 pays 2, rounded down. The ten entries are picked with practically equal chance.
            const auto win = bet * Payouts[player.outcomes() % Payouts.size()] / 10;
            // The stake is taken and the win added in one step, so an entry of 10 leaves the
            // balance as it was.
            player.coins += win - bet;
            reply.set_code(api::SUCCEED);
            reply.set_result(fmt::format(R"({{"bet":{},"win":{}}})", bet, win));
        }
        *reply.mutable_user() = Record(player);
        Answer(response, reply);
    }

    static api::UserInfo Record(const Player& player) {
        auto record = player.record;
        record.set_coins(std::to_string(player.coins));
        return record;
    }

    // A Refusal unwinds the handler first, which releases the lock, and its reason then goes out
    // unenciphered, unlike the replies of Answer.
    void Route(const char* path, void (State::*handler)(const httplib::Request&, httplib::Response&)) {
        server.Post(path, [this, handler](const httplib::Request& request, httplib::Response& response) {
            try {
                (this->*handler)(request, response);
            } catch (const Refusal& refusal) {
                response.status = refusal.status;
                response.set_content(refusal.reason + "\n", "text/plain");
            }
        });
    }
};

GameServer::GameServer(GameSettings settings, int wantedPort) : state(std::make_unique<State>()) {
    if (settings.payloadKey.size() != 16) throw base::ArgumentError("payloadKey: 16 characters");
    if (settings.loginProof.size() != 4) throw base::ArgumentError("loginKeyBytes: 4 bytes");
    // The seed is read before the next line moves settings away. A fixed seed also makes the
    // sequence of token numbers repeatable.
    state->tokens.seed(settings.seed);
    state->settings = std::move(settings);
    state->Route("/game/login", &State::Login);
    state->Route("/game/spin", &State::Spin);
    // Routes are registered and the port is bound before the thread begins to serve, so no request
    // meets a half-built server.
    port = BindLoopback(state->server, wantedPort);
    state->thread = std::thread([this] { state->server.listen_after_bind(); });
}

GameServer::~GameServer() {
    Stop();
    // Waiting here keeps State alive until the listening thread, which uses its server, has
    // finished.
    if (state->thread.joinable()) state->thread.join();
}

std::string GameServer::RootUrl() const {
    return fmt::format("http://127.0.0.1:{}/game/", port);
}

void GameServer::Stop() {
    state->server.stop();
}

}  // namespace devserver
