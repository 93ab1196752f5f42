/*
 * Checks HostShareWork, which hands out the items 0 to count as ranges lo to hi, possibly on
 * several threads. Every item must be done exactly once. Below the threshold of 100 there must be
 * exactly one call, on the calling thread, even when there are zero items.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "host/threads.h"

namespace {

TEST(ShareWork, EveryItemIsDoneOnceAndFewItemsStayOnThisThread) {
  for (size_t count : {0u, 1u, 7u, 2000u, 4099u}) {
    std::vector<int> done(count, 0);
    std::mutex m;
    std::vector<std::thread::id> threads;
    HostShareWork(count, 100, [&](size_t lo, size_t hi) {
      for (size_t i = lo; i < hi; ++i) ++done[i];
      std::lock_guard<std::mutex> lock(m);
      threads.push_back(std::this_thread::get_id());
    });
    EXPECT_EQ(done, std::vector<int>(count, 1)) << count;
    if (count < 100) {
      EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()}) << count;
    }
  }
}

}  // namespace
