// The FrameMaker book of an own-format TOC: entity declarations of the
// module files and graphics, then the instructions of the plug-in for the
// title page, front matter, lists, chapters, nested chapters and appendices.
#include <cstdio>
#include <map>

#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "fundel/special_chars.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "pressel/toc_entry_toc.h"
#include "toc/toc_context.h"
#include "win/utf8.h"

namespace pressel_book {
// Page value of the first list and of the first chapter; lists and chapters are counted
// separately, so a book with both uses it twice.
const wchar_t kOpeningCode[] = L"T0\"\":N:N";
const wchar_t kFollowCode[] = L"S:C:N";
// Page value of the second and later lists as well as of the chapters below the top level.
const wchar_t kNestedCode[] = L"S:S:C";

std::wstring sSgml(const std::wstring& text) {
  std::wstring copy = text;
  ReplaceCharForSGML(copy);
  return copy;
}

// The file name without folder and extension.
std::wstring sStem(const std::wstring& file) {
  std::wstring name = file;
  // The folder goes first, so that a dot in a folder name is never taken for the extension. Only
  // the last dot of the name counts: "rel.2/mod.a.xml" gives "mod.a", and "rel.2/mod" stays "mod".
  const std::size_t slash = name.find_last_of(L"/\\");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  const std::size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  return name;
}

// The writer state of one book.
class CBookWriter {
 public:
  // The list is kept by reference and the settings by pointer, so both must outlive the writer.
  // Without settings the appendices count as numbered.
  CBookWriter(const std::vector<CTocEntry*>& list, const CIniTOC* settings)
      : mList(list), mpSettings(settings), moNumbered(settings == nullptr || settings->oIsTocFMNumAppendixA1A2A3()) {
    // Numbers start at 1 and go to module entries with a level alone; chapters and lists use none
    // up. For chapter, module, list, module the modules become bkc1 and bkc2. Declarations and
    // references both read this map, which keeps them in step.
    DWORD n = 0;
    for (const CTocEntry* entry : list)
      if (entry->uGetLevel() != CTocEntry::guNoLevel && entry->eGetType() == CTocEntry::TE_DM) mEntity[entry] = ++n;
  }

  // The module entity declarations, in list order.
  std::wstring sModuleEntities() const {
    std::wstring out;
    for (const CTocEntry* entry : mList) {
      auto it = mEntity.find(entry);
      if (it == mEntity.end()) continue;
      // The declared file is the module's stem with a new extension: "in/mod1.xml" as the first
      // module is declared as bkc1 with the system name "mod1.fxml".
      out += L"<!ENTITY bkc" + std::to_wstring(it->second) + L" SYSTEM \"" +
             sStem(static_cast<const CTocEntryDM*>(entry)->rsGetFile()) + L".fxml\">\n";
    }
    return out;
  }

  // Walks the list once with the shared cursor mPos. Entries of level 0 are written here one by
  // one; at a deeper level WriteNested takes over the whole run and moves the cursor itself, so
  // there is no step forward after that call.
  void WriteEntries() {
    mPos = 0;
    while (mPos < mList.size()) {
      const CTocEntry* entry = mList[mPos];
      if (entry->uGetLevel() == CTocEntry::guNoLevel) {
        ++mPos;
        continue;
      }
      if (entry->uGetLevel() != 0) {
        WriteNested(entry->uGetLevel());
        continue;
      }
      WriteTopEntry(*entry);
      ++mPos;
    }
    // A section is otherwise ended only when the next one begins, so the last one has to be ended
    // here.
    CloseSection();
  }

  // Public because WriteFMBook puts the opening instructions in before WriteEntries and the
  // closing tag after it; WriteEntries only appends.
  std::wstring msBody;

 private:
  // Returns a reference into the settings, or to a static empty string without settings, which
  // makes sTemplate fall back to its default. Indexes 2 to 6 follow the order of the list kinds in
  // WriteTopEntry.
  const std::wstring& rsTemplate(int index) const {
    static const std::wstring none;
    if (mpSettings == nullptr) return none;
    switch (index) {
      case 0: return mpSettings->rsGetTocFMTmpltTitle();
      case 1: return mpSettings->rsGetTocFMTmpltFront();
      case 2: return mpSettings->rsGetTocFMTmpltIVZ();
      case 3: return mpSettings->rsGetTocFMTmpltAVZ();
      case 4: return mpSettings->rsGetTocFMTmpltTVZ();
      case 5: return mpSettings->rsGetTocFMTmpltVVZ();
      default: return mpSettings->rsGetTocFMTmpltIDX();
    }
  }
  // The template of the setting, else the default name with its warning.
  std::wstring sTemplate(int index, const wchar_t* fallback, DWORD warning) const {
    // A configured name is escaped for SGML; the default is returned as it stands, and the warning
    // is written at each use of it.
    const std::wstring& name = rsTemplate(index);
    if (!name.empty()) return sSgml(name);
    rCGetMsgInst().Write(MSG_WARN, MsgId{warning});
    return fallback;
  }
  // Both callers pass module entries with a level, which the constructor has numbered, so the 0 is
  // only a fallback for an entry outside the map.
  std::wstring sReference(const CTocEntry& entry) const {
    auto it = mEntity.find(&entry);
    return L"&bkc" + std::to_wstring(it != mEntity.end() ? it->second : 0) + L";";
  }

  void WriteTopEntry(const CTocEntry& entry) {
    // Set by an entry of whatever type, so a leading chapter or list also uses up the place of the
    // title page. Nested entries do not count.
    const bool first = !moSeenEntry;
    moSeenEntry = true;
    switch (entry.eGetType()) {
      case CTocEntry::TE_DM: {
        const auto& module = static_cast<const CTocEntryDM&>(entry);
        // The title page encloses its single module reference and is ended at once. It leaves the
        // front matter closed, so the next top-level module can open it.
        if (first && module.oIsFlagTitle()) {
          if (module.rsGetFile().empty()) {
            rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kTOCStructureErrorFileTitle);
            return;
          }
          msBody += L"<?Fm QuillonTitel: Page=T0\"\":T0\"\":RL File=" + sTemplate(0, L"Titel.fm", 36401) + L"?>" +
                    sReference(entry) + L"\n<?Fm /QuillonTitel?>";
          ++muRefs;
          return;
        }
        if (first) rCGetMsgInst().Write(MSG_WARN, pressel_msg::kTOCStructureErrorTOCDoes);
        // A title flag on a later module is reported, but the module is still written like an
        // ordinary one.
        if (!first && module.oIsFlagTitle()) rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kTOCStructureErrorTitlePage);
        if (module.rsGetFile().empty()) {
          rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kTOCStructureErrorThereTOC);
          return;
        }
        ++muRefs;
        if (muChapters == 0 && muLists == 0) {
          msBody += L"<?Fm QuillonFront: Page=S:S:RL File=" + sTemplate(1, L"Front.fm", 36402) + L"?>";
          moFrontOpen = true;
        }
        // The reference is written even where the front matter is closed, as after a list or
        // chapter; the module then only earns a warning.
        msBody += sReference(entry);
        if (!moFrontOpen) rCGetMsgInst().Write(MSG_WARN, pressel_msg::kTOCStructureErrorFirstTOC);
        return;
      }
      case CTocEntry::TE_CHAP: {
        const auto& chapter = static_cast<const CTocEntryChap&>(entry);
        // Must run before the flags below are set, or it would end the section that is just being
        // opened.
        CloseSection();
        const std::wstring name = sSgml(chapter.rsGetTitle());
        if (chapter.oIsFlagAppendix()) {
          // Counted before sAppendixCode is called, which recognizes the first appendix by a count
          // of 1.
          ++muAppendices;
          moAppendixOpen = true;
          msBody += L"\n<?Fm QuillonAnhang: Page=" + sAppendixCode() + L" Name=" + name + L"?>";
        } else {
          ++muChapters;
          moChapterOpen = true;
          const std::wstring code = muChapters == 1 ? std::wstring(kOpeningCode)
                                    : moAppendixOpen ? sAppendixCode()
                                                     : std::wstring(kFollowCode);
          msBody += L"\n<?Fm QuillonKap: Page=" + code + L" Name=" + name + L"?>";
        }
        return;
      }
      case CTocEntry::TE_VZ: {
        const auto& list = static_cast<const CTocEntryVZ&>(entry);
        CloseSection();
        // The kind is an index with three uses: the name in kinds, the template at 2 + kind and
        // the warning at 36403 + kind. A TVZ list has kind 2, so it takes template 4 and warning
        // 36405, with "TVZ.fm" as the default file.
        int kind = -1;
        if (list.oIsFlagIVZ())
          kind = 0;
        else if (list.oIsFlagAVZ())
          kind = 1;
        else if (list.oIsFlagTVZ())
          kind = 2;
        else if (list.oIsFlagVVZ())
          kind = 3;
        else if (list.oIsFlagIDX())
          kind = 4;
        // A list without one of the five flags writes nothing itself, though the section before it
        // has already been ended.
        if (kind < 0) return;
        static const wchar_t* const kinds[] = {L"IVZ", L"AVZ", L"TVZ", L"VVZ", L"IDX"};
        const std::wstring text = kinds[kind];
        const std::wstring file = sTemplate(2 + kind, (text + L".fm").c_str(), 36403 + static_cast<DWORD>(kind));
        // muLists is raised only afterwards, so 0 still means the first list here. A list is a
        // single instruction without an end, hence it sets no open flag.
        msBody += L"\n<?Fm Quillon" + text + L": Page=" + (muLists != 0 ? kNestedCode : kOpeningCode) +
                  L" File=" + file + L"?>";
        ++muLists;
        return;
      }
      default:
        return;
    }
  }

  // Not a plain getter: without numbering, a call after the first appendix moves mcLetter on, so
  // call it once per code written. Three such appendices get the letters A, B and C. With
  // numbering, only the first one names a letter and the others continue with kFollowCode.
  std::wstring sAppendixCode() {
    if (muAppendices == 1) return moNumbered ? L"T1\"A\":N:N" : L"T1\"A\":T0\"\":N";
    if (moNumbered) return kFollowCode;
    ++mcLetter;
    return std::wstring(L"T1\"") + mcLetter + L"\":T0\"\":N";
  }

  // Does nothing when no section is open, so callers need not check. Nested chapters have no flag
  // here; WriteNested ends its own.
  void CloseSection() {
    if (moFrontOpen) {
      moFrontOpen = false;
      msBody += L"\n<?Fm /QuillonFront?>";
    } else if (moChapterOpen) {
      moChapterOpen = false;
      msBody += L"\n<?Fm /QuillonKap?>";
    } else if (moAppendixOpen) {
      moAppendixOpen = false;
      msBody += L"\n<?Fm /QuillonAnhang?>";
    }
  }

  // The level shows twice, as tabs for the indent and as repeated U in the name: level 2 gives two
  // tabs and the name QuillonUUKap.
  static std::wstring sNested(DWORD level, const std::wstring& start, const std::wstring& end) {
    return L"\n" + std::wstring(level, L'\t') + start + std::wstring(level, L'U') + end;
  }

  // The run of entries from the current position that starts at the level.
  void WriteNested(DWORD level) {
    bool open = false;
    // Harmless when no chapter is open, so it can be called before a new chapter, after a deeper
    // run and at the end.
    auto close = [&] {
      if (!open) return;
      msBody += sNested(level, L"<?Fm /Quillon", L"Kap?>");
      open = false;
    };
    while (true) {
      const CTocEntry* entry = mList[mPos];
      if (entry->uGetLevel() == CTocEntry::guNoLevel) {
        // Leaves the loop rather than the method, so that a chapter still open is ended even if
        // the list finishes with entries without a level.
        if (++mPos == mList.size()) break;
        continue;
      }
      if (entry->uGetLevel() > level) {
        WriteNested(entry->uGetLevel());
        // The deeper run belongs inside this level's chapter, so the end is written after the run
        // and not before it.
        close();
        // The deeper call may have used up the list, so the end has to be tested before mPos is
        // used as an index again.
        if (mPos == mList.size() || mList[mPos]->uGetLevel() < level) return;
        entry = mList[mPos];
      } else if (entry->uGetLevel() < level) {
        break;
      }
      switch (entry->eGetType()) {
        case CTocEntry::TE_DM:
          // A module without a file is reported and left out; the run goes on with the next entry.
          if (static_cast<const CTocEntryDM*>(entry)->rsGetFile().empty()) {
            rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kTOCStructureErrorThereTOC);
          } else {
            ++muRefs;
            msBody += sReference(*entry);
          }
          break;
        case CTocEntry::TE_CHAP:
          close();
          msBody += sNested(level, L"<?Fm Quillon", L"Kap: Page=" + std::wstring(kNestedCode) + L" Name=" +
                                                         sSgml(entry->rsGetTitle()) + L"?>");
          open = true;
          break;
        default:
          rCGetMsgInst().Write(MSG_CRITICAL, pressel_msg::kTOCStructureErrorLowerTOC);
          return;
      }
      if (++mPos == mList.size()) break;
    }
    close();
  }

  const std::vector<CTocEntry*>& mList;
  const CIniTOC* mpSettings;
  bool moNumbered;
  std::map<const CTocEntry*, DWORD> mEntity;
  std::size_t mPos = 0;
  bool moSeenEntry = false;
  DWORD muRefs = 0;
  DWORD muChapters = 0;
  DWORD muAppendices = 0;
  DWORD muLists = 0;
  bool moFrontOpen = false;
  bool moChapterOpen = false;
  bool moAppendixOpen = false;
  wchar_t mcLetter = L'A';
};

// The text with every line break written as CR LF, as 8-bit text.
std::string sFileBytes(const std::wstring& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  // Expects bare line feeds: each gets a carriage return put before it, whatever precedes it. "a",
  // line feed, "b" becomes four bytes.
  for (char c : sToString(text)) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
}  // namespace pressel_book

// Takes the output path of the settings, completed with the base path; without a run or settings,
// or when the result is empty, the book goes to the current folder.
void CTocEntryZERAN::WriteFMBook() const {
  CPubMainBase* run = pCGetRun();
  std::wstring folder;
  if (run != nullptr && run->pCGetPubSets() != nullptr)
    folder = run->rsAddBasePath(run->pCGetPubSets()->rCGetIniOutput().rsGetOutPath(), ePubPathOut);
  WriteFMBook(folder.empty() ? sGetCurrentDirW() : folder);
}

void CTocEntryZERAN::WriteFMBook(const std::wstring& folder) const {
  using pressel_book::sSgml;
  CPubMainBase* run = pCGetRun();
  const CIniTOC* settings =
      run != nullptr && run->pCGetPubSets() != nullptr ? &run->pCGetPubSets()->rCGetIniTOC() : nullptr;
  pressel_book::CBookWriter writer(mvTOC, settings);
  std::wstring head =
      L"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<!-- generated by Veltrona Presseler -->\n"
      L"<!DOCTYPE bookVX30 PUBLIC \"-//VXTERVA//DTD BuchQuillon30//EN\" \"\" [\n<?Fm Validation Off?>\n";
  // The declarations have to stand inside the DOCTYPE brackets opened above, ahead of the body
  // that refers to them.
  head += writer.sModuleEntities();
  // Keyed by entity name and shared by all modules, so a graphic used in several modules is
  // declared once, and the declarations come out sorted by name.
  std::map<std::wstring, SNameValue> entities;
  if (const CPubDataSet* dataSet = pCDataSetOf(run))
    for (const CMod* module : dataSet->rvGetMods()) module->FillAllEntities(entities);
  // An entity lacking its system name or its notation cannot form a complete declaration and is
  // left out.
  for (const auto& [name, entity] : entities)
    if (!entity.sName.empty() && !entity.sValue.empty())
      head += L"<!ENTITY " + name + L" SYSTEM \"" + entity.sName + L"\" NDATA " + entity.sValue + L">\n";
  head += L"]>\n";
  // Assigns rather than appends, so it must come before WriteEntries.
  writer.msBody = L"<?Fm Book?><bookVX30>\n<?Fm Presseler-Ident?>\n<?Fm Quillon-Language=" + sSgml(sGetTxtLanguage()) +
                  L"?>\n<?Fm Quillon-DTD=S1000D?>\n<?Fm Quillon-TOCName=" + sSgml(msCode) + L"?>\n";
  for (const auto& [name, value] : mvTocVars)
    writer.msBody += L"<?Fm Quillon-Variable: '" + sSgml(name) + L"'='" + sSgml(value) + L"'?>\n";
  writer.WriteEntries();
  writer.msBody += L"\n</bookVX30>\n";

  const std::wstring path = folder + L"/Publisher_TOC.book";
  const std::string bytes = pressel_book::sFileBytes(head + writer.msBody);
  // Binary mode keeps the line ends made by sFileBytes; text mode on Windows would add a second
  // carriage return. The path passes through 8-bit text first, and the messages show that same
  // form.
  std::FILE* file = std::fopen(sUtf16ToUtf8(sToWString(sToString(path))).c_str(), "wb");
  if (file == nullptr) {
    rCGetMsgInst().Write(MSG_CRITICAL, fundel_msg::kFileCannotSaved, sToWString(sToString(path)));
    return;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose stands first in the condition so that the file is closed after a short write too.
  // Buffered data may fail only on closing, so its result counts as well.
  if (std::fclose(file) != 0 || !written) rCGetMsgInst().Write(MSG_CRITICAL, fundel_msg::kFileCannotSaved, sToWString(sToString(path)));
}
