// SPDX-License-Identifier: MIT
// The key state that GetAsyncKeyState answers from. The forms runtime sets
// it; atomics let it be asked from any thread.
#include "platform/winapi/key_state.h"

#include <array>
#include <atomic>

#include "platform/winapi/winapi.h"

namespace win {
namespace {

constexpr int kKeyCount = 256;

std::array<std::atomic<bool>, kKeyCount>& Keys() {
  static std::array<std::atomic<bool>, kKeyCount> keys{};
  return keys;
}

bool IsKeyCode(int virtualKey) { return virtualKey > 0 && virtualKey < kKeyCount; }

}  // namespace

void NoteKeyDown(int virtualKey) {
  if (IsKeyCode(virtualKey)) Keys()[virtualKey].store(true, std::memory_order_relaxed);
}

void NoteKeyUp(int virtualKey) {
  if (IsKeyCode(virtualKey)) Keys()[virtualKey].store(false, std::memory_order_relaxed);
}

void ReleaseAllKeys() {
  for (auto& key : Keys()) key.store(false, std::memory_order_relaxed);
}

std::int16_t GetAsyncKeyState(int vKey) {
  if (!IsKeyCode(vKey) || !Keys()[vKey].load(std::memory_order_relaxed)) return 0;
  return INT16_MIN;  // bit 15: down now
}

}  // namespace win
