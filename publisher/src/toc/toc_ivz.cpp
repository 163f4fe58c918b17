// The lines of the print index that a TOC gives: its chapters, module
// references, sub-TOCs and external references, the alternatives of its
// containers and, for the main TOC, appendix A with the modules no entry
// names; placeholder pages for what the publication lacks.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/special_chars.h"
#include "helpers/dm_key.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "module/wiring_mod.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/toc_entry_toc.h"
#include "tags/tag_refs.h"
#include "toc/placeholder_pages.h"
#include "toc/toc_context.h"
#include "toc/toc_file.h"
#include "toc/toc_ivz.h"
#include "win/utf8.h"

namespace pressel_toc {
std::vector<CTagRexDM*> vModRexDMs(const CMod& module) {
  const autovector<CTagRexDM*>& references = module.rvGetRexDMs();
  return std::vector<CTagRexDM*>(references.begin(), references.end());
}

std::wstring sRexDMCode(const CTagRexDM& reference) {
  return reference.mpDmc ? reference.mpDmc->rsGetDMC() : std::wstring();
}

SIvzContext SGetIvzContext(bool write, const std::wstring& folder, const CTocEntryTOC& toc) {
  SIvzContext context;
  context.oWrite = write;
  context.sFolder = folder;
  CPubMainBase* run = toc.pCGetRun();
  context.eLang = eTocFileLanguage(run);
  context.eTocLang = CTOCFile::eLanguageUsed(pCRunToc(run));
  context.sLangCode = context.eLang == eLangEnglish ? L"en" : L"de";
  context.oCreateElectric = oRunCreateElectric(run);
  context.oRefPursuit = oRunRefPursuit(run);
  const CTocEntry* root = &toc;
  while (root->pCGetRoot() != nullptr) root = root->pCGetRoot();
  context.pRoot = dynamic_cast<const CTocEntryTOC*>(root);
  if (context.pRoot == nullptr) context.pRoot = &toc;
  return context;
}

std::string sPlaceholderName(const std::wstring& key) {
  std::string name = sToString(key);
  std::replace(name.begin(), name.end(), '/', '_');
  std::replace(name.begin(), name.end(), '\\', '_');
  return "VXDummy_" + name + ".xml";
}

void WritePlaceholder(const SIvzContext& context, const std::string& name, const std::wstring& key, DWORD messageId,
                      const std::wstring& title, const std::wstring& parameter) {
  const std::string path = sToString(context.sFolder) + "/" + name;
  if (context.sPageFrame.empty())
    context.sPageFrame = sGetIvzPageFrame(*context.pRoot, context.eLang, context.sLangCode, true, context.eTocLang);
  std::string text = context.sPageFrame;
  const std::string rule(65, '=');
  text += "<p style='font-size:14pt;margin-top:120pt'>" + rule + "</p>\r\n";
  text += "<p style='font-size:14pt'><i>" +
          sToString(sGetErrorTextW(context.eLang, MsgId{messageId}, sReplaceCharForXML(parameter, true, false))) +
          "</i></p>\r\n";
  text += "<p style='font-size:14pt'><i>" + sToString(sReplaceCharForXML(key, true, false)) + "</i></p>\r\n";
  if (!title.empty())
    text += "<p style='font-size:14pt'><i>" + sToString(sReplaceCharForXML(title, true, true)) + "</i></p>\r\n";
  text += "<p style='font-size:14pt'>" + rule + "</p>\r\n</body>\r\n</html>\r\n";
  if (CPlaceholderPages* pages = CPublishedPlaceholderPages::pGet()) return pages->Add(sToWString(path), std::move(text));
  if (!oWritePageFile(sToWString(path), text)) rCGetMsgInst().Write(MSG_ERROR, fundel_msg::kFileCannotSaved, sToWString(path));
}

namespace ivz_lines {
// out becomes the prefix followed by the number in decimal digits.
void AssignNumbered(std::wstring& out, const std::wstring& prefix, DWORD number) {
  wchar_t digits[16];
  wchar_t* first = digits + 16;
  do {
    *--first = static_cast<wchar_t>(L'0' + number % 10);
    number /= 10;
  } while (number != 0);
  out.assign(prefix);
  out.append(first, digits + 16);
}

// The subject of the line of a module left out: its code and its title.
std::wstring sCodeAndTitle(const std::wstring& dmc, const std::wstring& title) {
  return title.empty() ? dmc : dmc + L" " + title;
}

// The line of a module or alternative that the publication lacks, with the
// title the reference gives it where there is one.
void MarkMissing(const SIvzContext& context, SVZEntry& line, const std::wstring& dmc, std::vector<std::string>& files,
                 const std::wstring& title = std::wstring()) {
  line.SetNotInPub(context.eLang, sCodeAndTitle(dmc, title));
  if (!context.oWrite) return;
  line.msFile = sPlaceholderName(dmc);
  WritePlaceholder(context, line.msFile, dmc, pressel_msg::kDataModuleNotPublication36327, title);
  files.push_back(line.msFile);
}

// The line of a module whose file cannot be read, and the page in its place:
// its code, its title as the reference gives it and the text saying so.
void MarkUnreadable(const SIvzContext& context, SVZEntry& line, const CTocEntryDM& reference,
                    std::vector<std::string>& files) {
  const std::wstring& dmc = reference.rsGetDMC();
  const std::wstring title = reference.sGetCitedTitle();
  line.SetUnreadable(context.eLang, sCodeAndTitle(dmc, title));
  if (!context.oWrite) return;
  line.msFile = sPlaceholderName(dmc);
  WritePlaceholder(context, line.msFile, dmc, pressel_msg::kDataModuleCannotRead36326, title);
  files.push_back(line.msFile);
}

// The line of a module of the input that the edition leaves out, and the
// page in its place: its code, its title as the reference gives it and the
// message that says why (a type without writer 36886 with the type's name,
// a deleted module 36887).
void MarkLeftOut(const SIvzContext& context, SVZEntry& line, const CTocEntryDM& reference, DWORD messageId,
                 const std::wstring& parameter, std::vector<std::string>& files) {
  const std::wstring& dmc = reference.rsGetDMC();
  const std::wstring title = reference.sGetCitedTitle();
  line.SetLeftOut(context.eLang, sCodeAndTitle(dmc, title), messageId, parameter);
  if (!context.oWrite) return;
  line.msFile = sPlaceholderName(dmc);
  WritePlaceholder(context, line.msFile, dmc, messageId, title, parameter);
  files.push_back(line.msFile);
}

// Whether the module's issue is the one that deletes it: it is not printed.
bool oIsDeleted(const CMod& module) {
  return module.pGetFileHead() != nullptr && module.pGetFileHead()->eGetIssType() == eIssDeleted;
}

// The type of the module of the input that the reference cites when the
// print edition has no writer for it; empty otherwise.
std::wstring sNotPrintedType(const CTocEntryDM& reference) {
  const CPubDataSet* set = pCDataSetOf(reference.pCGetRun());
  std::wstring type;
  if (set == nullptr || !set->oFindNotPrinted(reference.rsGetDMC(), &type)) return std::wstring();
  return type.empty() ? std::wstring(L"-") : type;
}

std::string sModFile(const CMod& module) {
  return module.pGetFileHead() != nullptr ? sToString(module.pGetFileHead()->rsGetFile()) : std::string();
}

// A line of a module of the publication: link, TOC number, wiring or page source.
void SetModuleLine(const SIvzContext& context, SVZEntry& line, CMod& module, std::wstring_view text,
                   std::vector<std::string>& files) {
  line.mpCMod = &module;
  module.SetTocNum(line.msNumber);
  line.msFile = sModFile(module);
  if (context.oCreateElectric && oIsWiringMod(&module)) {
    line.SetWiring(context.eLang, std::wstring(text));
  } else {
    line.msText.assign(text);
    files.push_back(line.msFile);
  }
}

// The module's own title: "technical name - information name".
void AssignModTitle(std::wstring& out, const CMod& module) {
  out.assign(module.rsGetTechname()).append(L" - ").append(module.rsGetInfoname());
}

void ExpandIfContainer(const SIvzContext& context, CMod& module, CIvzLines& entries,
                       std::vector<std::string>& files, DWORD level, const std::wstring& number) {
  if (module.oIsContainer()) ExpandContainer(context, vModRexDMs(module), entries, files, level, number);
}
}  // namespace ivz_lines

void ExpandContainer(const SIvzContext& context, const std::vector<CTagRexDM*>& references, CIvzLines& entries,
                     std::vector<std::string>& files, DWORD level, const std::wstring& number) {
  SVZEntry line;
  for (const CTagRexDM* reference : references) {
    line.Clear();
    line.muLevel = level;
    line.msNumber = number;
    line.moBullet = true;
    const std::wstring dmc = sRexDMCode(*reference);
    CMod* target = reference->miLinkState == 2 ? nullptr : reference->mpTargetMod;
    if (target == nullptr) {
      ivz_lines::MarkMissing(context, line, dmc, files);
    } else {
      line.mpCMod = target;
      target->SetTocNum(number);
      line.msFile = ivz_lines::sModFile(*target);
      if (context.oCreateElectric && target->oIsWrngdata()) {
        line.SetWiring(context.eLang, dmc);
      } else {
        line.msText = dmc;
        files.push_back(line.msFile);
      }
    }
    entries.Append(line);
  }
}
}  // namespace pressel_toc

void CTocEntryTOC::BuildIVZ_PDF(bool write, const std::wstring& folder, CIvzLines& entries,
                                std::vector<std::string>& files, DWORD* mainCount, DWORD levelBase) const {
  using namespace pressel_toc;
  using namespace pressel_toc::ivz_lines;
  const SIvzContext context = SGetIvzContext(write, folder, *this);
  const bool list = eGetType() == TE_LIST;
  DWORD running = 1;
  // One line object for all lines: its texts keep their room.
  SVZEntry line;
  std::wstring title;
  for (CTocEntry* entry : mvTOC) {
    if (entry->uGetLevel() == guNoLevel) continue;
    const DWORD level = levelBase + entry->uGetLevel();
    line.Clear();
    line.muLevel = level;
    switch (entry->eGetType()) {
      case TE_CHAP: {
        const auto* chapter = static_cast<const CTocEntryChap*>(entry);
        AssignNumbered(line.msNumber, chapter->rsGetPreNum(), chapter->uGetChapNum());
        line.moChapter = true;
        entries.Append(line, chapter->rsGetTitle());
        break;
      }
      case TE_DM: {
        auto* reference = static_cast<CTocEntryDM*>(entry);
        if (list) {
          reference->SetChapNum(running++);
          AssignNumbered(line.msNumber, std::wstring(), reference->uGetChapNum());
        } else {
          AssignNumbered(line.msNumber, reference->rsGetPreNum(), reference->uGetChapNum());
        }
        CMod* module = reference->pCGetMod();
        if (module == nullptr) {
          if (reference->oIsUnreadable())
            MarkUnreadable(context, line, *reference, files);
          else if (const std::wstring type = sNotPrintedType(*reference); !type.empty())
            MarkLeftOut(context, line, *reference, 36886, type, files);
          else
            MarkMissing(context, line, reference->rsGetDMC(), files, reference->sGetCitedTitle());
          entries.Append(line);
          break;
        }
        if (list && module->oIsInContainer()) break;
        if (oIsDeleted(*module)) {
          MarkLeftOut(context, line, *reference, 36887, std::wstring(), files);
          entries.Append(line);
          break;
        }
        if (reference->rsGetTitle().empty())
          AssignModTitle(title, *module);
        else
          title = reference->rsGetTitle();
        SetModuleLine(context, line, *module, title, files);
        entries.Append(line);
        ExpandIfContainer(context, *module, entries, files, level + 1, line.msNumber);
        break;
      }
      case TE_IO:
      case TE_PM:
      case TE_ZERAN: {
        auto* sub = static_cast<const CTocEntryTOC*>(entry);
        const bool missing = write && !(context.oRefPursuit && sub->oIsFlagExist());
        line.msText = sub->rsGetTitle();
        line.msIcon = missing ? "fa-book-grey.png" : "fa-book-black.png";
        if (missing) {
          line.SetSubTocNotInPub(context.eLang, sub->rsGetCode());
          line.msFile = sPlaceholderName(sub->rsGetCode());
          WritePlaceholder(context, line.msFile, sub->rsGetCode(), pressel_msg::kSubTOCNotPublication);
          files.push_back(line.msFile);
        }
        entries.Append(line);
        sub->BuildIVZ_PDF(write, folder, entries, files, nullptr, levelBase + 1 + sub->uGetLevel());
        break;
      }
      case TE_EX: {
        const auto* external = static_cast<const CTocEntryEx*>(entry);
        AssignNumbered(line.msNumber, external->rsGetPreNum(), external->uGetChapNum());
        entries.Append(line, external->rsGetTitle());
        break;
      }
      default:
        break;
    }
  }
  if (mainCount == nullptr) return;
  *mainCount = static_cast<DWORD>(entries.size());
  CPubDataSet* dataSet = pCDataSetOf(pCGetRun());
  if (dataSet == nullptr) return;
  std::vector<CMod*> appendix;
  for (CMod* module : dataSet->rvGetMods())
    if (!module->oIsInToc() && !module->oIsInContainer() && !ivz_lines::oIsDeleted(*module)) appendix.push_back(module);
  std::stable_sort(appendix.begin(), appendix.end(),
                   [](const CMod* a, const CMod* b) { return a->rsGetDMC() < b->rsGetDMC(); });
  DWORD index = 0;
  for (CMod* module : appendix) {
    line.Clear();
    line.muLevel = 1;
    AssignNumbered(line.msNumber, L"A.", ++index);
    AssignModTitle(title, *module);
    SetModuleLine(context, line, *module, title, files);
    entries.Append(line);
    ExpandIfContainer(context, *module, entries, files, 2, line.msNumber);
  }
}
