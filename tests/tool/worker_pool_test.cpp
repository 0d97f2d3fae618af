// The worker pool alone: many tasks back to back, of a few pieces of uneven
// length, with every number of helpers the engine uses.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/worker_pool.h"

namespace {

constexpr unsigned kMostPieces = 40;

// What the pieces of one Run see and leave. `open` holds the Run's number
// while it runs and 0 once it has returned; a piece that finds another
// number runs for a Run that is over, or is of a Run it does not belong to.
struct Ledger {
    std::atomic<std::uint64_t> open{0};
    std::atomic<unsigned> runs[kMostPieces + 1];  // one beyond the most pieces, to catch a piece too many
    std::atomic<unsigned> stray{0};               // pieces that ran outside their Run
    std::atomic<unsigned> sharedThread{0};        // pieces that found their thread number in use
    std::atomic<unsigned> badThread{0};           // thread numbers not below Size()
};

// Busy for about `spins` rounds, in a way the compiler keeps.
void Spin(unsigned spins)
{
    std::atomic<unsigned> sink{0};
    for (unsigned k = 0; k < spins; ++k)
        sink.fetch_add(1, std::memory_order_relaxed);
}

// Ends the process when no Run has returned for ten seconds: a pool that
// loses count of its pieces waits for ever, and that shows as a failure
// instead of a stop.
class Watchdog {
public:
    Watchdog()
        : thread_([this] {
              std::uint64_t seen = 0;
              auto since = std::chrono::steady_clock::now();
              while (!stop_) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
                  const std::uint64_t now = returned_;
                  if (now != seen) {
                      seen = now;
                      since = std::chrono::steady_clock::now();
                  } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(10)) {
                      std::fprintf(stderr, "WorkerPool::Run %llu has not returned after 10 s\n",
                                   static_cast<unsigned long long>(now + 1));
                      std::abort();
                  }
              }
          })
    {
    }
    ~Watchdog()
    {
        stop_ = true;
        thread_.join();
    }
    void Returned() { ++returned_; }

private:
    std::atomic<std::uint64_t> returned_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Every piece runs exactly once, within its own Run and on a thread number
// that no other piece uses at the same time (the engine gives each thread
// number its own scratch memory); `meanwhile` runs once per Run.
TEST(WorkerPool, EveryPieceRunsOnceWithinItsRun)
{
    std::mt19937 random(16);
    std::uint64_t serial = 0;
    Watchdog watchdog;
    for (unsigned helpers = 0; helpers <= 8; ++helpers) {
        SCOPED_TRACE(std::to_string(helpers) + " helpers");
        // What the pieces use outlives the pool, whose end waits for its threads.
        std::vector<std::atomic<bool>> busy(helpers + 1);
        Ledger ledger;
        for (auto& r : ledger.runs)
            r = 0;
        WorkerPool pool(helpers);
        ASSERT_EQ(pool.Size(), helpers + 1);
        // A Run's pieces: the lengths of their work, and the Run they belong to.
        const auto makeTask = [&ledger, &busy, size = pool.Size()](std::vector<unsigned> length, std::uint64_t id) {
            return [&ledger, &busy, length = std::move(length), id, size](unsigned piece, unsigned thread) noexcept {
                if (ledger.open.load() != id)
                    ++ledger.stray;
                if (thread >= size) {
                    ++ledger.badThread;
                    return;
                }
                if (busy[thread].exchange(true))
                    ++ledger.sharedThread;
                Spin(piece < length.size() ? length[piece] : 0);
                ++ledger.runs[std::min(piece, kMostPieces)];
                busy[thread] = false;
                if (ledger.open.load() != id)
                    ++ledger.stray;
            };
        };
        std::optional<decltype(makeTask({}, 0))> tasks[8];
        for (int run = 0; run < 2500; ++run) {
            // 1 to 40 pieces, now and then none; most pieces short, some
            // far longer, so that threads finish out of step.
            const unsigned pieces = run % 97 == 0 ? 0 : std::uniform_int_distribution<unsigned>(1, kMostPieces)(random);
            std::vector<unsigned> length(pieces);
            for (unsigned& l : length)
                l = static_cast<unsigned>(random() % 8 == 0 ? 2000 + random() % 6000 : random() % 200);
            const std::uint64_t id = ++serial;
            ledger.open = id;
            unsigned meanwhile = 0;
            // Each task owns what its pieces use and stays alive for a few
            // Runs more, so that a piece that runs late is counted, not a crash.
            auto& task = tasks[run % std::size(tasks)];
            task.emplace(makeTask(length, id));
            pool.Run(
                pieces, *task,
                [&]() noexcept {
                    ++meanwhile;
                    Spin(random() % 4 == 0 ? 3000 : 0);
                });
            // Closed before anything is checked: a piece that still runs
            // from now on counts as stray.
            ledger.open = 0;
            watchdog.Returned();
            ASSERT_EQ(meanwhile, 1u) << "run " << run;
            for (unsigned k = 0; k <= kMostPieces; ++k) {
                ASSERT_EQ(ledger.runs[k].load(), k < pieces ? 1u : 0u) << "piece " << k << " of " << pieces << ", run " << run;
                ledger.runs[k] = 0;
            }
            ASSERT_EQ(ledger.stray.load(), 0u) << "run " << run;
            ASSERT_EQ(ledger.sharedThread.load(), 0u) << "run " << run;
            ASSERT_EQ(ledger.badThread.load(), 0u) << "run " << run;
        }
    }
}

// The helpers start one another: each comes up and takes part in a task,
// however deep the tree of starts, and a pool that ends at once, with
// helpers still starting, ends cleanly.
TEST(WorkerPool, EveryHelperComesUpAndAPoolCanEndAtOnce)
{
    Watchdog watchdog;
    for (const unsigned helpers : {0u, 1u, 2u, 3u, 6u, 7u, 8u, 20u}) {
        SCOPED_TRACE(std::to_string(helpers) + " helpers");
        for (int k = 0; k < 100; ++k)
            WorkerPool ended(helpers);
        WorkerPool pool(helpers);
        // Each piece holds its thread until every thread holds one: the Run
        // returns only once all of them have come up and joined it.
        std::atomic<unsigned> arrived{0};
        std::vector<std::atomic<unsigned>> pieces(pool.Size());
        pool.Run(
            pool.Size(),
            [&](unsigned, unsigned thread) noexcept {
                ++pieces[thread];
                ++arrived;
                while (arrived.load() < pool.Size())
                    std::this_thread::yield();
            },
            []() noexcept {});
        watchdog.Returned();
        for (unsigned t = 0; t < pool.Size(); ++t)
            EXPECT_EQ(pieces[t].load(), 1u) << "thread " << t;
    }
}

}  // namespace
