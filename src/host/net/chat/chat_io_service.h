#pragma once

// Only .cpp files of the chat sockets include this header: it carries the socket library.

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

/// Something with socket work on the chat thread that a shutdown must end.
class ChatLink {
public:
    virtual ~ChatLink() = default;
    /// On the chat thread: cancels whatever is in flight and closes the socket.
    virtual void CloseOnIoThread() = 0;
};

/// The thread "ChatSocket" that runs every chat socket's name look-ups, connects, reads and writes.
/// All socket state is touched on that thread alone, so it needs no locks of its own.
class ChatIoService {
public:
    ChatIoService();
    /// Shuts down when that has not been done.
    ~ChatIoService();
    ChatIoService(const ChatIoService&) = delete;
    ChatIoService& operator=(const ChatIoService&) = delete;

    asio::io_context& Context() { return context; }

    /// Runs `work` on the chat thread. False, with nothing queued, once the shutdown has begun.
    bool Post(std::function<void()> work);
    /// Remembers a link for the shutdown; expired ones are dropped as new ones come.
    void Track(std::weak_ptr<ChatLink> link);

    /// Closes every link still alive, lets their cancelled work finish and ends the thread. A
    /// name look-up in progress is waited for. Not on the chat thread itself.
    void Shutdown();

private:
    asio::io_context context;
    asio::executor_work_guard<asio::io_context::executor_type> work;
    std::mutex lock;
    bool finished = false;
    std::vector<std::weak_ptr<ChatLink>> links;
    std::thread thread;
};

}  // namespace host
