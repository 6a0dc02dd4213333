// SPDX-License-Identifier: MIT
// An error that nothing trapped, where no box can be shown: the one line on
// stderr is all the user gets, and the program ends with status 1.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

#include "platform/forms/forms_core.h"

namespace {

void FailWithoutAnApplication() {
  forms::internal::SetAppTitle("KAVREL");
  forms::internal::Dispatch(nullptr, [] { throw std::logic_error("the queue is empty"); });
  std::fprintf(stderr, "the handler's caller went on\n");
}

TEST(ErrorEndDeathTest, AnErrorNothingTrappedIsOneLineOnStderrAndEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(FailWithoutAnApplication(), ::testing::ExitedWithCode(1),
              "^KAVREL: Run-time error '51': Internal error: the queue is empty\n$");
}

}  // namespace
