// SPDX-License-Identifier: MIT
// How windows come and go: one instance each, created on first reference;
// unloaded windows wait until no handler of theirs runs, then go.
#include <QApplication>
#include <QTimer>
#include <algorithm>

#include "platform/linux/forms/form_widgets.h"
#include "platform/linux/forms/forms_internal.h"

namespace forms {
namespace {

std::vector<detail::FormSlot*>& Slots() {
  static auto* all = new std::vector<detail::FormSlot*>;
  return *all;
}

// Forms still loaded when the process ends are left to the operating system:
// their Qt windows cannot be destroyed after the application has gone.
std::vector<Form*>& LeftAtExit() {
  static auto* left = new std::vector<Form*>;
  return *left;
}

std::vector<std::unique_ptr<Form>>& Graveyard() {
  static auto* graveyard = new std::vector<std::unique_ptr<Form>>;
  return *graveyard;
}

void Sweep() {
  auto& graveyard = Graveyard();
  std::vector<std::unique_ptr<Form>> idle;
  for (auto& form : graveyard) {
    if (form->impl().busy == 0) idle.push_back(std::move(form));
  }
  std::erase(graveyard, nullptr);
  idle.clear();  // destroyed here, outside every handler of theirs
  if (!graveyard.empty()) QTimer::singleShot(20, &Sweep);
}

}  // namespace

namespace internal {

void QuitIfNoWindowLeft() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    const auto* window = dynamic_cast<FormWindow*>(widget);
    if (window && window->form() && window->isVisible()) return;
  }
  QCoreApplication::quit();
}

void Bury(std::unique_ptr<Form> form) {
  if (!form) return;
  ForgetActive(form.get());
  Graveyard().push_back(std::move(form));
  if (HaveApplication()) QTimer::singleShot(0, &Sweep);
}

void UnloadEveryWindow() {
  // A copy: an Unload handler may show or load another window meanwhile.
  const std::vector<detail::FormSlot*> all = Slots();
  for (detail::FormSlot* slot : all) {
    if (Form* form = slot->get()) Dispatch(form, [form] { Unload(*form); });
  }
}

void DestroyAllForms() {
  for (detail::FormSlot* slot : Slots()) slot->Release();
  for (auto& form : Graveyard()) form->impl().busy = 0;
  Sweep();
  ForgetActive(nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
  if (impl.window) impl.window->hide();
  for (detail::FormSlot* slot : Slots()) {
    if (slot->get() == &form) {
      slot->Release();
      break;
    }
  }
  internal::ForgetActive(&form);
  // Whether any window is left is asked once the handler that unloaded this
  // one has had the chance to show the next.
  QTimer::singleShot(0, &internal::QuitIfNoWindowLeft);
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
