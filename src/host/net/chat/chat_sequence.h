#pragma once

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

private:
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
