// SPDX-License-Identifier: MIT
// Window icons held until the program's first window is on screen. A program
// of its own: the hold lasts only until the first window of the process shows.
#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/linux/forms/window_icon.h"

namespace {

using forms::internal::GiveApplicationIcon;
using forms::internal::GiveWindowIcon;

// Runs the event loop until the condition holds, for five seconds at most.
template <class Condition>
bool Eventually(Condition condition) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  return condition();
}

TEST(FirstWindowIcons, EveryWindowGetsItsIconOnceTheFirstWindowIsOnScreen) {
  QWidget first;
  QWidget second;  // made, with its own icon, before anything showed
  GiveApplicationIcon("with-sizes.bmp");
  GiveWindowIcon(second, "test-4x3.bmp");
  EXPECT_TRUE(QApplication::windowIcon().isNull());
  EXPECT_TRUE(second.windowIcon().isNull());

  first.show();
  ASSERT_TRUE(Eventually([] { return !QApplication::windowIcon().isNull(); }));
  EXPECT_EQ(first.windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
  EXPECT_EQ(second.windowIcon().availableSizes(), (QList<QSize>{{4, 3}}));

  // From now on a window has its icon at once.
  QWidget third;
  GiveWindowIcon(third, "test-4x3.bmp");
  EXPECT_EQ(third.windowIcon().availableSizes(), (QList<QSize>{{4, 3}}));
}

TEST(FirstWindowIcons, AWindowGoneBeforeTheFirstShowsIsPassedOver) {
  auto* gone = new QWidget;
  GiveWindowIcon(*gone, "test-4x3.bmp");
  delete gone;
  QWidget first;
  first.show();
  GiveApplicationIcon("with-sizes.bmp");
  EXPECT_TRUE(Eventually([] { return !QApplication::windowIcon().isNull(); }));
}

}  // namespace
