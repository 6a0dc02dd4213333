// SPDX-License-Identifier: MIT
// How windows come and go: one instance each, created on first reference;
// unloaded windows wait until no handler of theirs runs, then go.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/forms/form_events.h"
#include "platform/forms/forms_backend.h"

namespace forms {
namespace {

// A window whose handler still runs is looked at again this much later.
constexpr std::chrono::milliseconds kSweepAgain{20};

std::vector<detail::FormSlot*>& Slots() {
  static auto* all = new std::vector<detail::FormSlot*>;
  return *all;
}

// Forms still loaded when the process ends are left to the system, which
// takes their windows with the process (and Qt's cannot be destroyed once
// its application has gone).
std::vector<Form*>& LeftAtExit() {
  static auto* left = new std::vector<Form*>;
  return *left;
}

std::vector<std::unique_ptr<Form>>& Graveyard() {
  static auto* graveyard = new std::vector<std::unique_ptr<Form>>;
  return *graveyard;
}

}  // namespace

namespace internal {

void Sweep() {
  auto& graveyard = Graveyard();
  std::vector<std::unique_ptr<Form>> idle;
  for (auto& form : graveyard) {
    if (LifeOf(*form).busy == 0) idle.push_back(std::move(form));
  }
  std::erase(graveyard, nullptr);
  idle.clear();  // destroyed here, outside every handler of theirs
  if (!graveyard.empty()) ScheduleSweep(kSweepAgain);
}

void Bury(std::unique_ptr<Form> form) {
  if (!form) return;
  ForgetActive(form.get());
  Graveyard().push_back(std::move(form));
  ScheduleSweep(std::chrono::milliseconds(0));
}

void UnloadEveryWindow() {
  // The slots are copied, since an Unload handler may load another window;
  // each slot is asked for its window only when its turn comes, since an
  // earlier handler may have unloaded it (and its events destroyed it).
  const std::vector<detail::FormSlot*> all = Slots();
  for (detail::FormSlot* slot : all) {
    if (Form* form = slot->get()) Dispatch(form, [form] { Unload(*form); });
  }
}

void DestroyAllForms() {
  const EndingScope ending;
  for (detail::FormSlot* slot : Slots()) slot->Release();
  for (auto& form : Graveyard()) LifeOf(*form).busy = 0;
  Sweep();
  ForgetActive(nullptr);
}

}  // namespace internal

void Unload(Form& form) {
  internal::FormLife& life = internal::LifeOf(form);
  if (life.unloading) return;
  life.unloading = true;
  std::int16_t cancel = 0;
  FormEvents::Unload(form, cancel);
  if (cancel != 0) {
    life.unloading = false;
    return;
  }
  // The slot lets go before the window hides: hiding the active window may
  // activate another one at once, and its Activate handler may refer to
  // this window again, which must then make it anew.
  internal::ForgetActive(&form);
  for (detail::FormSlot* slot : Slots()) {
    if (slot->get() == &form) {
      slot->Release();
      break;
    }
  }
  internal::HideForUnload(form);
  // Whether any window is left is asked once the handler that unloaded this
  // one has had the chance to show the next.
  internal::QuitIfNoWindowLeft();
}

// ---------------------------------------------------------------- FormSlot

namespace detail {

FormSlot::FormSlot() { Slots().push_back(this); }

FormSlot::~FormSlot() {
  std::erase(Slots(), this);
  if (form_) LeftAtExit().push_back(form_.release());
}

Form& FormSlot::Ensure() {
  if (!form_) form_ = Create();
  return *form_;
}

void FormSlot::Release() {
  if (form_) internal::Bury(std::move(form_));
}

}  // namespace detail
}  // namespace forms
