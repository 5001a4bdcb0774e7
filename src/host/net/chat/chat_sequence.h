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
    /// The wrap a manager starts with; the scripts may set another (WrapAt).
    static constexpr std::int32_t MAXSEQ = 10000;

    /// counter = (counter mod wrap) + 1; gives the new value: 1, 2, ..., 10000, 1, ...
    std::int32_t AddSendSeqIndex() { return Step(send); }
    std::int32_t AddRecvSeqIndex() { return Step(recv); }
    void Reset() {
        send.store(0);
        recv.store(0);
    }
    std::int32_t SendSeqIndex() const { return send.load(); }
    std::int32_t RecvSeqIndex() const { return recv.load(); }
    /// The scripts may set a counter; outside 0 to the wrap the next step would leave it, so such
    /// a value throws ArgumentError.
    void SetSendSeqIndex(std::int32_t value) { send.store(Checked(value)); }
    void SetRecvSeqIndex(std::int32_t value) { recv.store(Checked(value)); }
    std::int32_t WrapAt() const { return wrap.load(); }
    /// Throws ArgumentError for a wrap below 1. Counters above it come back to 1 at their next step.
    void SetWrapAt(std::int32_t value) {
        if (value < 1) throw base::ArgumentError(fmt::format("a sequence wrap of {} is below 1", value));
        wrap.store(value);
    }

private:
    std::int32_t Checked(std::int32_t value) const {
        const auto limit = wrap.load();
        if (value < 0 || value > limit)
            throw base::ArgumentError(
                fmt::format("a sequence counter of {} is outside 0 to {}", value, limit));
        return value;
    }
    std::int32_t Step(std::atomic<std::int32_t>& counter) const {
        const auto limit = wrap.load();
        auto current = counter.load();
        std::int32_t next;
        do next = current >= limit || current < 0 ? 1 : current + 1;
        while (!counter.compare_exchange_weak(current, next));
        return next;
    }

    std::atomic<std::int32_t> send{0};
    std::atomic<std::int32_t> recv{0};
    std::atomic<std::int32_t> wrap{MAXSEQ};
};

}  // namespace host
