// What the phases of one run read of it, built once by CPubMain::Execute:
// the run's settings, its folders, its kind, its data set, the message hub
// it writes to, the cores it may use and the state of its PDF edition, with
// the run object itself for the answers that come from the job and the
// database writer.
#pragma once

#include <memory>
#include <string>

#include "pressel/creation.h"
#include "win/types.h"

class CMessage;
class CPubDataSet;
class CPubMain;
class CPubSettings;
struct SPdfEditionState;

struct SRunContext {
  CPubMain& main;
  const CPubSettings& settings;
  std::wstring sPathWork;   // the work folder below the output base
  std::wstring sJobFolder;  // the folder of the job's files
  eCreation eKind = CREA_NONE;
  CPubDataSet& dataSet;
  CMessage& sink;
  DWORD uCores = 1;
  DWORD uUnitTestFlags = 0;
  // The print edition's style sheet, work folder and compiled sheets, and
  // the work started ahead for it; shared by the copies of the context.
  std::shared_ptr<SPdfEditionState> pPdfEdition;

  // Whether the unit-test flags let the run do that part of its work.
  bool oFeature(DWORD bits) const { return (uUnitTestFlags & bits) != 0; }
};

namespace pressel {
// The context of the run as its settings and job stand now (the settings
// read, the job folder known).
SRunContext MakeRunContext(CPubMain& run);
}  // namespace pressel
