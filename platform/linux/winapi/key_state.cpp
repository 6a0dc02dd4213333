// SPDX-License-Identifier: MIT
// The key state that GetAsyncKeyState answers from. The forms runtime and the
// gamepads set it; atomics let it be asked from any thread.
#include "platform/linux/winapi/key_state.h"

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/winapi/winapi.h"

namespace win {
namespace {

constexpr int kKeyCount = 256;

// One bit per source holding the key: the keyboard, then one per pad slot.
using Holders = std::uint32_t;
constexpr Holders kKeyboard = 1u;
static_assert(kPadSlots + 1 <= 32, "every source needs a bit of its own");

std::array<std::atomic<Holders>, kKeyCount>& Keys() {
  static std::array<std::atomic<Holders>, kKeyCount> keys{};
  return keys;
}

bool IsKeyCode(int virtualKey) { return virtualKey > 0 && virtualKey < kKeyCount; }

void Hold(int virtualKey, Holders source, bool down) {
  if (!IsKeyCode(virtualKey)) return;
  if (down) {
    Keys()[virtualKey].fetch_or(source, std::memory_order_relaxed);
  } else {
    Keys()[virtualKey].fetch_and(~source, std::memory_order_relaxed);
  }
}

void ReleaseSource(Holders source) {
  for (auto& key : Keys()) key.fetch_and(~source, std::memory_order_relaxed);
}

Holders PadBit(int slot) {
  return slot >= 0 && slot < kPadSlots ? Holders{2u} << slot : Holders{0};
}

}  // namespace

void NoteKeyDown(int virtualKey) { Hold(virtualKey, kKeyboard, true); }

void NoteKeyUp(int virtualKey) { Hold(virtualKey, kKeyboard, false); }

void ReleaseAllKeys() { ReleaseSource(kKeyboard); }

void NoteKeyboard(std::span<const KeyReading> keys) {
  for (const KeyReading& key : keys) Hold(key.virtualKey, kKeyboard, key.down);
}

void NotePadKey(int slot, int virtualKey, bool down) {
  if (const Holders bit = PadBit(slot)) Hold(virtualKey, bit, down);
}

void ReleasePad(int slot) {
  if (const Holders bit = PadBit(slot)) ReleaseSource(bit);
}

std::int16_t GetAsyncKeyState(int vKey) {
  if (!IsKeyCode(vKey) || Keys()[vKey].load(std::memory_order_relaxed) == 0) return 0;
  return INT16_MIN;  // bit 15: down now
}

}  // namespace win
