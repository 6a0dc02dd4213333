// SPDX-License-Identifier: MIT
// The message boxes of MsgBox and of the run-time error report.
#include <QApplication>
#include <QMessageBox>
#include <QShowEvent>

#include "platform/linux/forms/form_widgets.h"
#include "platform/linux/forms/forms_internal.h"
#include "platform/linux/forms/look.h"

namespace forms::internal {
namespace {

// QDialog puts a box's client area over the middle of its owner, so the
// frame stood a title bar too high, and over a moved owner off the middle
// of the screen. The box has its size and its place once the base classes
// have seen the show event, and is mapped only afterwards: moved here, it
// appears where it belongs.
class CentredMessageBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (!event->spontaneous()) CentreOnScreen(*this);
  }
};

}  // namespace

void RunMessageBox(const std::string& title, const std::string& text) {
  // Owned by the active window, so that the focus goes back there and not
  // to another window of the program, which would raise its Activate.
  CentredMessageBox box(QMessageBox::NoIcon, look::FromUtf8(title), look::FromUtf8(text),
                        QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

}  // namespace forms::internal
