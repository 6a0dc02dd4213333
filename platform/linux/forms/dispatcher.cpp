// SPDX-License-Identifier: MIT
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/linux/forms/form_widgets.h"
#include "platform/linux/forms/forms_internal.h"

namespace forms::internal {
namespace {

// Keeps a window from being destroyed while one of its handlers runs.
class BusyScope {
 public:
  explicit BusyScope(Form* form) : form_(form) {
    if (form_) ++form_->impl().busy;
  }
  ~BusyScope() {
    if (form_) --form_->impl().busy;
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  Form* form_;
};

}  // namespace

std::string ErrorReport(int number, const std::string& message) {
  return "Run-time error '" + std::to_string(number) + "':\n\n" + message;
}

void ReportAndEnd(const std::string& report) {
  // The line on stderr stays when the box is gone, for whoever started us.
  std::string one_line = report;
  for (std::size_t at = one_line.find("\n\n"); at != std::string::npos;
       at = one_line.find("\n\n")) {
    one_line.replace(at, 2, " ");
  }
  std::fprintf(stderr, "%s: %s\n", AppTitle().c_str(), one_line.c_str());
  std::fflush(stderr);
  if (HaveApplication()) {
    RunMessageBox(AppTitle(), report);
  }
  std::exit(1);
}

void Dispatch(Form* form, const std::function<void()>& handler) {
  if (!handler) return;
  BusyScope busy(form);
  try {
    handler();
  } catch (const RuntimeError& error) {
    ReportAndEnd(ErrorReport(error.number(), error.what()));
  } catch (const std::exception& error) {
    ReportAndEnd(ErrorReport(51, std::string("Internal error: ") + error.what()));
  } catch (...) {
    ReportAndEnd(ErrorReport(51, "Internal error"));
  }
}

}  // namespace forms::internal
