// SPDX-License-Identifier: MIT
// forms::Run makes its own application, so these tests have none of their
// own; each Run comes and goes within one test.
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/forms/forms.h"

namespace {

using ::testing::ElementsAre;

std::vector<std::string> g_events;

class FrmOnly final : public forms::Form {
 public:
  FrmOnly() : forms::Form(Props()) {}
  static forms::FormProps Props() {
    forms::FormProps props;
    props.name = "frmOnly";
    props.caption = "Only";
    props.client_width = 50;
    props.client_height = 40;
    return props;
  }

 protected:
  void Form_Activate() override { g_events.emplace_back("Activate"); }
  void Form_Unload(std::int16_t&) override { g_events.emplace_back("Unload"); }
};

forms::FormRef<FrmOnly> frmOnly;

char g_name[] = "run_test";
char* g_argv[] = {g_name, nullptr};

TEST(RunTest, ReturnsWhenTheLastWindowIsUnloaded) {
  g_events.clear();
  const int status = forms::Run(1, g_argv, "RUN TEST", [] {
    frmOnly->Show();
    EXPECT_EQ(forms::AppTitle(), "RUN TEST");
    QTimer::singleShot(50, [] { forms::Unload(*frmOnly); });
  });
  EXPECT_EQ(status, 0);
  EXPECT_THAT(g_events, ElementsAre("Activate", "Unload"));
  EXPECT_FALSE(frmOnly.Loaded());
}

TEST(RunTest, AHiddenWindowKeepsTheProgramRunningAndUnloadingTheShownOneEndsIt) {
  g_events.clear();
  const int status = forms::Run(1, g_argv, "RUN TEST", [] {
    frmOnly->SetVisible(true);
    QTimer::singleShot(20, [] {
      frmOnly->SetVisible(false);
      // Hidden but loaded: nothing ends yet; the unload then ends it.
      QTimer::singleShot(50, [] { forms::Unload(*frmOnly); });
    });
  });
  EXPECT_EQ(status, 0);
  EXPECT_THAT(g_events, ElementsAre("Activate", "Unload"));
}

TEST(RunTest, AStartThatShowsNoWindowReturnsAtOnce) {
  bool started = false;
  EXPECT_EQ(forms::Run(1, g_argv, "RUN TEST", [&started] { started = true; }), 0);
  EXPECT_TRUE(started);
}

}  // namespace
