// SPDX-License-Identifier: MIT
// How windows come and go: one instance each, created on first reference;
// unloaded windows wait until no handler of theirs runs, then go.
#include <algorithm>

#include "platform/win32/forms/form_windows.h"

namespace forms {
namespace {

std::vector<detail::FormSlot*>& Slots() {
  static auto* all = new std::vector<detail::FormSlot*>;
  return *all;
}

// Forms still loaded when the process ends are left to the system, which
// takes their windows with the process.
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
    if (form->impl().busy == 0) idle.push_back(std::move(form));
  }
  std::erase(graveyard, nullptr);
  idle.clear();  // destroyed here, outside every handler of theirs
  // A window whose handler still runs is looked at again a little later.
  if (graveyard.empty()) {
    ::KillTimer(ApplicationWindow(), kSweepTimer);
  } else {
    ::SetTimer(ApplicationWindow(), kSweepTimer, 20, nullptr);
  }
}

void Bury(std::unique_ptr<Form> form) {
  if (!form) return;
  ForgetActive(form.get());
  Graveyard().push_back(std::move(form));
  ::PostMessageW(ApplicationWindow(), kSweepMessage, 0, 0);
}

void UnloadEveryWindow() {
  // Copied: each unload changes what the slots hold.
  std::vector<Form*> loaded;
  for (detail::FormSlot* slot : Slots()) {
    if (slot->Loaded()) loaded.push_back(slot->get());
  }
  for (Form* form : loaded) {
    Dispatch(form, [form] { Unload(*form); });
  }
}

void DestroyAllForms() {
  for (detail::FormSlot* slot : Slots()) slot->Release();
  for (auto& form : Graveyard()) form->impl().busy = 0;
  Sweep();
  ForgetActive(nullptr);
}

}  // namespace internal

void Unload(Form& form) {
  Form::Impl& impl = form.impl();
  if (impl.unloading) return;
  impl.unloading = true;
  std::int16_t cancel = 0;
  FormEvents::Unload(form, cancel);
  if (cancel != 0) {
    impl.unloading = false;
    return;
  }
  // The slot lets go before the window hides: hiding the active window
  // activates another one at once, and its Activate handler may refer to
  // this window again, which must then make it anew.
  internal::ForgetActive(&form);
  for (detail::FormSlot* slot : Slots()) {
    if (slot->get() == &form) {
      slot->Release();
      break;
    }
  }
  internal::HideWindow(impl);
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
