// SPDX-License-Identifier: MIT
// The program losing the focus to another program. Qt tells the program
// inactive only once no window of its own has taken the focus over, so a
// move between the program's own windows never counts.
#include <QGuiApplication>
#include <QPointer>

#include "platform/linux/forms/forms_internal.h"

namespace forms {
namespace {

std::function<void()>& Handler() {
  static auto* handler = new std::function<void()>;
  return *handler;
}

void Watch() {
  static QPointer<QObject> installed;  // goes with the application it watches
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!application || installed) return;
  auto* watcher = new QObject(application);
  installed = watcher;
  QObject::connect(application, &QGuiApplication::applicationStateChanged, watcher,
                   [](Qt::ApplicationState state) {
                     if (state == Qt::ApplicationActive || !Handler()) return;
                     const auto handler = Handler();
                     internal::Dispatch(nullptr, handler);
                   });
}

}  // namespace

void OnFocusLost(std::function<void()> handler) {
  Handler() = std::move(handler);
  if (Handler()) Watch();
}

}  // namespace forms
