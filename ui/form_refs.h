// SPDX-License-Identifier: MIT
// The four windows, each created on first reference, so that the handlers of
// one window can reach the others (frmHelp->SetVisible(false), ...).
#pragma once

#include "platform/forms/forms.h"
#include "ui/frm_about.h"
#include "ui/frm_help.h"
#include "ui/frm_kavrel.h"
#include "ui/frm_splash.h"

namespace kavrel {

inline forms::FormRef<FrmKavrel> frmKavrel;
inline forms::FormRef<FrmSplash> frmSplash;
inline forms::FormRef<FrmHelp> frmHelp;
inline forms::FormRef<FrmAbout> frmAbout;

}  // namespace kavrel
