// SPDX-License-Identifier: MIT
// The one way into the program's event handlers, and the report of an error
// that nothing trapped.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/forms/forms_backend.h"

namespace forms {
namespace {

bool g_ending = false;

// Keeps a window from being destroyed while one of its handlers runs.
class BusyScope {
 public:
  explicit BusyScope(Form* form) : form_(form) {
    if (form_) ++internal::LifeOf(*form_).busy;
  }
  ~BusyScope() {
    if (form_) --internal::LifeOf(*form_).busy;
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  Form* form_;
};

[[noreturn]] void ReportAndEnd(const std::string& report) {
  // The line on stderr stays when the box is gone, for whoever started us.
  std::fprintf(stderr, "%s: %s\n", AppTitle().c_str(), internal::OneLineReport(report).c_str());
  std::fflush(stderr);
  internal::ShowErrorBox(report);
  std::exit(1);
}

}  // namespace

namespace internal {

std::string ErrorReport(int number, const std::string& message) {
  return "Run-time error '" + std::to_string(number) + "':\n\n" + message;
}

std::string OneLineReport(const std::string& report) {
  std::string one_line = report;
  for (std::size_t at = one_line.find("\n\n"); at != std::string::npos;
       at = one_line.find("\n\n")) {
    one_line.replace(at, 2, " ");
  }
  return one_line;
}

std::string ReportOfCurrentException() {
  try {
    throw;
  } catch (const RuntimeError& error) {
    return ErrorReport(error.number(), error.what());
  } catch (const std::exception& error) {
    return ErrorReport(error::kInternal, std::string("Internal error: ") + error.what());
  } catch (...) {
    return ErrorReport(error::kInternal, "Internal error");
  }
}

void Dispatch(Form* form, const std::function<void()>& handler) {
  if (!handler || Ending()) return;
  BusyScope busy(form);
  try {
    handler();
  } catch (...) {
    ReportAndEnd(ReportOfCurrentException());
  }
}

bool Ending() { return g_ending; }

EndingScope::EndingScope() : was_ending_(g_ending) { g_ending = true; }
EndingScope::~EndingScope() { g_ending = was_ending_; }

}  // namespace internal

void End() {
  // Nothing interrupted resumes and no event is raised while the process goes.
  g_ending = true;
  std::fflush(nullptr);
  std::exit(0);
}

}  // namespace forms
