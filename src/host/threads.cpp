/*
 * Splits [0, count) into up to four contiguous shares. All but the first run on std::async
 * threads, and the first runs on the caller. A share whose thread cannot be started runs inline
 * instead.
 */
#include "host/threads.h"

#include <algorithm>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

void HostShareWork(size_t count, size_t alone, const std::function<void(size_t lo, size_t hi)>& work) {
  const size_t shares = count < alone ? 1 : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
  std::vector<std::future<void>> others;
  for (size_t k = 1; k < shares; ++k) {
    // Example: count 10 and 4 shares give [2,5), [5,7) and [7,10) to the other threads, and [0,2)
    // to the caller.
    const size_t lo = count * k / shares, hi = count * (k + 1) / shares;
    try {
      others.push_back(std::async(std::launch::async, work, lo, hi));
    } catch (const std::system_error&) {
      work(lo, hi);
    }
  }
  work(0, count / shares);
  // get() waits for each share and rethrows any exception its work threw.
  for (auto& o : others) o.get();
}
