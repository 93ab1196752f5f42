#pragma once
#include <cstddef>
#include <functional>

// Work on `count` items shared among the machine's cores (at most four):
// `work` is given ranges [lo, hi) that together make [0, count), each on a
// thread of its own, and all are done on return. Fewer than `alone` items,
// or no thread to be had, and this thread does it all. `work` must make no
// system call: the calls' table and its fault plans belong to one thread.
void HostShareWork(size_t count, size_t alone, const std::function<void(size_t lo, size_t hi)>& work);
