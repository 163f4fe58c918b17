// The run context handed to the phases of one Execute.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>

#include "pressel/listeners.h"
#include "publication/publication.h"
#include "run/start_task.h"
#include "messages/step_ahead.h"
#include "tabulo/connection_ahead.h"

class CTocEntryTOC;

// The database fill of a new version started beside the print edition's
// layout: its own hashes, its outcome, its thread, and the edition's
// outcome, which it waits for before the edition's own rows. The promise
// goes first when the fill is dropped untold: a fill waiting for it ends.
struct SFillBesideEdition {
  TFileHashPair hashes;
  bool oFilled = false;
  std::future<bool> made;
  std::unique_ptr<pressel::CStepAhead> pStep;
  std::promise<bool> edition;
};

struct SMainStruct {
  bool oForeignRePub = false;
  bool oRenameRelease = false;
  bool oSavePub = false;
  bool oPdfCreated = false;
  std::wstring sPdfFailure;  // why the PDF edition is the error PDF
  bool oFullRun = false;
  bool oPubInDb = false;
  bool oStateOnly = false;
  bool oDataProvided = false;
  bool oDbFinished = false;
  std::wstring sTempPath;
  DWORD uTocs = 0;
  DWORD uModules = 0;
  DWORD uGraphics = 0;
  DWORD uSuppls = 0xFFFFFFFFu;
  DWORD uAttachments = 0xFFFFFFFFu;
  std::uint64_t uMissingModules = 0;
  CDBProgress* pDBProgress = nullptr;
  CMessageListenerProgress progressListener;
  std::wstring sOutPath;  // output folder of the publication output
  SPubOutput output;      // the output state of the run
  std::map<std::wstring, CTocEntryTOC*> tocMap;  // sub-TOC code -> entry
  TFileHashMap oldFileHashes;  // filled by the database fill
  TFileHashMap newFileHashes;
  // The run marker's write, waited for before the input is analysed.
  std::unique_ptr<pressel::CStartTask> pRunMarking;
  // The publication database's connection, opened while the viewer is
  // checked and the input analysed; the step that initialises the database
  // takes it (or drops it).
  std::unique_ptr<CConnectionAhead> pDbConnectionAhead;
  // The fill started beside the print edition; the database step takes it.
  std::unique_ptr<SFillBesideEdition> pFillAhead;
};
