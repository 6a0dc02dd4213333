// SPDX-License-Identifier: MIT
// Says where it thinks it lies: the folder's bytes on standard output, or
// the error's number and text on standard error and status 3.
#include <cstdio>

#include "platform/forms/forms.h"

int main() {
  try {
    const std::string folder = forms::AppPath();
    std::fwrite(folder.data(), 1, folder.size(), stdout);
    return 0;
  } catch (const forms::RuntimeError& error) {
    std::fprintf(stderr, "%d %s\n", error.number(), error.what());
    return 3;
  }
}
