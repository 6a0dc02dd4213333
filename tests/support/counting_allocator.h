// SPDX-License-Identifier: MIT
// Replaces the program's global allocator with one that counts, for tests
// that check a piece of code allocates nothing. Include it in one file of a
// test program only: it defines the program's operator new.
#pragma once

#include <cstdlib>
#include <new>

namespace test_support {
inline bool counting = false;  // count from here...
inline long allocations = 0;   // ...this many so far
}  // namespace test_support

void* operator new(std::size_t size) {
  if (test_support::counting) ++test_support::allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
