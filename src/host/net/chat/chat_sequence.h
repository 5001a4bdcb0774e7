#pragma once

#include "base/error.h"

#include <fmt/core.h>

#include <atomic>
#include <cstdint>

namespace host {

/// The send and receive sequence counters. One pair is shared by every chat connection of the
/// manager, and a new connection restarts both; the server expects exactly that. Each step is
/// atomic, so senders and receive completions may advance them from any thread.
class ChatSequence {
public:
    static constexpr std::int32_t MAXSEQ = 10000;

    /// counter = (counter mod MAXSEQ) + 1; gives the new value: 1, 2, ..., 10000, 1, ...
    std::int32_t AddSendSeqIndex() { return Step(send); }
    std::int32_t AddRecvSeqIndex() { return Step(recv); }
    void Reset() {
        send.store(0);
        recv.store(0);
    }
    std::int32_t SendSeqIndex() const { return send.load(); }
    std::int32_t RecvSeqIndex() const { return recv.load(); }
    /// The scripts may set a counter; outside 0 to MAXSEQ the next step would leave the wrap, so
    /// such a value throws ArgumentError.
    void SetSendSeqIndex(std::int32_t value) { send.store(Checked(value)); }
    void SetRecvSeqIndex(std::int32_t value) { recv.store(Checked(value)); }

private:
    static std::int32_t Checked(std::int32_t value) {
        if (value < 0 || value > MAXSEQ)
            throw base::ArgumentError(
                fmt::format("a sequence counter of {} is outside 0 to {}", value, MAXSEQ));
        return value;
    }
    static std::int32_t Step(std::atomic<std::int32_t>& counter) {
        auto current = counter.load();
        std::int32_t next;
        do next = current % MAXSEQ + 1;
        while (!counter.compare_exchange_weak(current, next));
        return next;
    }

    std::atomic<std::int32_t> send{0};
    std::atomic<std::int32_t> recv{0};
};

}  // namespace host
