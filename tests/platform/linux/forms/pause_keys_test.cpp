// SPDX-License-Identifier: MIT
// P and Pause where they reach a window of the program, on Qt's offscreen
// platform with real key events sent to the windows.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/forms/forms.h"
#include "platform/linux/forms/form_widgets.h"

namespace {

// Takes every character key itself, so a key that got past the pause
// handler shows up as a KeyPress.
class KeyForm final : public forms::Form {
 public:
  KeyForm() : forms::Form(Props()) {}
  std::vector<int> key_presses;

 protected:
  void Form_KeyPress(std::int16_t& key_ascii) override { key_presses.push_back(key_ascii); }

 private:
  static forms::FormProps Props() {
    forms::FormProps props;
    props.name = "frmKeys";
    props.caption = "Keys";
    props.client_width = 100;
    props.client_height = 80;
    props.border = forms::BorderStyle::kFixedSingle;
    props.key_preview = true;
    return props;
  }
};

QWindow* WindowOf(forms::Form& form) { return form.impl().window->windowHandle(); }

class PauseKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WindowOf(form)));
    forms::OnPauseKey([this](forms::Form& window, forms::PauseKey key) {
      seen.push_back({&window, key});
      return use_keys;
    });
  }
  void TearDown() override {
    forms::OnPauseKey({});
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }

  struct Seen {
    forms::Form* window;
    forms::PauseKey key;
    bool operator==(const Seen&) const = default;
  };
  KeyForm form;
  std::vector<Seen> seen;
  bool use_keys = true;
};

struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  bool auto_repeat;
  std::optional<forms::PauseKey> pause_key;
};

const KeyCase kKeyCases[] = {
    {"P", Qt::Key_P, Qt::NoModifier, false, forms::PauseKey::kP},
    {"Shift+P", Qt::Key_P, Qt::ShiftModifier, false, forms::PauseKey::kP},
    {"Pause", Qt::Key_Pause, Qt::NoModifier, false, forms::PauseKey::kPause},
    {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, false, std::nullopt},
    {"Alt+P", Qt::Key_P, Qt::AltModifier, false, std::nullopt},
    {"Meta+P", Qt::Key_P, Qt::MetaModifier, false, std::nullopt},
    {"Ctrl+Pause, which is Break", Qt::Key_Pause, Qt::ControlModifier, false, std::nullopt},
    {"P held: the auto-repeat", Qt::Key_P, Qt::NoModifier, true, std::nullopt},
    {"Q", Qt::Key_Q, Qt::NoModifier, false, std::nullopt},
};

// Each press reaches the handler once, though Qt hands it on from the
// window to its widgets; a key the handler used goes no further.
TEST_F(PauseKeys, ThePlainPressesOfPAndPauseReachTheHandlerOnce) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    form.key_presses.clear();
    const QString text =
        c.key == Qt::Key_Pause ? QString() : QString(QChar(QTest::keyToAscii(c.key)));
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, text, c.auto_repeat);
    QApplication::sendEvent(WindowOf(form), &press);
    if (c.pause_key) {
      EXPECT_EQ(seen, (std::vector<Seen>{{&form, *c.pause_key}}));
      EXPECT_TRUE(form.key_presses.empty()) << "the used key went on to the window";
    } else {
      EXPECT_TRUE(seen.empty());
    }
  }
}

TEST_F(PauseKeys, AKeyTheHandlerLeavesGoesOnToTheWindow) {
  use_keys = false;
  QTest::keyClick(WindowOf(form), Qt::Key_P);
  EXPECT_EQ(seen, (std::vector<Seen>{{&form, forms::PauseKey::kP}}));
  EXPECT_EQ(form.key_presses, std::vector<int>{'p'});
}

// A window that is not one of the program's forms, such as an open menu,
// keeps its P: there it picks an item.
TEST_F(PauseKeys, OnlyTheProgramsOwnWindowsAreWatched) {
  QWidget other;
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(other.windowHandle()));
  QTest::keyClick(other.windowHandle(), Qt::Key_P);
  EXPECT_TRUE(seen.empty());
}

TEST_F(PauseKeys, AnEmptyHandlerStopsTheCalls) {
  forms::OnPauseKey({});
  QTest::keyClick(WindowOf(form), Qt::Key_P);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(form.key_presses, std::vector<int>{'p'});
}

// The title bar says what the program sets, and gives back what it had.
TEST_F(PauseKeys, ACaptionSetWhileRunningShowsAndComesBack) {
  const std::string before = forms::Caption(form);
  forms::SetCaption(form, "Keys - Paused");
  EXPECT_EQ(WindowOf(form)->title().toStdString(), "Keys - Paused");
  EXPECT_EQ(forms::Caption(form), "Keys - Paused");
  forms::SetCaption(form, before);
  EXPECT_EQ(WindowOf(form)->title().toStdString(), "Keys");
}

}  // namespace
