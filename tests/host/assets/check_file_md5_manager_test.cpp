/*
 * Checks the queue that computes the MD5 of files on a worker thread and answers each request
 * through its callback. Requests are answered in the order they were pushed, with a verdict and
 * the digest that was found. As answers arrive on another thread, the tests collect them under a
 * lock or pass signals through promises, and wait with a time limit for the results. The queue and
 * the thread manager are shared instances, so each test destroys both at its end.
 */
#include "host/assets/check_file_md5_manager.h"
#include "base/digest.h"
#include "base/files.h"
#include "host/foundation/ov_thread_manager.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>

namespace {

// Collects answers from the worker while the test thread waits for them. The recorded callback
// keeps a pointer to this object, so it must outlive the checks it was given to.
struct Verdicts {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::pair<bool, std::string>> seen;

    host::CheckFileMD5Info::Callback Record() {
        return [this](bool good, const std::string& digest) {
            const std::lock_guard hold(lock);
            seen.emplace_back(good, digest);
            changed.notify_all();
        };
    }
    bool WaitFor(std::size_t count) {
        std::unique_lock hold(lock);
        // The count is tested before sleeping, so answers that came before the wait are not
        // missed. After ten seconds the result is false instead of a hang.
        return changed.wait_for(hold, std::chrono::seconds(10), [&] { return seen.size() >= count; });
    }
};

}  // namespace

// Guards the verdicts and their order: missing files and upper-case digests never match.
TEST(CheckFileMD5Manager, ChecksInOrderAndComparesExactly) {
    testing_support::TempFolder folder;
    const auto file = folder / "bundle";
    base::WriteFileAtomically(file, std::string_view("content"));
    const auto md5 = base::Md5Hex(base::AsBytes("content"));
    std::string upper = md5;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    Verdicts verdicts;
    auto& queue = host::CheckFileMD5Manager::GetInstance();
    queue.PushFileInfo(file.string(), md5, verdicts.Record());
    queue.PushFileInfo((folder / "missing").string(), md5, verdicts.Record());
    queue.PushFileInfo(file.string(), upper, verdicts.Record());
    ASSERT_TRUE(verdicts.WaitFor(3));
    // A missing file answers with an empty digest, while a mismatch still hands back the real one,
    // in lower case.
    const std::vector<std::pair<bool, std::string>> expected = {{true, md5}, {false, ""}, {false, md5}};
    EXPECT_EQ(verdicts.seen, expected);
    EXPECT_EQ(queue.GetCheckListCount(), 0u);
    queue.Destroy();
    host::OVThreadManager::GetInstance().Destroy();
}

// Guards against the queue staying locked while an answer runs: an answer may wait for a thread
// (the main thread, through the dispatcher) that is queueing a check at that moment.
TEST(CheckFileMD5Manager, AnAnswerMayWaitForAThreadThatQueuesACheck) {
    testing_support::TempFolder folder;
    const auto file = (folder / "bundle").string();
    base::WriteFileAtomically(file, std::string_view("content"));
    const auto md5 = base::Md5Hex(base::AsBytes("content"));

    std::promise<void> answering, pushed;
    auto pushedFuture = pushed.get_future();
    std::atomic<bool> sawThePush = false;
    Verdicts verdicts;
    auto& queue = host::CheckFileMD5Manager::GetInstance();
    // The answer announces that it has begun, then holds the worker until the second push is done.
    // If the push were blocked meanwhile, the five seconds would run out and sawThePush would stay
    // false.
    queue.PushFileInfo(file, md5, [&](bool, const std::string&) {
        answering.set_value();
        sawThePush = pushedFuture.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    });
    // Without this wait the second push could come before the answer runs and prove nothing.
    answering.get_future().wait();
    queue.PushFileInfo(file, md5, verdicts.Record());
    pushed.set_value();
    // Checks are answered in order, so the second verdict also means that the first answer has
    // ended and sawThePush is set.
    ASSERT_TRUE(verdicts.WaitFor(1));
    EXPECT_TRUE(sawThePush);
    queue.Destroy();
    host::OVThreadManager::GetInstance().Destroy();
}
