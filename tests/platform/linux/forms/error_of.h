// SPDX-License-Identifier: MIT
// What a forms service threw, for tables of failing cases.
#pragma once

#include <string>

#include "platform/forms/forms.h"

namespace forms_test {

// Runs fn and gives the error number it threw, or 0; the message goes to
// *message when asked for.
template <class Fn>
int ErrorOf(Fn&& fn, std::string* message = nullptr) {
  try {
    fn();
  } catch (const forms::RuntimeError& error) {
    if (message) *message = error.what();
    return error.number();
  }
  return 0;
}

}  // namespace forms_test
