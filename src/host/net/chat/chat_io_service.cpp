#include "host/net/chat/chat_io_service.h"

#include "base/log.h"

#include <asio/post.hpp>

#include <pthread.h>
#include <algorithm>
#include <exception>

namespace host {

ChatIoService::ChatIoService() : work(asio::make_work_guard(context)) {
    thread = std::thread([this] {
        pthread_setname_np(pthread_self(), "ChatSocket");
        for (;;) {
            try {
                context.run();
                return;
            } catch (const std::exception& failure) {
                // A completion must not end the thread that every connection shares.
                base::log::Error("ChatSocket: {}", failure.what());
            }
        }
    });
}

ChatIoService::~ChatIoService() {
    Shutdown();
}

bool ChatIoService::Post(std::function<void()> job) {
    const std::lock_guard guard(lock);
    if (finished) return false;
    asio::post(context, std::move(job));
    return true;
}

void ChatIoService::Track(std::weak_ptr<ChatLink> link) {
    const std::lock_guard guard(lock);
    std::erase_if(links, [](const auto& known) { return known.expired(); });
    links.push_back(std::move(link));
}

void ChatIoService::Shutdown() {
    std::vector<std::weak_ptr<ChatLink>> closing;
    {
        const std::lock_guard guard(lock);
        if (finished) return;
        finished = true;
        closing.swap(links);
    }
    asio::post(context, [closing = std::move(closing)] {
        for (const auto& weak : closing)
            if (const auto link = weak.lock()) link->CloseOnIoThread();
    });
    work.reset();
    if (thread.get_id() == std::this_thread::get_id())
        thread.detach();
    else if (thread.joinable())
        thread.join();
}

}  // namespace host
