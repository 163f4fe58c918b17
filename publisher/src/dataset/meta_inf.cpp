// The META-INF lists of a publication package: one CSV file per kind of
// item (header line, one line per row, CR LF), the main TOC and the
// compatibility notes.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "brex/brex.h"
#include "database/pubdb_rows.h"
#include "dataset/data_set.h"
#include "dataset/meta_inf.h"
#include "fundel/convert.h"
#include "fundel/date_formats.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "helpers/output_helpers.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "module/mod.h"
#include "module/mod_csv.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/toc_entry_toc.h"
#include "toc/toc_file.h"
#include "win/utf8.h"

namespace pressel_meta_inf {
// One list file: opened on construction (Error 39018 when it cannot be),
// every write checked, closed by Close (Error 39018 when a write, a module's
// rows or the close failed) or by the destructor.
class CListFile {
 public:
  // The path passes through 8-bit text and back before it becomes UTF-8, so the name opened is the
  // one that survives this narrowing. The message shows msPath as it was built.
  CListFile(const std::wstring& folder, const wchar_t* name) : msPath(folder + L"/" + name) {
    mpFile = std::fopen(sUtf16ToUtf8(sToWString(sToString(msPath))).c_str(), "wb");
    if (mpFile == nullptr) rCGetMsgInst().Write(MSG_ERROR, fundel_msg::kFileCannotSaved, msPath);
  }
  CListFile(const std::wstring& folder, const pressel_csv::SCsvList& list) : CListFile(folder, list.pcFile) {}
  // Covers the ways out that skip Close, such as an early return or an exception. It closes the
  // file without a message, so a list that is complete must go through Close to have its errors
  // reported.
  ~CListFile() {
    if (mpFile != nullptr) std::fclose(mpFile);
  }
  // The object owns the stream; a copy would close it a second time.
  CListFile(const CListFile&) = delete;
  CListFile& operator=(const CListFile&) = delete;

  explicit operator bool() const { return mpFile != nullptr; }
  std::FILE* pFile() const { return mpFile; }
  // The results of the writes are not looked at here, because the stream remembers an error until
  // Close asks for it. On a list that did not open nothing happens.
  void Line(const std::string& text) {
    if (mpFile != nullptr) std::fwrite(text.data(), 1, text.size(), mpFile);
    if (mpFile != nullptr) std::fputs(pressel_csv::kLineEnd, mpFile);
  }
  // A module's rows of the list: false when their writing failed.
  void Rows(bool written) { moFailed = moFailed || !written; }
  void Close() {
    if (mpFile == nullptr) return;
    // The error flag must be read before fclose, after which the stream no longer exists.
    const bool failed = moFailed || std::ferror(mpFile) != 0;
    // Buffered text may reach the disk only now, so a full disk can show up here for the first
    // time; the result counts as a write error too.
    const bool closed = std::fclose(mpFile) == 0;
    // Keeps the destructor and a second Close from touching the closed stream.
    mpFile = nullptr;
    if (failed || !closed) rCGetMsgInst().Write(MSG_ERROR, fundel_msg::kFileCannotSaved, msPath);
  }

 private:
  std::wstring msPath;
  std::FILE* mpFile = nullptr;
  bool moFailed = false;
};

// A plain field: 8-bit text without quotes.
std::string sPlain(const std::wstring& text) { return sToString(text); }

const std::wstring kNoText;

// Appends the number in decimal digits.
template <class T>
void AppendDecimal(std::string& out, T number) {
  // 24 characters hold any 64-bit number, at most 20 digits or 19 and a sign. The text is not
  // zero-terminated, so its end comes from to_chars.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, end.ptr);
}

// One header-and-rows list whose rows the modules write with the operation
// (false when a write failed).
template <class FRows>
void WriteModuleList(const std::wstring& folder, const pressel_csv::SCsvList& list, const std::vector<CMod*>& modules,
                     FRows rows) {
  CListFile file(folder, list);
  // The constructor has already reported the failure, so the list is just left out and the caller
  // goes on with the next one.
  if (!file) return;
  file.Line(list.pcHeader);
  // Modules are numbered by their place in the vector, starting at 1: the first gets 1, the third
  // 3. A module whose rows fail keeps its number.
  for (std::size_t i = 0; i < modules.size(); ++i) file.Rows(rows(*modules[i], file.pFile(), static_cast<DWORD>(i + 1)));
  file.Close();
  CheckPubDllStop();
}
}  // namespace pressel_meta_inf

// Writes the TOC, the notes and then list after list into the same folder. Each list stands alone,
// so one that cannot be opened does not hold back the others; the exception in the order is the
// index of module codes, filled by the first list and read by the link list.
void CPubDataSet::WriteMetaInf(const std::wstring& folder, const CTOCFile& toc,
                               const std::map<std::wstring, CTocEntryTOC*>& tocMap) {
  using pressel_meta_inf::CListFile;
  toc.WriteIVZ_XML(folder);
  WriteMetaInfCompatNotes(folder);
  CMod::TFileIndexes dmcIndex;
  // Has to run before WriteCsvFile2DMLink, which would otherwise look up its targets in an empty
  // index.
  WriteCsvFileMod(folder, dmcIndex);
  WriteCsvFileCSN(folder, mvMods);
  WriteCsvFileICN(folder, mvMods);
  WriteCsvFileSuppl(folder);
  WriteCsvFileTable(folder, mvMods);
  WriteCsvFileApplic(folder, mvMods);
  WriteCsvFileDMReqPers(folder, mvMods);
  WriteCsvFileDMSuSuSpa(folder, mvMods);
  WriteCsvFile2DMLink(folder, mvMods, dmcIndex);
  CListFile list(folder, L"TocList.txt");
  if (!list) return;
  list.Line("PMC,Title,PrintCode,MaterialNo,TechRegCode,isSubToc");
  // The map is sorted by code, and so are the lines. An entry without an object gets no line.
  for (const auto& [code, entry] : tocMap) {
    if (entry == nullptr) continue;
    list.Line(pressel_meta_inf::sPlain(code) + "," + sCsvField(entry->rsGetTitle()) + "," +
              sCsvField(entry->rsGetTMmaterialNo()) + "," + sCsvField(entry->rsGetTMmaterialNo()) + "," +
              sCsvField(entry->rsGetTMtrCode()) + "," + (entry->pCGetParent() != nullptr ? "1" : "0"));
  }
  list.Close();
}

void pressel_meta_inf::CopyCompatNotes(const std::wstring& source, const std::wstring& folder) {
  // The notes are optional: without the source file nothing is written and nothing reported.
  if (!oFileExist(source)) return;
  const std::string bytes = sReadFile(source.c_str());
  // The blank in the search text matters: a root element "<Notes>" alone does not count, only a
  // "<Note" followed by attributes. A file without one is not worth delivering and is not copied.
  if (bytes.size() <= 5 || bytes.find("<Note ") == std::string::npos) return;
  const std::wstring target = folder + L"/CompatibilityNotes.xml";
  std::error_code error;
  std::filesystem::copy_file(sUtf16ToUtf8(source), sUtf16ToUtf8(target),
                             std::filesystem::copy_options::overwrite_existing, error);
  if (error)
    rCGetMsgInst().Write(MSG_ERROR, fundel_msg::kFileCannotCopied39106, L"CompatibilityNotes.xml", target, sMultiByteToWString(error.message()));
}

void CPubDataSet::WriteMetaInfCompatNotes(const std::wstring& folder) {
  pressel_meta_inf::CopyCompatNotes(sGetExePathW() + L"/../assets/CompatibilityNotes.xml", folder);
}

void CPubDataSet::WriteCsvFileMod(const std::wstring& folder, CMod::TFileIndexes& dmcIndex) {
  using pressel_meta_inf::AppendDecimal;
  pressel_meta_inf::CListFile file(folder, L"ModuleList.txt");
  if (!file) return;
  file.Line(
      "FileIndex,DMC,Filename,ModType,Title,DMEPRODUCER,DMECODE,MODELIC,SDC_SUPEQVC,CHAPNUM_ECSCS,SECTION_EIDC,"
      "SUBSECT,SUBJECT_CIDC,DISCODE,DISCODEV,INCODE,INCODEV,ITEMLOC,ISSNO,ISSDATE,Language,Country,SpecVers");
  // Counts the lines written, not the modules looked at. It is raised inside row, so after a call
  // it holds the number of the line just written.
  DWORD index = 0;
  // One line and one title buffer for all rows; the date text of the row
  // before, as modules mostly share their issue date.
  std::string line;
  std::wstring title;
  // Empty at the start, so the first row always differs and formats its date, even when that date
  // is 0.
  std::optional<DWORD> lastDate;
  std::string dateText;
  // Returns the code by reference to spare a copy. This holds because both sources outlive the
  // call, the file head and the constant kNoText; a local string would leave the caller with a
  // dangling reference.
  auto row = [&](const CFileHead& head, const std::wstring& tech, const std::wstring& info,
                 DWORD issDate) -> const std::wstring& {
    const std::wstring& dmc = head.oHasDMC() ? head.rsGetDMC() : pressel_meta_inf::kNoText;
    line.clear();
    AppendDecimal(line, ++index);
    line += ',';
    AppendNarrow(line, dmc);
    line += ',';
    AppendCsvField(line, head.rsGetFile());
    line += ',';
    AppendNarrow(line, head.rsGetModType());
    line += ',';
    title.assign(tech).append(L" - ").append(info);
    AppendCsvField(line, title);
    line += ',';
    if (head.oHasDMC())
      head.AppendDMCParts(line);
    else
      line += ",,,,,,,,,,,,";
    line += ',';
    AppendNarrow(line, head.rsGetIssNo());
    line += ',';
    // Formats only when the date changes: three modules in a row with one date cost one
    // conversion.
    if (lastDate != issDate) {
      dateText = sGetDateUTCA(static_cast<double>(issDate), 5);
      lastDate = issDate;
    }
    line += dateText;
    line += ',';
    AppendNarrow(line, head.rsGetLangLang());
    line += ',';
    AppendNarrow(line, head.rsGetLangCountry());
    line += ',';
    AppendDecimal(line, uGetSpecVersNum(head.rsGetSchemaVersion()));
    file.Line(line);
    return dmc;
  };
  for (CMod* module : mvMods) module->SetApplicIndex(muApplModelIndex);
  dmcIndex.reserve(dmcIndex.size() + mvMods.size());
  for (CMod* module : mvMods) {
    // A module without a file head gets no line and uses up no number.
    if (module->pGetFileHead() == nullptr) continue;
    const std::wstring& dmc =
        row(*module->pGetFileHead(), module->rsGetTechname(), module->rsGetInfoname(), module->uGetIssDate());
    // emplace keeps the first entry, so when two modules share a code, links lead to the line of
    // the earlier one.
    dmcIndex.emplace(dmc, index);
  }
  // These lines continue the numbering, so after three module lines the first gets 4. They are not
  // entered in dmcIndex, which therefore knows only modules.
  for (const std::unique_ptr<CBrex>& brex : mvBrexes)
    row(*brex->pGetFileHead(), brex->pCGetStatus()->rsGetTechname(), brex->pCGetStatus()->rsGetInfoname(),
        brex->uGetIssDate());
  file.Close();
  CheckPubDllStop();
}

void CPubDataSet::WriteCsvFileCSN(const std::wstring& folder, const std::vector<CMod*>& modules) {
  pressel_meta_inf::WriteModuleList(folder, pressel_csv::kPartsList, modules, [](CMod& module, std::FILE* file, DWORD index) {
    return module.WriteCsvCSN(file, index);
  });
}

// Passes the modules a map from lower-case to stored file name, so that an image can be found
// whatever its case. Without a run the map is empty, and the list is written all the same.
void CPubDataSet::WriteCsvFileICN(const std::wstring& folder, const std::vector<CMod*>& modules) const {
  // The graphics folder's files by lower-case name, as found.
  std::map<std::wstring, std::wstring> graphics;
  if (mpRun != nullptr) {
    std::vector<std::wstring> names;
    FileFind(mpRun->rsGetPathInGraphic() + L"/*.*", names, false);
    for (const std::wstring& name : names) {
      const std::wstring lower = sToLower(name);
      // Text files lying among the graphics are left out. The length is tested first, because
      // size() - 4 would wrap round for a shorter name. For "A.XML" the lower-case "a.xml" is
      // compared from position 1.
      if (lower.size() >= 4 && (lower.compare(lower.size() - 4, 4, L".xml") == 0 ||
                                lower.compare(lower.size() - 4, 4, L".sgm") == 0))
        continue;
      // Of two files that differ only in case, the one found last stays in the map.
      graphics[lower] = name;
    }
  }
  pressel_meta_inf::WriteModuleList(folder, pressel_csv::kImageList, modules,
                                    [&graphics](CMod& module, std::FILE* file, DWORD index) {
                                      return module.WriteCsvICN(file, index, graphics);
                                    });
}

void CPubDataSet::WriteCsvFileTable(const std::wstring& folder, const std::vector<CMod*>& modules) {
  pressel_meta_inf::WriteModuleList(folder, pressel_csv::kTableList, modules, [](CMod& module, std::FILE* file, DWORD index) {
    return module.WriteCsvTable(file, index);
  });
}

void CPubDataSet::WriteCsvFileApplic(const std::wstring& folder, const std::vector<CMod*>& modules) {
  using pressel_meta_inf::CListFile;
  // All three files must be open before a header is written, since a module writes to them
  // together. When a later one fails, the return closes those opened before, which stay behind
  // empty.
  CListFile groups(folder, pressel_csv::kApplGroupList);
  if (!groups) return;
  CListFile models(folder, pressel_csv::kApplModelList);
  if (!models) return;
  CListFile infos(folder, pressel_csv::kApplInfoList);
  if (!infos) return;
  groups.Line(pressel_csv::kApplGroupList.pcHeader);
  models.Line(pressel_csv::kApplModelList.pcHeader);
  infos.Line(pressel_csv::kApplInfoList.pcHeader);
  // Declared outside the loop, so every module is handed the same variable rather than a fresh 0.
  DWORD groupCounter = 0;
  // A module's failed rows leave the error on the stream that took them,
  // which Close reports for that list.
  for (std::size_t i = 0; i < modules.size(); ++i)
    modules[i]->WriteCsvApplic(models.pFile(), infos.pFile(), groups.pFile(), static_cast<DWORD>(i + 1), groupCounter);
  groups.Close();
  models.Close();
  infos.Close();
  CheckPubDllStop();
}

void CPubDataSet::WriteCsvFileDMReqPers(const std::wstring& folder, const std::vector<CMod*>& modules) {
  pressel_meta_inf::WriteModuleList(folder, pressel_csv::kDMReqPers, modules, [](CMod& module, std::FILE* file, DWORD index) {
    return module.WriteCsvDMReqPers(file, index);
  });
}

void CPubDataSet::WriteCsvFileDMSuSuSpa(const std::wstring& folder, const std::vector<CMod*>& modules) {
  using pressel_meta_inf::CListFile;
  CListFile supplies(folder, pressel_csv::kDMSuSuSpa);
  if (!supplies) return;
  // The two lists are filled in one pass over the modules, so without the second the first is
  // given up as well, left without a header.
  CListFile links(folder, pressel_csv::kFile2IPCLink);
  if (!links) return;
  supplies.Line(pressel_csv::kDMSuSuSpa.pcHeader);
  links.Line(pressel_csv::kFile2IPCLink.pcHeader);
  // One variable for the whole pass, starting at 1, while the module number beside it restarts
  // from the place in the vector.
  DWORD id = 1;
  // As for the applicability lists, Close reports the list that failed.
  for (std::size_t i = 0; i < modules.size(); ++i)
    modules[i]->WriteCsvDMSuSuSpa(supplies.pFile(), links.pFile(), static_cast<DWORD>(i + 1), id);
  supplies.Close();
  links.Close();
  CheckPubDllStop();
}

void CPubDataSet::WriteCsvFile2DMLink(const std::wstring& folder, const std::vector<CMod*>& modules,
                                      const CMod::TFileIndexes& fileIndexes) {
  // The lambda holds the index by reference, which is enough because WriteModuleList has called it
  // for every module before it returns.
  pressel_meta_inf::WriteModuleList(folder, pressel_csv::kFile2DMLink, modules,
                                    [&fileIndexes](CMod& module, std::FILE* file, DWORD index) {
                                      return module.WriteCsvFile2DMLink(file, index, fileIndexes);
                                    });
}

void CPubDataSet::WriteCsvFileSuspend(const std::wstring& folder) const {
  // The run decides which of the two names the list gets; without a run it is ResumeList.txt.
  // Header and rows are the same for both.
  const bool suspend = mpRun != nullptr && mpRun->oIsCreaSUSPEND_Part();
  pressel_meta_inf::CListFile file(folder, suspend ? L"SuspendList.txt" : L"ResumeList.txt");
  if (!file) return;
  file.Line("Filename,DMC");
  const CFileList* files = mpRun != nullptr ? mpRun->pCGetFileList() : nullptr;
  // Lists every input file of the run, not only those that became modules. Without a file list the
  // header stands alone, and a file without a code gets an empty second field.
  if (files != nullptr)
    for (const CFileHead* head : files->rvGetFiles())
      file.Line(sCsvField(head->rsGetFile()) + "," +
                pressel_meta_inf::sPlain(head->oHasDMC() ? head->rsGetDMC() : std::wstring()));
  file.Close();
  CheckPubDllStop();
}
