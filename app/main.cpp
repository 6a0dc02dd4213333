// SPDX-License-Identifier: MIT
// The program has no start routine of its own: it opens on the splash window
// and the windows' events do the rest.
#include "platform/forms/forms.h"
#include "ui/form_refs.h"

int main(int argc, char** argv) {
  return forms::Run(argc, argv, "KAVREL", [] { kavrel::frmSplash->Show(); });
}
