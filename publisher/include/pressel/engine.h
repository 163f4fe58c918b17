// The engine's process-wide state that every part of a run reads: the
// engine language, the stop flag and the developer mode. Without a run.
#pragma once

#include "fundel/language.h"

// Engine language (also the basic library's) and stop flag: Set sets the
// language or asks the running work to stop, Reset clears the request, the
// getters read them.
void SetPubDllLanguage(eLanguage language);
eLanguage eGetPubDllLanguage();
void SetPubDllStop();
void ResetPubDllStop();
bool oGetPubDllStop();
// Throws CVXExceptionW 36236 when the stop flag is set.
void CheckPubDllStop();
// The engine's developer mode: false when the library is loaded; a host may
// set it before a run.
extern bool goRegDeveloper;
