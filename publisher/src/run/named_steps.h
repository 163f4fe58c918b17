// The phases of a run, and steps whose work belongs to components not built
// yet: each of those writes the warning "<name>: not built yet" and gives the
// empty result.
#pragma once

#include <string>

#include "win/types.h"

struct SMainStruct;
struct SRunContext;

namespace pressel::steps {
// Writes the warning of a step that is not built yet.
void NotBuiltYet(const wchar_t* name);

// Phases of a run (phases_input.cpp, phases_output.cpp): each reads the run
// through its context and keeps its state in the phase state.
void DoDelete(const SRunContext& run, SMainStruct& context);
void DoAnalyse(const SRunContext& run, SMainStruct& context);
void DoTOCRead(const SRunContext& run, SMainStruct& context);
void DoInit(const SRunContext& run, SMainStruct& context);
void DoCollect(const SRunContext& run, SMainStruct& context);
void DoParse(const SRunContext& run, SMainStruct& context);
void DoCheck(const SRunContext& run, SMainStruct& context);
void DoWrite(const SRunContext& run, SMainStruct& context);
void DoStats(const SRunContext& run);
void DoCollectSuppl(const SRunContext& run, SMainStruct& context);
void DoCompletePrvwIETD(const SRunContext& run, SMainStruct& context);
bool oDoFillDBAndCopy(const SRunContext& run, SMainStruct& context);
}  // namespace pressel::steps
