// SPDX-License-Identifier: MIT
// forms::Run makes its own application, so these tests have none of their
// own; each Run comes and goes within one test.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/forms/forms.h"
#include "tests/support/temp_folder.h"

namespace {

using ::testing::ElementsAre;

std::vector<std::string> g_events;
std::function<void()> g_on_unload;  // run inside frmOnly's Unload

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
  void Form_Unload(std::int16_t&) override {
    g_events.emplace_back("Unload");
    if (g_on_unload) g_on_unload();
  }
};

forms::FormRef<FrmOnly> frmOnly;

char g_name[] = "run_test";
char* g_argv[] = {g_name, nullptr};

// Each case runs in a process of its own, beside the others and from the
// same folder: under one title they would be copies of one program to each
// other, and all but the first would find the folder held. So each program
// is titled after its case.
std::string Title() {
  return std::string("RUN ") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

TEST(RunTest, ReturnsWhenTheLastWindowIsUnloaded) {
  g_events.clear();
  const int status = forms::Run(1, g_argv, Title(), [] {
    frmOnly->Show();
    EXPECT_EQ(forms::AppTitle(), Title());
    QTimer::singleShot(50, [] { forms::Unload(*frmOnly); });
  });
  EXPECT_EQ(status, 0);
  EXPECT_THAT(g_events, ElementsAre("Activate", "Unload"));
  EXPECT_FALSE(frmOnly.Loaded());
}

TEST(RunTest, AHiddenWindowKeepsTheProgramRunningAndUnloadingTheShownOneEndsIt) {
  g_events.clear();
  const int status = forms::Run(1, g_argv, Title(), [] {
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
  EXPECT_EQ(forms::Run(1, g_argv, Title(), [&started] { started = true; }), 0);
  EXPECT_TRUE(started);
}

TEST(RunTest, EachEndSignalUnloadsTheWindowsFromTheEventLoop) {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    ::signal(signal_number, SIG_DFL);  // as a desktop or a terminal starts a program
    g_events.clear();
    bool after_raise = false;
    const int status = forms::Run(1, g_argv, Title(), [signal_number, &after_raise] {
      frmOnly->Show();
      QTimer::singleShot(20, [signal_number, &after_raise] {
        ::raise(signal_number);
        // The handler only leaves word for the event loop, which unloads.
        after_raise = frmOnly.Loaded();
      });
    });
    EXPECT_EQ(status, 0) << "signal " << signal_number;
    EXPECT_TRUE(after_raise) << "signal " << signal_number;
    EXPECT_THAT(g_events, ElementsAre("Activate", "Unload")) << "signal " << signal_number;
    EXPECT_FALSE(frmOnly.Loaded());
  }
}

// A logout sends the signal again, a script in a storm; the windows unload
// meanwhile, and the game's tidy-up (deleting bg.bmp) must run to its end.
TEST(RunTest, RepeatedEndSignalsWhileTheWindowsUnloadAreCaught) {
  struct Case {
    const char* what;
    int repeats;
  };
  for (const Case& c : {Case{"a second signal", 1}, Case{"a storm", 5000}}) {
    SCOPED_TRACE(c.what);
    for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) ::signal(signal_number, SIG_DFL);
    g_events.clear();
    g_on_unload = [&c] {
      for (int i = 0; i < c.repeats; ++i) ::raise(i % 2 ? SIGHUP : SIGTERM);
      g_events.emplace_back("tidied up");
    };
    const int status = forms::Run(1, g_argv, Title(), [] {
      frmOnly->Show();
      QTimer::singleShot(20, [] { ::raise(SIGTERM); });
    });
    g_on_unload = nullptr;
    EXPECT_EQ(status, 0);
    EXPECT_THAT(g_events, ElementsAre("Activate", "Unload", "tidied up"));
    EXPECT_FALSE(frmOnly.Loaded());
  }
}

TEST(RunTest, AnEndSignalIgnoredFromTheStartStaysIgnored) {
  ::signal(SIGHUP, SIG_IGN);  // as nohup starts a program
  g_events.clear();
  const int status = forms::Run(1, g_argv, Title(), [] {
    frmOnly->Show();
    QTimer::singleShot(20, [] {
      ::raise(SIGHUP);
      QTimer::singleShot(50, [] {
        g_events.emplace_back(frmOnly.Loaded() ? "still loaded" : "gone");
        forms::Unload(*frmOnly);
      });
    });
  });
  ::signal(SIGHUP, SIG_DFL);
  EXPECT_EQ(status, 0);
  EXPECT_THAT(g_events, ElementsAre("Activate", "still loaded", "Unload"));
}

TEST(RunTest, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
  const test_support::TempFolder folder;
  const std::string path = folder / "big.bmp";
  int up_to_limit = 0;
  int result = 0;
  int error = 0;
  forms::Run(1, g_argv, Title(), [&] {
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string bytes(4000, 'x');
    up_to_limit = static_cast<int>(::write(fd, bytes.data(), 1000));
    result = static_cast<int>(::write(fd, bytes.data(), bytes.size()));
    error = errno;
    ::close(fd);
    ::setrlimit(RLIMIT_FSIZE, &old);
  });
  EXPECT_EQ(up_to_limit, 1000);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(error, EFBIG);
}

}  // namespace
