// What the phases call of the TOC entries, data set, business rules and
// publication database writer. A step whose component does not exist yet
// writes the warning "<name>: not built yet" and gives the empty result.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "publication/publication.h"
#include "win/types.h"

struct SFillEdition;
struct SMainStruct;

class CFileHead;
class CPubDataSet;
class CTocEntry;
class CTocEntryTOC;
struct SPdfEditionState;
struct SPubOutput;
struct SPubDbState;
struct SPubDeleteEntry;

namespace pressel::steps {
// TOC reading and entries.
void TocReadFL();
void TocRead(const std::wstring& tocFile, bool headOnly);
bool oTocRootHasErrors();
std::vector<CTocEntry*> vTocBuildVector(DWORD mask);
// The code of a TOC entry, the module code of a module entry.
std::wstring sTocEntryCode(const CTocEntry* entry);
// Bit 0 of a file entry's flags (its exist flag).
bool oTocEntryFlagBit0(const CTocEntry* entry);
void TocCheckDmTitle();
// Data set: the counts and the steps of more than one call.
DWORD uDataSetBrexCount(const CPubDataSet& dataSet);
DWORD uDataSetSupplCount(const CPubDataSet& dataSet);
// The attachment files of every supplement, each counted once.
DWORD uDataSetAttachmentCount(const CPubDataSet& dataSet);
DWORD uDataSetModuleCount(const CPubDataSet& dataSet);
DWORD uDataSetGraphicsCount(const CPubDataSet& dataSet);
// Splits the wiring ranges, then checks the wiring data.
void DataSetCheckWiring(CPubDataSet& dataSet);
void DataSetUsePreviewGIF(CPubDataSet& dataSet, const std::wstring& folder);
void DataSetWriteMetaInf(CPubDataSet& dataSet, const std::wstring& folder,
                         const std::map<std::wstring, CTocEntryTOC*>& tocMap);
void BrexWriteForPreview(const CPubDataSet& dataSet);
// The PDF edition; a draft keeps no file hashes.
bool oDataSetCreatePDF(CPubDataSet& dataSet, SPdfEditionState& edition, DWORD releaseDate, bool draft,
                       TFileHashMap& oldHashes, TFileHashMap& newHashes);
// The language of the BREX module of the file name; empty for none.
std::wstring sDataSetBrexLanguage(const CPubDataSet& dataSet, const std::wstring& fileName);
// Output file lists of the data set and the TOC.
void DataSetGetValidDMs(CPubDataSet& dataSet, SPubOutput& out);
void DataSetGetValidImgs(CPubDataSet& dataSet, SPubOutput& out);
void TocGetUsedDataPDFs(SPubOutput& out);
void DataSetGetValidSuppls(CPubDataSet& dataSet, SPubOutput& out);
// Publication database writer.
DWORD uDbPubID();
DWORD uDbCurrentVersion();
// The server environment the publication database states; empty when it
// states none (or without a writer).
std::wstring sDbServerEnvName();
bool oDbInitForRun(bool foreignRePub, bool suspendAll, bool stateOnly, std::string& modelText);
bool oDbIsReleased();
bool oDbIsSuspended();
bool oDbOnlyDraft();
// The database fill of the run's writer with the context's hashes and
// print edition; true without a writer.
bool oDbFillDB(SMainStruct& context, DWORD lifeCycle);
// The same with the hashes of the pair and the edition as given.
bool oDbFillDB(SMainStruct& context, DWORD lifeCycle, const SFillEdition& edition, TFileHashPair& hashes);
// After the fill: the connections close (the statement scripts are
// complete), then, after the data set's clean-up, the fill state goes.
void DbPostFill();
void DbReleaseFill();
// Commits and disconnects every connection of the run's writer.
void DbClose(SMainStruct& context);
// Disconnects every connection of the run's writer without a commit, so the
// fill of this run is rolled back.
void DbDiscard();
// The compaction's copy of the database file started beside the packages.
void DbStartCompactionAhead();
bool oDbGetPackageState(SPubDbState& state);
// The run context's progress record on the publication's row of the writer's database.
void DbProgressForPub(SMainStruct& context);
// The connections the deletion of all publications opens.
struct SDbPaths {
  std::wstring sAccess, sDB2, sSQL;
};
bool oDbPreDeleteAll(std::vector<SPubDeleteEntry>& publications);
void DbDeletePublication(const std::wstring& instPath, const std::wstring& pubId);
void DbPostDeleteAll();
void DbCompactAccess(const std::wstring& file);
}  // namespace pressel::steps
