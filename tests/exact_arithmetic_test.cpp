// What the fast conversions take on trust: every truncated power of five
// in the tables (and every one composed from them) against the exact power,
// the fixed-point logarithms at every exponent the conversions use, and the
// portable 128-bit integer against the compiler's where it has one.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "arith/big_unsigned.h"
#include "arith/power_tables.h"
#include "arith/powers_of_five.h"
#include "arith/uint128.h"

namespace {

// An exact unsigned integer in 32-bit limbs, least significant first:
// only what the checks need, independent of the library's arithmetic.
class exact {
 public:
  explicit exact(uint64_t v = 0) {
    for (; v != 0; v >>= 32) limb_.push_back(static_cast<uint32_t>(v));
  }
  // From 64-bit limbs, most significant first.
  static exact of_limbs(const uint64_t *limbs, int count) {
    exact x;
    for (int i = count; i-- > 0;) {
      x.limb_.push_back(static_cast<uint32_t>(limbs[i]));
      x.limb_.push_back(static_cast<uint32_t>(limbs[i] >> 32));
    }
    x.trim();
    return x;
  }
  exact times(const exact &other) const {
    exact p;
    p.limb_.assign(limb_.size() + other.limb_.size(), 0);
    for (size_t i = 0; i < limb_.size(); ++i) {
      uint64_t carry = 0;
      for (size_t j = 0; j < other.limb_.size(); ++j) {
        const uint64_t t = static_cast<uint64_t>(limb_[i]) * other.limb_[j] + p.limb_[i + j] + carry;
        p.limb_[i + j] = static_cast<uint32_t>(t);
        carry = t >> 32;
      }
      p.limb_[i + other.limb_.size()] = static_cast<uint32_t>(carry);
    }
    p.trim();
    return p;
  }
  exact shifted(int64_t bits) const {  // << bits, bits >= 0
    exact x;
    x.limb_.assign(static_cast<size_t>(bits / 32), 0);
    uint32_t carry = 0;
    const int rest = static_cast<int>(bits % 32);
    for (uint32_t l : limb_) {
      x.limb_.push_back(rest == 0 ? l : (l << rest) | carry);
      carry = rest == 0 ? 0 : l >> (32 - rest);
    }
    x.limb_.push_back(carry);
    x.trim();
    return x;
  }
  exact plus(uint64_t v) const {
    exact x = *this;
    uint64_t carry = 0;
    for (size_t i = 0; v != 0 || carry != 0; ++i, v >>= 32) {
      if (i == x.limb_.size()) x.limb_.push_back(0);
      const uint64_t t = uint64_t{x.limb_[i]} + (v & 0xffffffff) + carry;
      x.limb_[i] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    return x;
  }
  int compare(const exact &other) const {
    if (limb_.size() != other.limb_.size()) return limb_.size() < other.limb_.size() ? -1 : 1;
    for (size_t i = limb_.size(); i-- > 0;) {
      if (limb_[i] != other.limb_[i]) return limb_[i] < other.limb_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  void trim() {
    while (!limb_.empty() && limb_.back() == 0) limb_.pop_back();
  }
  std::vector<uint32_t> limb_;
};

// 5^|q| for every q of a range, kept as it is stepped through.
class powers {
 public:
  const exact &of(int q) {
    const size_t r = static_cast<size_t>(q < 0 ? -q : q);
    while (cache_.size() <= r) cache_.push_back(cache_.back().times(exact(5)));
    return cache_[r];
  }

 private:
  std::vector<exact> cache_{exact(1)};
};

// Whether t * 2^e <= 5^q < (t + error) * 2^e, and whether t * 2^e is 5^q.
void check_power(const uint64_t *limbs, int count, int64_t e, uint64_t error, int q, bool want_exact, powers *five,
                 const std::string &what) {
  const exact t = exact::of_limbs(limbs, count), t_up = t.plus(error);
  int low = 0, high = 0;  // the order of t * 2^e, (t + error) * 2^e against 5^q
  if (q >= 0) {
    const exact &p = five->of(q);
    if (e >= 0) {
      low = t.shifted(e).compare(p);
      high = t_up.shifted(e).compare(p);
    } else {
      low = t.compare(p.shifted(-e));
      high = t_up.compare(p.shifted(-e));
    }
  } else {
    // 5^q = 1 / 5^-q, and here e < 0: compare t * 5^-q with 2^-e.
    const exact &f = five->of(q), one = exact(1).shifted(-e);
    low = t.times(f).compare(one);
    high = t_up.times(f).compare(one);
  }
  EXPECT_LE(low, 0) << what << ": above 5^" << q;
  EXPECT_GT(high, 0) << what << ": not within " << error << " of 5^" << q;
  EXPECT_EQ(low == 0, want_exact) << what << ": exactness of 5^" << q;
}

TEST(PowerTables, NarrowEntriesAreTruncatedPowers) {
  powers five;
  for (int q = rix::narrow_min_q; q <= rix::narrow_max_q; ++q) {
    const rix::scaled_power<2> p = rix::narrow_power_of_five(q);
    const uint64_t limbs[2] = {p.t.v[1], p.t.v[0]};
    EXPECT_EQ(p.t.v[1] >> 63, 1u) << "5^" << q;
    check_power(limbs, 2, p.exponent, 1, q, q >= 0 && q <= rix::narrow_exact_max_q, &five, "narrow");
    EXPECT_EQ(p.exact, q >= 0 && q <= rix::narrow_exact_max_q);
    if (HasFailure()) return;
  }
}

// The wide table's entries, and every power composed from them.
TEST(PowerTables, WidePowersAreTruncatedPowers) {
  powers five;
  for (int q = rix::wide_step * rix::wide_min_index; q < rix::wide_step * (rix::wide_max_index + 1); ++q) {
    const rix::scaled_power<4> p = rix::wide_power_of_five(q);
    const uint64_t limbs[4] = {p.t.v[3], p.t.v[2], p.t.v[1], p.t.v[0]};
    EXPECT_EQ(p.t.v[3] >> 63, 1u) << "5^" << q;
    const bool entry = q % rix::wide_step == 0;
    check_power(limbs, 4, p.exponent, entry ? 1 : 3, q, q >= 0 && q <= rix::wide_exact_max_q, &five,
                entry ? "wide entry" : "composed");
    EXPECT_EQ(p.exact, q >= 0 && q <= rix::wide_exact_max_q);
    if (HasFailure()) return;
  }
}

// floor(x * log10(2)) is d exactly when 10^d <= 2^x < 10^(d + 1).
TEST(PowerTables, DecimalExponentOfEveryPowerOfTwo) {
  std::vector<exact> ten{exact(1)};
  const auto ten_to = [&ten](int64_t d) -> const exact & {
    while (static_cast<int64_t>(ten.size()) <= d) ten.push_back(ten.back().times(exact(10)));
    return ten[static_cast<size_t>(d)];
  };
  exact two(1);
  for (int64_t x = 0; x <= 16500; ++x, two = two.shifted(1)) {
    const int64_t d = rix::decimal_exponent_of_power_of_two(x);
    ASSERT_TRUE(ten_to(d).compare(two) <= 0 && two.compare(ten_to(d + 1)) < 0) << "2^" << x;
  }
  // For x < 0: 10^d <= 2^x < 10^(d + 1) with d < 0 is
  // 10^-(d + 1) < 2^-x <= 10^-d.
  two = exact(2);
  for (int64_t x = -1; x >= -16500; --x, two = two.shifted(1)) {
    const int64_t d = rix::decimal_exponent_of_power_of_two(x);
    ASSERT_TRUE(ten_to(-(d + 1)).compare(two) < 0 && two.compare(ten_to(-d)) <= 0) << "2^" << x;
  }
}

#if RIX_HAVE_INT128
// The portable type gives the compiler's results for every operator, on
// operands of every size.
TEST(PortableUint128, MatchesTheCompilersType) {
  using rix::portable_uint128;
  __extension__ typedef unsigned __int128 native;
  const auto same = [](portable_uint128 p, native n) {
    return p.high() == static_cast<uint64_t>(n >> 64) && p.low() == static_cast<uint64_t>(n);
  };
  std::mt19937_64 random(128);
  const auto operand = [&random]() {
    const int bits = static_cast<int>(random() % 129);
    native v = static_cast<native>(random()) << 64 | random();
    return bits == 128 ? v : v & ((static_cast<native>(1) << bits) - 1);
  };
  for (int i = 0; i < 100000; ++i) {
    const native a = operand(), b = operand();
    const portable_uint128 pa(static_cast<uint64_t>(a >> 64), static_cast<uint64_t>(a));
    const portable_uint128 pb(static_cast<uint64_t>(b >> 64), static_cast<uint64_t>(b));
    const int n = static_cast<int>(random() % 128);
    ASSERT_TRUE(same(pa + pb, a + b));
    ASSERT_TRUE(same(pa - pb, a - b));
    ASSERT_TRUE(same(pa * pb, a * b));
    ASSERT_TRUE(same(pa << n, a << n));
    ASSERT_TRUE(same(pa >> n, a >> n));
    ASSERT_TRUE(same(pa & pb, a & b));
    ASSERT_TRUE(same(pa | pb, a | b));
    ASSERT_EQ(pa < pb, a < b);
    ASSERT_EQ(pa == pb, a == b);
    if (b != 0) {
      ASSERT_TRUE(same(pa / pb, a / b));
      ASSERT_TRUE(same(pa % pb, a % b));
    }
    const uint64_t x = random(), y = random();
    const rix::product128 p = rix::multiply_full_portable(x, y);
    ASSERT_TRUE(same(portable_uint128(p.high, p.low), static_cast<native>(x) * y));
  }
  // Conversions from negative values wrap as the built-in ones do.
  EXPECT_TRUE(same(portable_uint128(-1), static_cast<native>(-1)));
}
#endif

// The big integer's division and its halves, where the formatter's exact
// route reads the remainder: a dividend with fewer limbs than the divisor,
// twice the remainder against the divisor below, at and above it (within a
// limb and across one), and single bits in and past the number.
rix::big_unsigned power_of_two(int n) {
  rix::big_unsigned x(1);
  EXPECT_TRUE(x.shift_left(n));
  return x;
}

TEST(BigUnsigned, DivisionAndHalfComparison) {
  const rix::uint128 small = (rix::uint128(1) << 64) + 5;
  rix::big_unsigned x(small);
  rix::uint128 quotient = 1, rest = 0;
  ASSERT_TRUE(x.divide(power_of_two(130), &quotient));
  EXPECT_TRUE(quotient == 0);
  ASSERT_TRUE(x.bits_from(0, &rest));
  EXPECT_TRUE(rest == small);

  struct half_case {
    rix::uint128 x, other;
    int want;
  };
  const rix::uint128 top = rix::uint128(1) << 127;
  const half_case cases[] = {{3, 7, -1}, {3, 6, 0}, {3, 5, 1}, {0, 1, -1}, {top + 1, 0, 1}};
  for (const half_case &c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<uint64_t>(c.x)) + " against " + std::to_string(static_cast<uint64_t>(c.other)));
    EXPECT_EQ(rix::big_unsigned(c.x).compare_twice(rix::big_unsigned(c.other)), c.want);
  }
  // 2^127 + 1 doubled is 2^128 + 2: its top bit crosses into a third limb.
  rix::big_unsigned two_limbs(top + 1);
  rix::big_unsigned three_limbs = power_of_two(128);
  ASSERT_TRUE(three_limbs.multiply_add(1, 2));
  EXPECT_EQ(two_limbs.compare_twice(three_limbs), 0);
  ASSERT_TRUE(three_limbs.multiply_add(1, 1));
  EXPECT_EQ(two_limbs.compare_twice(three_limbs), -1);
  EXPECT_EQ(power_of_two(200).compare_twice(power_of_two(100)), 1);

  const rix::big_unsigned bits((rix::uint128(1) << 70) + 1);
  volatile int set_high = 70, set_low = 0, clear = 69, past = 500;  // read at run time, not folded
  EXPECT_TRUE(bits.bit(set_high));
  EXPECT_TRUE(bits.bit(set_low));
  EXPECT_FALSE(bits.bit(clear));
  EXPECT_FALSE(bits.bit(past));
}

}  // namespace
