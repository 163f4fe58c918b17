// The wizard of a loaded set-up started as the user-interface thread starts
// it: the language, the texts, the frame and its first page.
#pragma once

#include <memory>

#include "description/language.h"
#include "entry/entry.h"
#include "messages/messages.h"
#include "pages/wizard_frame.h"
#include "vars/vars.h"
#include "wizard/wizard.h"

// Null when the texts or the first page fail.
inline std::unique_ptr<setup::CMainFrame> pStartWizard(const char* language) {
  pGetSetupVars()->SetVar("Language", language, false, false);
  if (!oLoadLanguageFiles()) return nullptr;
  auto frame = std::make_unique<setup::CMainFrame>();
  SetSetupFrame(frame.get());
  SetUiRunning(true);
  if (!oShowFirstPage()) {
    SetSetupFrame(nullptr);
    return nullptr;
  }
  return frame;
}
