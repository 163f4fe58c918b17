// The rows of the checks pages: which of the server's internal checks a
// check of documents (kind 1), graphics (2) or a TOC (4) offers, and the
// worker that runs the ticked checks on the server.
#pragma once

#include <cstdint>
#include <vector>

#include "fundel/threads.h"
#include "win/types.h"

// What the rows depend on besides the kind.
struct SCheckProject {
  // The open project's flag word.
  std::int32_t miFlags = 0;
  bool mbGraphicRules = false;   // master/slave rules for graphics
  bool mbDocumentRules = false;  // master/slave rules for documents
  // Bit 4 of the general settings (language analysis and translation).
  bool mbLanguageSync = false;
};
// The open project's values (the rules from the server).
SCheckProject ReadCheckProject();

inline constexpr std::int32_t kCheckDocuments = 1;
inline constexpr std::int32_t kCheckGraphics = 2;
inline constexpr std::int32_t kCheckToc = 4;
// The flag word of a project that publishes to print.
inline constexpr std::int32_t kPrintProjectFlags = 0x10000;

struct SCheckRow {
  DWORD muBit;
  DWORD muTextId;
};
// The rows in the order they are shown; none for another kind.
std::vector<SCheckRow> vInternalCheckRows(std::int32_t kind, const SCheckProject& project);
// The single row of the external page (bit 0).
SCheckRow GetExternalCheckRow();
// Whether the external page exists for a check.
bool oHasExternalChecks(std::int32_t kind, std::int32_t projectFlags);

// Runs the internal checks on the server while its findings appear in the
// open progress window with a log; deletes itself at the end of its run.
class CThreadCheckDataIntern final : public IRunnable {
 public:
  // The list of ids stays the caller's and must outlive the run.
  CThreadCheckDataIntern(std::int32_t bits, std::int32_t kind, const std::vector<int>* ids)
      : miBits(bits), miKind(kind), mpIds(ids) {}
  DWORD uRun() override;

 private:
  std::int32_t miBits;
  std::int32_t miKind;
  const std::vector<int>* mpIds;
};
