// SPDX-License-Identifier: MIT
// What forms.h promises the game, tested once for both backends through
// forms.h alone (and the core's dispatcher, which is what runs the game's
// handlers): windows made on first reference and gone after their Unload,
// never while a handler of theirs runs, Activate on every change of the
// active window within the program, and the controls' own values.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/forms_core.h"
#include "tests/platform/forms/recording_form.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the window events until the condition holds or a generous limit has
// passed; the test then asserts the condition itself.
bool PumpUntil(const std::function<bool()>& condition) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    forms::WaitEvents(std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
  }
  return true;
}

using forms::testing::RecordingForm;

class FormContractTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Whatever a test unloaded goes before the next one counts.
    for (int i = 0; i < 5; ++i) forms::DoEvents();
  }
};

// ---------------------------------------------------------------- loading and unloading

class CountedForm final : public RecordingForm {};
forms::FormRef<CountedForm> frmCounted;

TEST_F(FormContractTest, AReferenceMakesTheWindowOnceAnUnloadCanBeCancelledAndAfterOneItIsNew) {
  const int made = RecordingForm::created;
  const int destroyed = RecordingForm::destroyed;
  CountedForm* first = &*frmCounted;
  EXPECT_EQ(&*frmCounted, first);
  EXPECT_EQ(RecordingForm::created, made + 1);
  EXPECT_FALSE(first->Visible());  // made hidden
  first->Show();
  ASSERT_TRUE(PumpUntil([&] { return first->Visible(); }));

  first->cancel_unload = -1;
  forms::Unload(*first);
  EXPECT_TRUE(frmCounted.Loaded());
  EXPECT_TRUE(first->Visible());

  first->cancel_unload = 0;
  forms::Unload(*first);
  EXPECT_FALSE(frmCounted.Loaded());
  EXPECT_FALSE(first->Visible());
  EXPECT_EQ(std::count(first->events.begin(), first->events.end(), "Unload"), 2);
  ASSERT_TRUE(PumpUntil([&] { return RecordingForm::destroyed == destroyed + 1; }));

  EXPECT_FALSE(frmCounted->Visible());  // made anew, hidden, and heard nothing yet
  EXPECT_EQ(RecordingForm::created, made + 2);
  EXPECT_THAT(frmCounted->events, IsEmpty());
  forms::Unload(*frmCounted);
  ASSERT_TRUE(PumpUntil([&] { return RecordingForm::destroyed == destroyed + 2; }));
}

TEST_F(FormContractTest, AWindowUnloadedByItsOwnHandlerGoesOnlyAfterTheHandler) {
  class SelfUnloading final : public RecordingForm {};
  static forms::FormRef<SelfUnloading> frmSelf;
  SelfUnloading& form = *frmSelf;
  form.Show();
  const int destroyed = RecordingForm::destroyed;
  bool survived = false;
  forms::internal::Dispatch(&form, [&] {
    forms::Unload(form);
    // Events run in here, the clean-up among them; the window must outlast
    // them, and its own state stays readable.
    for (int i = 0; i < 20; ++i) {
      forms::WaitEvents(std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
    }
    survived = RecordingForm::destroyed == destroyed && !form.Visible();
  });
  EXPECT_TRUE(survived);
  EXPECT_FALSE(frmSelf.Loaded());
  ASSERT_TRUE(PumpUntil([&] { return RecordingForm::destroyed == destroyed + 1; }));
}

class EndingForm final : public RecordingForm {};

TEST_F(FormContractTest, EveryLoadedWindowIsUnloadedOnceEvenWhenOneUnloadTakesAnotherAlong) {
  static forms::FormRef<EndingForm> frmShown;
  static forms::FormRef<EndingForm> frmHidden;
  static forms::FormRef<EndingForm> frmNeverLoaded;
  frmShown->Show();
  frmHidden->SetVisible(false);
  EndingForm* hidden = &*frmHidden;
  const int destroyed = RecordingForm::destroyed;
  // The first window's Unload unloads the second one and lets the events
  // destroy it before the round of unloads reaches it.
  frmShown->on_unload = [hidden, destroyed] {
    forms::Unload(*hidden);
    PumpUntil([destroyed] { return RecordingForm::destroyed == destroyed + 1; });
  };
  forms::internal::UnloadEveryWindow();
  EXPECT_FALSE(frmShown.Loaded());
  EXPECT_FALSE(frmHidden.Loaded());
  EXPECT_FALSE(frmNeverLoaded.Loaded());
  ASSERT_TRUE(PumpUntil([&] { return RecordingForm::destroyed == destroyed + 2; }));
}

// ---------------------------------------------------------------- activation

TEST_F(FormContractTest, ActivateComesWithEveryChangeOfTheActiveWindowWithinTheProgram) {
  RecordingForm first;
  RecordingForm second;
  // Each step waits until the desktop agrees which window is in front.
  first.Show();
  ASSERT_TRUE(PumpUntil([&] { return first.IsActive() && first.events.size() == 1; }));
  second.Show();
  ASSERT_TRUE(PumpUntil([&] { return second.IsActive() && second.events.size() == 1; }));
  first.Show();
  ASSERT_TRUE(PumpUntil([&] { return first.IsActive() && first.events.size() == 2; }));
  // Showing the active window again is no new activation of it.
  first.Show();
  for (int i = 0; i < 5; ++i) forms::DoEvents();
  EXPECT_THAT(first.events, ElementsAre("Activate", "Activate"));
  // (Under a window manager the other window may still hear of its own
  // focus late, which is its business.)
}

// ---------------------------------------------------------------- captions and controls

TEST_F(FormContractTest, TheCaptionIsReadAndChangedInAnyLetters) {
  RecordingForm form;
  EXPECT_EQ(forms::Caption(form), "Test");
  forms::SetCaption(form, "KAVREL \xE2\x80\x93 Paused \xC3\xA9");
  EXPECT_EQ(forms::Caption(form), "KAVREL \xE2\x80\x93 Paused \xC3\xA9");
}

TEST_F(FormContractTest, ControlsKeepTheirCaptionTextAndVisibility) {
  RecordingForm form;
  forms::LabelProps label;
  label.bounds = {0, 0, 80, 20};
  label.caption = "&Kavrel \xC3\xA9";
  EXPECT_EQ(form.Add<forms::Label>(label).Caption(), label.caption);

  forms::TextBoxProps lines;
  lines.bounds = {0, 20, 120, 40};
  lines.text = "\tThe playing procedure \r\nof this game.\r\n";
  lines.multi_line = true;
  lines.locked = true;
  lines.enabled = false;
  EXPECT_EQ(form.Add<forms::TextBox>(lines).Text(), lines.text);
  forms::TextBoxProps one_line;
  one_line.bounds = {0, 60, 120, 20};
  one_line.text = "one\r\ntwo";
  EXPECT_EQ(form.Add<forms::TextBox>(one_line).Text(), "one");

  forms::PictureBoxProps hidden;
  hidden.bounds = {48, 0, 65, 81};
  hidden.visible = false;
  forms::PictureBox& box = form.Add<forms::PictureBox>(hidden);
  EXPECT_FALSE(box.Visible());
  EXPECT_TRUE(box.GetPicture().IsEmpty());
  form.Show();
  box.SetVisible(true);
  EXPECT_TRUE(box.Visible());
  box.SetVisible(false);
  EXPECT_FALSE(box.Visible());
}

}  // namespace
