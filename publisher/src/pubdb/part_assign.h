// Status queries of the publication database and the assignment of input
// files to the published publications they belong to (part runs).
//
// Values taken from input files reach the database as bound parameters;
// sBuildStatusWhere gives the same conditions as literal text for callers
// that need text.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "pressel/creation.h"
#include "win/types.h"

class CDBCoreW;
class CFileHead;
class CFileList;

// SQL text with "?" markers and the texts bound to them, in order.
struct SBoundQuery {
  std::wstring sSql;
  std::vector<std::wstring> vsParams;
};

// The module identification conditions, beginning with " WHERE ". The
// version id must be a decimal number (written unquoted) or empty.
SBoundQuery BuildStatusWhere(const std::wstring& code, const std::wstring& dmeProd, const std::wstring& dmeCode,
                             const std::wstring& issNo, const std::wstring& inWork, const std::wstring& lang,
                             const std::wstring& country, const std::wstring& pubVersId,
                             const std::wstring& alt1 = std::wstring(), const std::wstring& alt2 = std::wstring(),
                             const std::wstring& alt3 = std::wstring());
// The same with the values as SQL string literals.
std::wstring sBuildStatusWhere(const std::wstring& code, const std::wstring& dmeProd, const std::wstring& dmeCode,
                               const std::wstring& issNo, const std::wstring& inWork, const std::wstring& lang,
                               const std::wstring& country, const std::wstring& pubVersId,
                               const std::wstring& alt1 = std::wstring(), const std::wstring& alt2 = std::wstring(),
                               const std::wstring& alt3 = std::wstring());
// The SELECT over the WHERE text: the publication list (pubList, drafts left
// out), the act list (act) or the status rows.
std::wstring sBuildStatusQuery(const std::wstring& where, bool pubList, bool act);
SBoundQuery BuildStatusQuery(const SBoundQuery& where, bool pubList, bool act);
// The query of a file head's module identification.
std::wstring sBuildStatusQueryOfHead(const CFileHead& head, const std::wstring& pubVersId, bool pubList, bool act);
SBoundQuery BuildStatusQueryOfHead(const CFileHead& head, const std::wstring& pubVersId, bool pubList, bool act);

// Reason bits of an assignment.
enum : DWORD {
  PART_BY_DMC = 1,
  PART_BY_SUPPL = 2,
  PART_BY_MODEL = 4,
  PART_MAIN_TOC = 16,
  PART_PART_TOC = 32,
};

struct SPartAssign {
  eCreation eCrea = CREA_NONE;  // set by the first file
  DWORD uReasons = 0;
  std::set<std::wstring> setFiles;
};

// From a publication's installation path (TOC code "_" language) to the
// input files that concern it.
class CPartAssignMap : public std::map<std::wstring, SPartAssign> {
 public:
  void AddPart(const std::wstring& path, const std::wstring& file, DWORD reasons, eCreation kind);
  // The lookups; query failures are exceptions of the database library.
  void AssignByModel(CDBCoreW& core, const CFileHead& head, eCreation kind);
  void AssignByDmc(CDBCoreW& core, const CFileHead& head, eCreation kind);
  void AssignBySupplement(CDBCoreW& core, const CFileHead& head, eCreation kind);
  void AssignByPmc(DWORD* reasons, CDBCoreW& core, const CFileHead& head, eCreation kind);
  // Empties the map first; main TOCs give bit 16, part TOCs bit 32 with the
  // part kind of the run kind.
  void AssignByStatusQuery(DWORD* reasons, CDBCoreW& core, const SBoundQuery& query, const std::wstring& file,
                           eCreation kind);

  // Every input file that fits the run kind; false on any failure.
  bool AssignPartsOfFiles(CDBCoreW& core, eCreation kind, const CFileList& files, DWORD* reasons);
  // One data module by code, language ("de-DE") and issue ("002-01").
  bool AssignPartByDMC(CDBCoreW& core, const std::wstring& dmc, const std::wstring& lang, const std::wstring& issue,
                       eCreation kind, DWORD* reasons);
  // The walk of AssignPartsOfFiles over the given heads, in order.
  bool AssignPartsOfHeads(CDBCoreW& core, eCreation kind, const std::vector<const CFileHead*>& heads, DWORD* reasons);
};
