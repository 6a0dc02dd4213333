// SPDX-License-Identifier: MIT
#include "platform/linux/forms/first_exposure.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWindow>
#include <utility>
#include <vector>

namespace forms::internal {
namespace {

// On the application itself, so that it goes with the application.
constexpr char kExposedProperty[] = "kavrel_first_window_exposed";

class FirstExposureWatcher final : public QObject {
 public:
  void Add(std::function<void()> then) { waiting_.push_back(std::move(then)); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt also sends Expose when a window stops being visible, so isExposed is asked as well.
    if (event->type() != QEvent::Expose || !watched->isWindowType() ||
        !static_cast<QWindow*>(watched)->isExposed()) {
      return false;
    }
    QCoreApplication* application = QCoreApplication::instance();
    application->removeEventFilter(this);
    // Set before the work runs: a call made from now on runs its work at once instead of adding it
    // to this spent watcher.
    application->setProperty(kExposedProperty, true);
    // The filter sees the event before the window does, so the work waits for a later turn of the
    // event loop. The list moves into the lambda because the watcher may be gone by then.
    QTimer::singleShot(0, application, [waiting = std::move(waiting_)] {
      for (const auto& then : waiting) then();
    });
    // Not a plain delete, since the watcher is still inside its own eventFilter.
    deleteLater();
    return false;
  }

 private:
  std::vector<std::function<void()>> waiting_;
};

}  // namespace

void WhenFirstWindowExposed(std::function<void()> then) {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return;
  if (application->property(kExposedProperty).toBool()) {
    then();
    return;
  }
  static QPointer<FirstExposureWatcher> watcher;
  // The QPointer turns null once the watcher is deleted, by itself or with its parent application.
  if (!watcher || watcher->parent() != application) {
    watcher = new FirstExposureWatcher;
    watcher->setParent(application);
    application->installEventFilter(watcher);
  }
  watcher->Add(std::move(then));
}

}  // namespace forms::internal
