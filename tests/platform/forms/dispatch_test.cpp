// SPDX-License-Identifier: MIT
// The forms core's dispatcher without windows: what an error that nothing
// trapped is reported as, and that nothing runs while the program ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/forms/forms.h"
#include "platform/forms/forms_core.h"

namespace forms::internal {
namespace {

struct Thrown {
  const char* name;
  std::function<void()> raise;
  std::string report;
};

void PrintTo(const Thrown& thrown, std::ostream* out) { *out << thrown.name; }

class ReportOfAnError : public ::testing::TestWithParam<Thrown> {};

TEST_P(ReportOfAnError, NamesTheNumberTheUserKnowsAndTheMessage) {
  std::string report;
  try {
    GetParam().raise();
  } catch (...) {
    report = ReportOfCurrentException();
  }
  EXPECT_EQ(report, GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
    Dispatch, ReportOfAnError,
    ::testing::Values(
        Thrown{"RuntimeError",
               [] { throw RuntimeError(error::kFileNotFound, "File not found: /x/Kavrel.jpg"); },
               "Run-time error '53':\n\nFile not found: /x/Kavrel.jpg"},
        Thrown{"StandardException", [] { throw std::logic_error("the queue is empty"); },
               "Run-time error '51':\n\nInternal error: the queue is empty"},
        Thrown{"AnythingElse", [] { throw 7; }, "Run-time error '51':\n\nInternal error"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Dispatch, TheOneLineReportJoinsTheNumberAndTheMessageWithABlank) {
  EXPECT_EQ(OneLineReport(ErrorReport(53, "File not found: x")),
            "Run-time error '53': File not found: x");
  // A single line break inside the message stays; every blank line goes.
  EXPECT_EQ(OneLineReport("a\n\nb\nc\n\nd"), "a b\nc d");
  EXPECT_EQ(OneLineReport("a\n\n\n\nb"), "a  b");
}

TEST(Dispatch, RunsTheHandlerAndNothingWhileTheProgramEnds) {
  int runs = 0;
  const auto handler = [&runs] { ++runs; };
  Dispatch(nullptr, handler);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(Ending());
  {
    const EndingScope ending;
    EXPECT_TRUE(Ending());
    Dispatch(nullptr, handler);
    { const EndingScope nested; }
    EXPECT_TRUE(Ending());  // the inner end gives back what the outer one holds
    Dispatch(nullptr, handler);
  }
  EXPECT_FALSE(Ending());
  EXPECT_EQ(runs, 1);
  Dispatch(nullptr, handler);
  EXPECT_EQ(runs, 2);
  Dispatch(nullptr, {});  // no handler: nothing to run
}

}  // namespace
}  // namespace forms::internal
