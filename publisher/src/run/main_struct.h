// The run context handed to the phases of one Execute.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "pressel/listeners.h"
#include "publication/publication.h"
#include "run/start_task.h"
#include "tabulo/connection_ahead.h"

class CTocEntryTOC;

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
};
