// SPDX-License-Identifier: MIT
// A table of objects behind 32-bit handles. A handle is a slot number plus a
// generation count, so once an object is gone its handle stays refused even
// after the slot holds something new; freed slots wait in a queue before they
// are used again, which makes a stale handle meet its old slot only rarely.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace win {

template <typename T>
class HandleTable final {
 public:
  // Handles never have bit 31 set, so they cannot be taken for the registry's
  // predefined keys (HKEY_LOCAL_MACHINE is 0x80000002).
  static constexpr std::uint32_t kMaxSlots = 0xFFFF;

  // 0 when the table is full.
  std::uint32_t Add(T value) {
    std::uint32_t slot = 0;
    if (!free_slots_.empty()) {
      slot = free_slots_.front();
      free_slots_.pop_front();
    } else if (slots_.size() < kMaxSlots) {
      slot = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    } else {
      return 0;
    }
    Slot& entry = slots_[slot];
    entry.value = std::move(value);
    return MakeHandle(slot, entry.generation);
  }

  T* Find(std::uint32_t handle) {
    Slot* entry = SlotOf(handle);
    return entry ? &*entry->value : nullptr;
  }

  bool Remove(std::uint32_t handle) {
    Slot* entry = SlotOf(handle);
    if (!entry) return false;
    entry->value.reset();
    entry->generation = entry->generation == kMaxGeneration ? 1 : entry->generation + 1;
    free_slots_.push_back((handle & 0xFFFF) - 1);
    return true;
  }

 private:
  static constexpr std::uint32_t kMaxGeneration = 0x7FFF;

  struct Slot {
    std::optional<T> value;
    std::uint32_t generation = 1;
  };

  static std::uint32_t MakeHandle(std::uint32_t slot, std::uint32_t generation) {
    return generation << 16 | (slot + 1);
  }

  Slot* SlotOf(std::uint32_t handle) {
    const std::uint32_t slot_plus_one = handle & 0xFFFF;
    if (slot_plus_one == 0 || slot_plus_one > slots_.size()) return nullptr;
    Slot& entry = slots_[slot_plus_one - 1];
    if (!entry.value || MakeHandle(slot_plus_one - 1, entry.generation) != handle) return nullptr;
    return &entry;
  }

  std::vector<Slot> slots_;
  std::deque<std::uint32_t> free_slots_;
};

}  // namespace win
