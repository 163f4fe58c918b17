// The module's rows of the package lists that need no procedural or
// applicability objects: module links, images and tables.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "dataset/data_set.h"
#include "fundel/strings.h"
#include "helpers/output_helpers.h"
#include "module/mod.h"
#include "module/mod_csv.h"
#include "module/mod_internal.h"
#include "pressel/run_query.h"
#include "tags/tag_figure.h"
#include "tags/tag_refs.h"
#include "tags/tag_table.h"
#include "win/utf8.h"

namespace pressel_mod_csv {
// The procedural-module context of a reference: the flag of the first
// enclosing required-conditions group (1), main procedure (2) or close-up (4).
DWORD uContextFlag(const CTagElement* element, const CFileHead* head) {
  // Entries 238 and 237 share flag 4, as either name marks the same context. The names are looked
  // up for the given head, so the same entry may match another element name in another module.
  static const std::pair<unsigned, DWORD> kNames[] = {{222, 1}, {44, 2}, {238, 4}, {237, 4}};
  // The search starts at the parent and stops at the nearest match: a reference in a 222 element
  // that itself lies in a 44 element gives 1, not 3.
  for (const CTagElement* up = element->pGetParentTagElement(); up != nullptr; up = up->pGetParentTagElement())
    for (const auto& [entry, flag] : kNames) {
      const std::wstring& name = CTag::rsGet(CTag::eName(entry), head);
      if (!name.empty() && up->rsGetName() == name) return flag;
    }
  return 0;
}

// A procedural module, or a container with a reference to one.
bool oIsProcedural(const CMod* module) {
  if (module == nullptr) return false;
  if (module->eGetTypeTag() == 57) return true;
  if (!module->oIsContainer()) return false;
  for (const CTagRexDM* ref : module->rvGetRexDMs())
    if (ref->mpTargetMod != nullptr && ref->mpTargetMod->eGetTypeTag() == 57) return true;
  return false;
}

}  // namespace pressel_mod_csv

namespace pressel_mod {
CCsvLine& CCsvLine::Text(const std::wstring& text) {
  Separate();
  AppendCsvField(msLines, text);
  return *this;
}

// Nothing is quoted or escaped here, so the text must hold no comma, quote or line break. Pure
// ASCII is appended directly; one zero or non-ASCII character sends the whole text through the
// UTF-8 conversion. The cast keeps the comparison right where wchar_t is signed.
CCsvLine& CCsvLine::Plain(const std::wstring& text) {
  Separate();
  for (const wchar_t c : text)
    if (c == L'\0' || static_cast<std::uint32_t>(c) >= 0x80) {
      msLines += sUtf16ToUtf8(text);
      return *this;
    }
  AppendNarrow(msLines, text);
  return *this;
}

CCsvLine& CCsvLine::Num(std::int64_t value) {
  Separate();
  // The longest value, -9223372036854775808, takes 20 characters. to_chars writes no terminating
  // zero, hence the append by range.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  msLines.append(digits, end);
  return *this;
}

CCsvLine& CCsvLine::Raw(const std::string& text) {
  Separate();
  msLines += text;
  return *this;
}

// Ends the row, but writes to the file only once the buffer has reached kFlushAt. Until then the
// result tells about earlier writes, not about this row, so a writer needs a last oFlush to know
// that its rows went out.
bool CCsvLine::oEnd() {
  msLines += pressel_csv::kLineEnd;
  moField = false;
  return msLines.size() >= kFlushAt ? oFlush() : moOk;
}

bool CCsvLine::oFlush() {
  if (msLines.empty()) return moOk;
  // moOk is part of the new value, so one failed write keeps every later result false, while later
  // rows are still attempted. Callers can therefore overwrite their own ok with each oEnd.
  moOk = std::fwrite(msLines.data(), 1, msLines.size(), mpFile) == msLines.size() && std::ferror(mpFile) == 0 && moOk;
  msLines.clear();
  return moOk;
}

// Joins fields that are already in their final form: quoting is up to the caller. An empty list
// writes a bare line end.
bool oWriteCsvLine(std::FILE* file, const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i != 0) line += ',';
    line += fields[i];
  }
  line += pressel_csv::kLineEnd;
  return std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::ferror(file) == 0;
}
}  // namespace pressel_mod

namespace pressel_mod_csv {
// The name as the output writes it: converted CGM and TIFF files under
// their folders with the new extension.
std::wstring sOutputName(const std::wstring& file, const std::wstring& extension) {
  // Cuts the old extension's letters but keeps the dot: "a.cgm" becomes "SVG/a.svg" and "a.tiff",
  // with a cut of 4, becomes "PNG/a.png". The extension must come in lower case, and a name
  // shorter than the cut is returned unchanged.
  const auto renamed = [&file](const wchar_t* folder, std::size_t cut, const wchar_t* newExtension) {
    std::wstring name;
    name.reserve(file.size() + 4);
    return name.append(folder).append(file, 0, file.size() - cut).append(newExtension);
  };
  if (extension == L"cgm" && file.size() >= 3) return renamed(L"SVG/", 3, L"svg");
  const std::size_t cut = extension == L"tif" ? 3 : extension == L"tiff" ? 4 : 0;
  if (cut != 0 && file.size() >= cut) return renamed(L"PNG/", cut, L"png");
  return file;
}
}  // namespace pressel_mod_csv

// Writes one row per distinct pair of code and target, however many references share it. The map
// sorts the rows by key, so they do not follow document order.
bool CMod::WriteCsvFile2DMLink(std::FILE* file, DWORD fileIndex,
                               const TFileIndexes& fileIndexes) const {
  using namespace pressel_mod_csv;
  if (oIsWrngdata()) return true;
  std::map<std::wstring, std::vector<const CTagRexDM*>> groups;
  for (const CTagRexDM* ref : mvpCRexDMs) {
    const std::wstring code = ref->mpDmc ? ref->mpDmc->rsGetDMC() : std::wstring();
    if (code.empty() || (ref->mpTargetMod != nullptr && ref->mpTargetMod->oIsWrngdata())) continue;
    // The separator keeps a code with a target apart from the bare code: code A gives the key "A",
    // and with target t1 it gives "A|VX|t1".
    groups[ref->msTarget.empty() ? code : code + L"|VX|" + ref->msTarget].push_back(ref);
  }
  bool ok = true;
  pressel_mod::CCsvLine line(file);
  for (const auto& [key, refs] : groups) {
    const CTagRexDM& first = *refs.front();
    // mpDmc is not null here, since references without a code never entered a group.
    const std::wstring& code = first.mpDmc->rsGetDMC();
    DWORD context = 0;
    if (eGetTypeTag() == 57 && oIsProcedural(first.mpTargetMod))
      for (const CTagRexDM* ref : refs) context |= uContextFlag(ref, mpCFileHead);
    line.Num(fileIndex);
    const auto target = fileIndexes.find(code);
    // A code with no file index still gets its row, with RefFileIndex left empty.
    if (target != fileIndexes.end()) line.Num(target->second); else line.Empty();
    line.Text(code).Empty().Empty().Text(first.msTarget);
    if (context != 0) line.Num(context); else line.Empty();
    if (first.miLinkState != 0) line.Raw("\"" + first.sGetLinkStateText() + "\""); else line.Empty();
    ok = line.oEnd();
  }
  return line.oFlush() && ok;
}

bool CMod::WriteCsvICN(std::FILE* file, DWORD fileIndex, const std::map<std::wstring, std::wstring>& graphicFiles) const {
  using namespace pressel_mod_csv;
  const CPubDataSet* dataSet = mpRun != nullptr ? mpRun->pCGetDataSet() : nullptr;
  bool ok = true;
  pressel_mod::CCsvLine line(file);
  // Reused from graphic to graphic.
  std::wstring name, extension, lowerName;
  for (const CTagFigure* figure : mvpCFigures) {
    // The Num column counts the graphics within one figure, so it starts again at 1 for each
    // figure.
    DWORD position = 0;
    for (const auto& graphic : figure->rvGetFigGraphs()) {
      const std::wstring& icn = graphic->rsGetICN();
      // The strings outlive the iteration, so without clearing them a graphic with no entity would
      // repeat the previous graphic's file name and extension.
      name.clear();
      extension.clear();
      const auto entity = mmapEntities.find(icn);
      if (entity != mmapEntities.end()) {
        // The data set's file name comes first; the entity's own name serves when there is no data
        // set or it finds none.
        if (dataSet != nullptr) name = dataSet->rsFindICNFile(icn);
        if (name.empty()) name = entity->second->rsGetFile();
        extension = entity->second->rsGetExtension();
        ToLower(extension);
        lowerName = name;
        ToLower(lowerName);
        // The lookup uses the lower-case name, so graphicFiles must have lower-case keys; its
        // value supplies the spelling to write. With "fig1.cgm" mapped to "Fig1.CGM", the row
        // names "SVG/Fig1.svg".
        const auto stored = graphicFiles.find(lowerName);
        name = sOutputName(stored != graphicFiles.end() ? stored->second : name, extension);
      }
      ok = line.Num(fileIndex)
               .Text(icn)
               .Text(name)
               .Text(extension)
               .Text(figure->rsGetId())
               .Text(figure->rsGetTitle())
               .Plain(figure->rsGetVXId())
               .Num(++position)
               .oEnd();
    }
  }
  return line.oFlush() && ok;
}

bool CMod::WriteCsvTable(std::FILE* file, DWORD fileIndex) const {
  using namespace pressel_mod_csv;
  bool ok = true;
  pressel_mod::CCsvLine line(file);
  for (const CTagTable* table : mvpCTables) {
    // Tables without a contents entry get no row.
    if (!table->moTocEntry) continue;
    ok = line.Num(fileIndex)
             .Text(table->mpTitle ? table->mpTitle->rsGetText() : std::wstring())
             .Plain(table->rsGetVXId())
             .oEnd();
  }
  return line.oFlush() && ok;
}
