// All 2^32 binary32 patterns through rix_stoa and back through rix_atos:
// finite ones give identical bits, infinities and NaNs are rejected. Runs
// on every core; labelled exhaustive, outside the default suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "rix.h"

namespace {

// Returns the number of patterns in [begin, end) that fail.
uint64_t check_range(uint64_t begin, uint64_t end, std::atomic<uint64_t> *first_failure) {
  uint64_t failures = 0;
  char buf[RIX_STOA_SIZE];
  for (uint64_t pattern = begin; pattern < end; ++pattern) {
    const uint32_t bits = static_cast<uint32_t>(pattern);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    rix_stoa(buf, value);
    const float back = rix_atos(buf);
    uint32_t back_bits;
    std::memcpy(&back_bits, &back, sizeof back_bits);
    const bool finite = (bits & 0x7f800000) != 0x7f800000;
    const bool ok = std::strlen(buf) == RIX_STOA_SIZE - 1 && back_bits == (finite ? bits : 0u);
    if (!ok && failures++ == 0) {
      uint64_t none = UINT64_MAX;
      first_failure->compare_exchange_strong(none, pattern);
    }
  }
  return failures;
}

TEST(Exhaustive, EveryBinary32RoundTrips) {
  const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
  const uint64_t total = uint64_t{1} << 32, slice = 1 << 20;
  std::atomic<uint64_t> next{0}, failures{0}, first_failure{UINT64_MAX};
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w) {
    threads.emplace_back([&] {
      for (uint64_t begin; (begin = next.fetch_add(slice)) < total;) {
        failures += check_range(begin, begin + slice, &first_failure);
      }
    });
  }
  for (std::thread &t : threads) t.join();
  EXPECT_EQ(failures.load(), 0u) << "first failing pattern " << first_failure.load();
  std::printf("%u threads checked 2^32 patterns\n", workers);
}

}  // namespace
