// SPDX-License-Identifier: MIT
// What the Qt backend gives the forms core.
#include "platform/forms/forms_backend.h"

#include <QApplication>
#include <QTimer>

#include "platform/linux/forms/form_widgets.h"
#include "platform/linux/forms/forms_internal.h"

namespace forms::internal {
namespace {

void QuitNowIfNoWindowLeft() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    const auto* window = dynamic_cast<FormWindow*>(widget);
    // Hidden windows, windows detached from their Form and other top-level widgets, such as
    // message boxes, do not keep the program running.
    if (window && window->form() && window->isVisible()) return;
  }
  QCoreApplication::quit();
}

}  // namespace

FormLife& LifeOf(Form& form) { return form.impl().life; }

void ShowErrorBox(const std::string& report) {
  if (HaveApplication()) MsgBox(report, AppTitle());
}

void ScheduleSweep(std::chrono::milliseconds after) {
  // Without an application the request is dropped, not kept for later.
  if (HaveApplication()) QTimer::singleShot(after, &Sweep);
}

void HideForUnload(Form& form) {
  // The QPointer is null once Qt has deleted the widget.
  if (form.impl().window) form.impl().window->hide();
}

// The zero timer waits for the event loop, so a window shown later in the running handler still
// counts.
void QuitIfNoWindowLeft() { QTimer::singleShot(0, &QuitNowIfNoWindowLeft); }

}  // namespace forms::internal
