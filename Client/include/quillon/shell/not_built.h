// A step that a later part of the client builds: warns "<name>: not built yet".
#pragma once

void WarnNotBuiltYet(const char* name);

// CTocCtrl::oSaveModified until the TOC editor is installed: lets the TOC
// editor save or discard its changes; false when the user cancelled (only
// offered with withCancel). The step itself warns and answers true.
bool oTocSaveModified(bool withCancel);
using FnTocSaveModified = bool (*)(bool withCancel);
// Installs the TOC editor's answer (null: the step again).
void SetTocSaveModified(FnTocSaveModified function);
