// The phases of a run.
#pragma once

#include "win/types.h"

struct SMainStruct;
struct SRunContext;

namespace pressel::steps {
// Phases of a run (phases_input.cpp, phases_output.cpp): each reads the run
// through its context and keeps its state in the phase state.
void DoDelete(const SRunContext& run, SMainStruct& context);
void DoAnalyse(const SRunContext& run, SMainStruct& context);
void DoTOCRead(const SRunContext& run, SMainStruct& context);
void DoInit(const SRunContext& run, SMainStruct& context);
void DoCollect(const SRunContext& run, SMainStruct& context);
// Whether the run collects its input data (DoCollect) after DoInit.
bool oRunCollects(const SRunContext& run, const SMainStruct& context);
// Whether the run collects its input data and may do so beside the viewer's
// check and DoInit: the collection then reads nothing they give.
bool oCollectsBesideInit(const SRunContext& run, const SMainStruct& context);
// Once the TOC is read: when the run collects its input data on more than
// one core, starts loading the documents of the modules the TOC cites on
// the idle cores, for DoParse.
void StartModuleLoadsAhead(const SRunContext& run, const SMainStruct& context);
void DoParse(const SRunContext& run, SMainStruct& context);
void DoCheck(const SRunContext& run, SMainStruct& context);
void DoWrite(const SRunContext& run, SMainStruct& context);
void DoStats(const SRunContext& run);
void DoCollectSuppl(const SRunContext& run, SMainStruct& context);
void DoCompletePrvwIETD(const SRunContext& run, SMainStruct& context);
bool oDoFillDBAndCopy(const SRunContext& run, SMainStruct& context);
}  // namespace pressel::steps
