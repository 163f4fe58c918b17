// MainTOC.xml: the publication's status blocks and the tree of its entries
// for the package, pure ASCII with CR LF line ends and tab indentation.

#include <cstdio>
#include <memory>
#include <string_view>

#include "database/pub_writer_state.h"
#include "database/pubdb_rows.h"
#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "fundel/date_formats.h"
#include "fundel/machine.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/special_chars.h"
#include "fundel/strings.h"
#include "fundel/versions.h"
#include "helpers/dm_key.h"
#include "helpers/own_file.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "module/wiring_mod.h"
#include "pressel/creation.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "pressel/toc_entry_toc.h"
#include "tags/tag_refs.h"
#include "toc/toc_context.h"
#include "toc/toc_file.h"
#include "toc/toc_ivz.h"
#include "win/utf8.h"

// The file being written and what the writer takes from the run.
struct SMainTocOut {
  // Written out in pieces of about 64 KiB; false once a write failed.
  void Flush(bool all) {
    // Flush(false) waits for 65536 characters; Flush(true) writes whatever is left, and the limit
    // of 1 keeps an empty text from being written.
    if (sText.size() < (all ? 1u : 65536u)) return;
    // The write stands before the && so that it is still made after an earlier failure, while
    // oWritten, once false, stays false until the end reports it.
    oWritten = std::fwrite(sText.data(), 1, sText.size(), pFile) == sText.size() && oWritten;
    sText.clear();
  }
  std::FILE* pFile = nullptr;
  bool oWritten = true;
  std::string sText;
  std::wstring sTitle;  // room for the title of the module being written
  eLanguage eLang = eLangGerman;
  bool oCreateElectric = false;
  bool oTocList = false;
  const CFileList* pFiles = nullptr;
};

namespace pressel_main_toc {
// The version text of this library's shared object, read once.
std::wstring sReadLibraryVersion() {
  const std::string file = pressel::sOwnLibraryFile();
  return file.empty() ? std::wstring() : sGetFileVersionW(sToWString(file).c_str());
}
const std::wstring& rsLibraryVersion() {
  // Set on the first call and kept until the program ends, so the reference handed out stays valid
  // and the file is read once.
  static const std::wstring version = sReadLibraryVersion();
  return version;
}

// The value goes in unescaped: callers pass text through sValue first, or give plain digits. Key
// and indent are taken literally too.
void AddValue(SMainTocOut& out, const std::string& indent, const char* key, DWORD label, const std::string& value,
              bool hidden = false) {
  out.sText += indent + "\t\t<value key='" + key + "' label='" + CTocEntryTOC::sXmlAttrMsg(out.eLang, label) + "'" +
               (hidden ? " hidden=''" : "") + ">" + value + "</value>\r\n";
}

// With dash set, empty text becomes "---"; without it the value element stays empty.
std::string sValue(const SMainTocOut& out, const std::wstring& text, bool dash = false) {
  return CTocEntryTOC::sXmlAttrText(text, dash, false, out.eLang);
}

void OpenGroup(SMainTocOut& out, const std::string& indent, DWORD label) {
  out.sText += indent + "\t<group label='" + CTocEntryTOC::sXmlAttrMsg(out.eLang, label) + "'>\r\n";
}
void CloseGroup(SMainTocOut& out, const std::string& indent) { out.sText += indent + "\t</group>\r\n"; }

// Appends the text as sXmlAttrText gives it; printable ASCII directly.
void AppendXmlText(std::string& out, const std::wstring& text, bool emptyTitle, eLanguage language) {
  // The whole text is checked before anything is appended. One character outside 0x20 to 0x7E
  // sends all of it through sXmlAttrText, so no half-written piece can precede the converted text.
  for (wchar_t c : text)
    if (c < 0x20 || c >= 0x7F) {
      out += CTocEntryTOC::sXmlAttrText(text, false, emptyTitle, language);
      return;
    }
  // Empty text needs the full conversion as well, because with emptyTitle set it turns into a
  // message text in the given language.
  if (text.empty()) {
    out += CTocEntryTOC::sXmlAttrText(text, false, emptyTitle, language);
    return;
  }
  for (wchar_t c : text) {
    // These five characters would break a quoted attribute or the markup: "A&B" becomes "A&amp;B".
    // The single quote matters most, as the attributes here are written in single quotes.
    switch (c) {
      case L'"': out += "&quot;"; break;
      case L'&': out += "&amp;"; break;
      case L'\'': out += "&apos;"; break;
      case L'<': out += "&lt;"; break;
      case L'>': out += "&gt;"; break;
      // The cast loses nothing, since the check above let through only characters below 0x7F.
      default: out += static_cast<char>(c);
    }
  }
}

// The element line of an entry; true when the element stays open.
bool WriteTocElement(SMainTocOut& out, const char* type, const std::string& indent, const std::string& state,
                     const std::wstring& title, const std::wstring& name, bool emptyTitle) {
  // The type word decides the tag and whether the element can have children. A caller that gets
  // true must write the closing folder tag itself, after the children and with the same indent.
  const std::string_view word = type;
  const bool file = word == "module" || word == "file" || word == "external";
  // Files never have children. A folder is closed at once when it is unavailable or a wiring
  // entry: "toc" with state "unavail" gives a single "<folder ... />".
  const bool empty = file || state == "unavail" || word == "wiring";
  std::string& text = out.sText;
  text += indent;
  text += file ? "<file type='" : "<folder type='";
  text += word;
  text += "' title='";
  AppendXmlText(text, title, emptyTitle, out.eLang);
  text += '\'';
  // A normal state is left out of the line, so an element without the attribute is either normal
  // or has no state.
  if (!state.empty() && state != "normal") {
    text += " state='";
    text += state;
    text += '\'';
  }
  if (!name.empty()) {
    text += " name='";
    AppendXmlText(text, name, false, out.eLang);
    text += '\'';
  }
  text += empty ? " />\r\n" : ">\r\n";
  return !empty;
}

void CloseFolder(SMainTocOut& out, const std::string& indent) { out.sText += indent + "</folder>\r\n"; }

// Closes chapter folders until as many are open as the level says, and brings open and indent back
// in step for the caller.
void CloseChapterFolders(SMainTocOut& out, DWORD& open, std::string& indent, DWORD level) {
  while (open > level) {
    // The tab goes before the tag is written, because a closing tag stands at the indent of its
    // opening one. With two open and three tabs, going to level 0 closes at two tabs, then at one.
    if (!indent.empty()) indent.pop_back();
    CloseFolder(out, indent);
    --open;
  }
}

const std::wstring& rsModFile(const CMod& module) {
  // An empty string that outlives the call, needed because the result is a reference.
  static const std::wstring none;
  return module.pGetFileHead() != nullptr ? module.pGetFileHead()->rsGetFile() : none;
}
// The module's title "technical name - information name", made in the
// buffer given.
const std::wstring& rsModTitle(std::wstring& buffer, const CMod& module) {
  // The result refers to the buffer itself, so it holds until the buffer is filled again. Names
  // "Pump" and "Removal" give "Pump - Removal".
  return buffer.assign(module.rsGetTechname()).append(L" - ").append(module.rsGetInfoname());
}

// A module element, or a container folder with its alternatives.
void WriteModuleElement(SMainTocOut& out, const CMod& module, const std::string& indent, const std::wstring& title,
                        const std::string& state, DWORD& counter) {
  // The counter tells the caller whether any module was listed at all. A plain module adds one; a
  // container adds its listed alternatives but not itself.
  if (!module.oIsContainer()) {
    WriteTocElement(out, "module", indent, state, title, rsModFile(module), false);
    ++counter;
    return;
  }
  const bool open = WriteTocElement(out, "container", indent, state, title, std::wstring(), false);
  std::wstring targetTitle;
  for (const CTagRexDM* reference : pressel_toc::vModRexDMs(module)) {
    const CMod* target = reference->mpTargetMod;
    // An alternative without a target module is still listed, with the code of the reference as
    // its title and no file name.
    if (target == nullptr) {
      WriteTocElement(out, "module", indent + "\t", reference->sGetLinkStateText(), pressel_toc::sRexDMCode(*reference),
                      std::wstring(), false);
    } else if (!target->oIsWrngdata()) {
      WriteTocElement(out, "module", indent + "\t", reference->sGetLinkStateText(), rsModTitle(targetTitle, *target),
                      rsModFile(*target), false);
    } else {
      // Alternatives that are wiring data are neither listed nor counted.
      continue;
    }
    ++counter;
  }
  // A container written as unavailable was closed in its own line, so a closing tag here would
  // have no opening one.
  if (open) CloseFolder(out, indent);
}

std::wstring sLifeCycleText(eLanguage language, DWORD lifeCycle) {
  // 1010 and 1030 have their own texts; any other value, such as the 0 passed when there is no
  // run, gets 36669.
  const DWORD id = lifeCycle == 1010 ? 36668 : lifeCycle == 1030 ? 36670 : 36669;
  return sGetErrorTextW(language, MsgId{id});
}
}  // namespace pressel_main_toc

// For empty text the dash goes before the "empty" message when both are asked for; with neither
// flag the result is empty. Other text is escaped for XML and converted.
std::string CTocEntryTOC::sXmlAttrText(const std::wstring& text, bool dash, bool empty, eLanguage language) {
  if (text.empty() && dash) return "---";
  if (text.empty() && empty) return sToString(sReplaceCharForXML(sGetErrorTextW(language, pressel_msg::kEmpty), true, true));
  return sToString(sReplaceCharForXML(text, true, true));
}

std::string CTocEntryTOC::sXmlAttrMsg(eLanguage language, DWORD id) {
  return sXmlAttrText(sGetErrorTextW(language, MsgId{id}), false, false, language);
}

// Builds one text for each of the two verifications and joins them with " | " when both are there,
// as in "1st ver: tabletop | 2nd ver: onobject". Within a verification the first matching flag
// wins. A value that is not 0 but has none of the tested flags gives empty text.
std::string CTocEntryTOC::sGetQAVerText(DWORD qa) {
  if (qa == 0) return "unverified";
  std::string first;
  if ((qa & QA_FIRST_TABTOP) != 0)
    first = "1st ver: tabletop";
  else if ((qa & QA_FIRST_ONOBJECT) != 0)
    first = "1st ver: onobject";
  else if ((qa & QA_FIRST_TTANDOO) != 0)
    first = "1st ver: tabletop & onobject";
  std::string second;
  if ((qa & QA_SECOND_TABTOP) != 0)
    second = "2nd ver: tabletop";
  else if ((qa & QA_SECOND_ONOBJECT) != 0)
    second = "2nd ver: onobject";
  else if ((qa & QA_SECOND_TTANDOO) != 0)
    second = "2nd ver: tabletop & onobject";
  if ((qa & QA_SECOND_ANY) != 0 && !first.empty()) return first + " | " + second;
  return first + second;
}

// Writes the status block for the main TOC and, one tab deeper than their folder, for existing
// sub-TOCs. The last group, with server, life cycle and database values, belongs to the
// publication as a whole and is written for the root alone.
void CTocEntryTOC::WriteIVZ_XML_Status(SMainTocOut& out, const std::string& indent, bool root) const {
  using namespace pressel_main_toc;
  CPubMainBase* run = pCGetRun();
  out.sText += indent + "<status>\r\n";
  OpenGroup(out, indent, 36678);
  AddValue(out, indent, "PubTitle", 36683, sValue(out, rsGetTitle()));
  AddValue(out, indent, "MI", 36684, sValue(out, sGetMI()), true);
  AddValue(out, indent, "PMC", 36685, sValue(out, rsGetCode()));
  AddValue(out, indent, "TocType", 36686, sValue(out, sGetTocType()));
  // Taken from the TOC's own file head, else the highest version among the input files; with
  // neither the row shows "---".
  std::wstring schema;
  if (mpcFileHead != nullptr)
    schema = mpcFileHead->rsGetSchemaVersion();
  else if (out.pFiles != nullptr)
    schema = std::to_wstring(out.pFiles->uGetSchemaVersMax());
  AddValue(out, indent, "S1000DVers", 36848, sValue(out, schema, true));
  CloseGroup(out, indent);

  OpenGroup(out, indent, 36679);
  // Put together by hand because the row joins two separately escaped values, the issue number
  // and, in brackets, the issue type.
  out.sText += indent + "\t\t<value key='issno' label='" + sXmlAttrMsg(out.eLang, pressel_msg::kIssueNumber) + "'>" +
               sValue(out, sGetTxtIssNo()) + " (" + sValue(out, rsGetIssType()) + ")</value>\r\n";
  AddValue(out, indent, "issdate", 36688, sValue(out, sGetIssDate()));
  AddValue(out, indent, "language", 36689, sValue(out, sGetTxtLanguage()));
  CloseGroup(out, indent);

  OpenGroup(out, indent, 36680);
  AddValue(out, indent, "qa", 36690, sValue(out, sToWString(sGetQAVerText(uGetQA()))));
  // The language for the class text comes from the run's TOC, while the labels around it use
  // out.eLang.
  AddValue(out, indent, "class", 36691, sValue(out, sGetSecClassText(rsGetSecurity(), CTOCFile::eLanguageUsed(run != nullptr ? run->pCGetToc() : nullptr))));
  AddValue(out, indent, "rpc", 36692, sValue(out, rsGetRpc(), true));
  AddValue(out, indent, "orig", 36693, sValue(out, rsGetOrig(), true));
  CloseGroup(out, indent);

  OpenGroup(out, indent, 36681);
  std::wstring mandator;
  const CPubSettings* settings = run != nullptr ? run->pCGetPubSets() : nullptr;
  // With the mandator set to AUTO or NONE, or without settings, the name stays empty and is shown
  // as "---".
  if (settings != nullptr && !settings->rCGetIniTOC().oIsMandantAUTO() && !settings->rCGetIniTOC().oIsMandantNONE())
    mandator = settings->rCGetIniTOC().rsGetMandator();
  AddValue(out, indent, "mandator", 36694, sValue(out, mandator, true));
  AddValue(out, indent, "materialNo", 36718, sValue(out, rsGetTMmaterialNo(), true));
  AddValue(out, indent, "regulation code", 36719, sValue(out, rsGetTMtrCode(), true));
  AddValue(out, indent, "remarks", 36695, sValue(out, rsGetRemarks(), true));
  AddValue(out, indent, "rfu", 36696, sValue(out, rsGetRfu(), true));
  AddValue(out, indent, "media", 36697, sValue(out, sGetMedia()));
  AddValue(out, indent, "effect", 36698, sValue(out, rsGetEffect(), true));
  AddValue(out, indent, "sbcfic", 36699, sValue(out, rsGetFicSbc(), true));
  CloseGroup(out, indent);

  if (root) {
    OpenGroup(out, indent, 36682);
    AddValue(out, indent, "AppServer", 36731,
             sValue(out, settings != nullptr ? settings->rCGetIniOutput().rsGetWebServer() : std::wstring()));
    AddValue(out, indent, "PubLifeCyc", 36700,
             sValue(out, sLifeCycleText(out.eLang, run != nullptr ? run->uGetLifeCycle() : 0)));
    const IPubWriterState* writer = run != nullptr ? run->pCGetWriterState() : nullptr;
    DWORD pubId = run != nullptr ? run->uGetPubID() : 0;
    // A publication ID of 0 or 1 gives way to the writer's ID if there is a writer; the version ID
    // below does so at 0 alone.
    if (pubId < 2 && writer != nullptr) pubId = writer->uGetPubID();
    DWORD versionId = run != nullptr ? run->uGetPubVersID() : 0;
    if (versionId == 0 && writer != nullptr) versionId = writer->uGetPubVersionID();
    AddValue(out, indent, "PubID", 36701, std::to_string(pubId), true);
    AddValue(out, indent, "PubVersID", 36074, std::to_string(versionId), true);
    // One above the highest version the writer knows: 4 there gives 5 here. Without a writer the
    // row is written with an empty value.
    AddValue(out, indent, "PubVersNum", 36702, writer != nullptr ? std::to_string(writer->uGetMaxVersion() + 1) : "");
    AddValue(out, indent, "PubVersDate", 36703,
             writer != nullptr ? sValue(out, sGetDateLocW(static_cast<double>(writer->uGetNewRelDate()), 5)) : "");
    AddValue(out, indent, "DBVersion", 36704, writer != nullptr ? sValue(out, writer->rsGetDBVersion()) : "");
    CloseGroup(out, indent);
  }
  out.sText += indent + "</status>\r\n";
}

// Turns a flat list into nested folders. The entries carry levels, and the open chapters are
// counted in open, with indent growing and shrinking along. Sub-TOCs are written by a nested call
// on their own list, with its own count, while the module counter is shared.
void CTocEntryTOC::WriteIVZ_XML_Content(SMainTocOut& out, const std::vector<CTocEntry*>& list,
                                        const std::string& baseIndent, DWORD& counter) const {
  using namespace pressel_main_toc;
  std::string indent = baseIndent;
  DWORD open = 0;
  bool chapterOpened = false;
  for (const CTocEntry* entry : list) {
    // Done before each entry, so the buffer outgrows its limit by little more than one entry's
    // text.
    out.Flush(false);
    if (entry->uGetLevel() == guNoLevel || entry->eGetType() == TE_VZ) continue;
    // An entry belongs inside as many chapters as its level says. With chapters of level 0 and 1
    // open, an entry of level 1 closes the inner one and one of level 0 closes both.
    if (chapterOpened) CloseChapterFolders(out, open, indent, entry->uGetLevel());
    std::string state;
    // Null for entries that name no file, which then have an empty state and no file head.
    const auto* fileEntry = dynamic_cast<const CTocEntryFile*>(entry);
    const CFileHead* head = nullptr;
    if (fileEntry != nullptr) {
      std::wstring name = fileEntry->rsGetFile();
      // In a TOC list the file is looked up with its path, otherwise by file name alone.
      if (out.oTocList) name = fileEntry->rsGetPath() + L"/" + name;
      head = out.pFiles != nullptr ? out.pFiles->pCFindFile(name) : nullptr;
      state = sToString(fileEntry->sGetState(head));
    }
    switch (entry->eGetType()) {
      case TE_FILE:
        WriteTocElement(out, "file", indent, state, entry->rsGetTitle(), fileEntry->rsGetFile(), false);
        ++counter;
        break;
      case TE_DM: {
        const auto* reference = static_cast<const CTocEntryDM*>(entry);
        const CMod* module = reference->pCGetMod();
        if (module != nullptr) {
          // When electric output is made, wiring modules are left out here and do not count. The
          // same condition keeps them out of the appendix.
          if (out.oCreateElectric && oIsWiringMod(module)) break;
          // A title given in the TOC goes before the module's own. The made-up title lives in
          // out.sTitle, which the next such title overwrites.
          const std::wstring& title =
              reference->rsGetTitle().empty() ? rsModTitle(out.sTitle, *module) : reference->rsGetTitle();
          WriteModuleElement(out, *module, indent, title, state, counter);
        } else {
          // A reference without a module shows its code, followed by the module type in brackets
          // when a file was found. It does not raise the counter.
          std::wstring title = reference->rsGetDMC();
          if (head != nullptr) title += L" (" + sToLower(head->rsGetModType()) + L")";
          WriteTocElement(out, "module", indent, state, title, std::wstring(), false);
        }
        break;
      }
      case TE_EX:
        WriteTocElement(out, "external", indent, std::string(), entry->rsGetTitle(), std::wstring(), true);
        break;
      // The folder stays open for the entries that follow; CloseChapterFolders writes its closing
      // tag when a later entry's level or the end of the list calls for it.
      case TE_CHAP:
        WriteTocElement(out, "chapter", indent, std::string(), entry->rsGetTitle(), std::wstring(), true);
        ++open;
        indent += '\t';
        chapterOpened = true;
        break;
      default: {
        const auto* sub = dynamic_cast<const CTocEntryTOC*>(entry);
        if (sub == nullptr) break;
        // The nested call closes the chapters it opened itself, so the tag written after it
        // matches the sub-TOC's folder. A sub-TOC whose file was not found has no title to show,
        // so its code stands in an element without children.
        if (sub->oIsFlagExist()) {
          WriteTocElement(out, "toc", indent, state, sub->rsGetTitle(), std::wstring(), false);
          sub->WriteIVZ_XML_Status(out, indent + "\t", false);
          sub->WriteIVZ_XML_Content(out, sub->rvGetTOC(), indent + "\t", counter);
          CloseFolder(out, indent);
        } else {
          WriteTocElement(out, "toc", indent, "unavail", sub->rsGetCode(), std::wstring(), false);
        }
        break;
      }
    }
  }
  // Chapters still open at the end of the list must be closed here, before the caller writes its
  // own closing tag.
  if (chapterOpened) CloseChapterFolders(out, open, indent, 0);
  CheckPubDllStop();
}

void CTocEntryTOC::WriteIVZ_XML(const std::wstring& folder) const {
  WriteIVZ_XML(folder, pressel_toc::eTocFileLanguage(pCGetRun()));
}

void CTocEntryTOC::WriteIVZ_XML(const std::wstring& folder, eLanguage language) const {
  using namespace pressel_main_toc;
  CPubMainBase* run = pCGetRun();
  const std::string path = sToString(folder + L"/MainTOC.xml");
  // Binary mode, so that the CR LF pairs put in by the code reach the file unchanged.
  std::FILE* file = std::fopen(sUtf16ToUtf8(sToWString(path)).c_str(), "wb");
  if (file == nullptr) {
    rCGetMsgInst().Write(MSG_ERROR, fundel_msg::kFileCannotSaved, sToWString(path));
    return;
  }
  // Closed on every way out (a stop request ends the writing).
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> guard(file, &std::fclose);
  SMainTocOut out;
  out.pFile = file;
  // Twice the size at which Flush writes, so the buffer seldom has to grow.
  out.sText.reserve(1u << 17);
  out.eLang = language;
  out.oCreateElectric = pressel_toc::oRunCreateElectric(run);
  out.oTocList = pressel_toc::oRunTocList(run);
  out.pFiles = pCGetFileList();
  // Without a run the library's own version is taken, the security class is 1, and without a file
  // head the specification number is 0.
  const std::wstring version = run != nullptr ? run->rsGetDLLVersion() : rsLibraryVersion();
  const DWORD secClass = run != nullptr ? run->uGetMaxSecClass() : 1;
  const DWORD specVers = mpcFileHead != nullptr ? uGetSpecVersNum(mpcFileHead->rsGetSchemaVersion()) : 0;
  out.sText = "<?xml version='1.0'?>\r\n<toc creator='Veltrona' software='Quirevo' version='" + sToString(version) +
              "' secClass='" + std::to_string(secClass) + "' specVers='" + std::to_string(specVers) +
              "' appServerWinDomain='" + sValue(out, sGetComputerWinDomainW()) + "' appServerDnsDomain='" +
              sValue(out, sGetComputerDnsDomainW()) +
              "' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xsi:noNamespaceSchemaLocation='MainTOC.xsd'>\r\n";
  WriteIVZ_XML_Status(out, std::string(), true);
  out.sText += "<content>\r\n";
  DWORD counter = 0;
  WriteIVZ_XML_Content(out, mvTOC, "\t", counter);
  CPubDataSet* dataSet = pCDataSetOf(run);
  // No module was counted although the data set has electric data: one wiring entry stands for the
  // content. It is an element without children, so no closing tag follows, and no appendix is
  // written in this case.
  if (counter == 0 && out.oCreateElectric && dataSet != nullptr && dataSet->oHasElectric()) {
    WriteTocElement(out, "wiring", "\t", std::string(), sGetErrorTextW(language, pressel_msg::kOnlyWiringView), std::wstring(), false);
  } else if (dataSet != nullptr) {
    std::vector<const CMod*> appendix;
    // The appendix collects the modules that no TOC entry refers to, leaving out wiring modules
    // covered by the electric output. It is opened only when there is something to put in.
    for (const CMod* module : dataSet->rvGetMods())
      if (module->rsGetTocEntries().empty() && !(out.oCreateElectric && oIsWiringMod(module)))
        appendix.push_back(module);
    if (!appendix.empty()) {
      // With an empty state this folder stays open; its closing tag is written after the modules
      // with the same single tab.
      WriteTocElement(out, "appendix", "\t", std::string(), sGetErrorTextW(language, pressel_msg::kAppendix), std::wstring(), false);
      for (const CMod* module : appendix)
        WriteModuleElement(out, *module, "\t\t", rsModTitle(out.sTitle, *module), "normal", counter);
      out.sText += "\t</folder>\r\n";
    }
  }
  out.sText += "</content>\r\n</toc>\r\n";
  out.Flush(true);
  // The guard lets go first, or the file would be closed twice. Closing can fail too, as buffered
  // data may not reach the disk until then, and it comes before the test of oWritten so that it
  // happens in any case.
  if (std::fclose(guard.release()) != 0 || !out.oWritten) rCGetMsgInst().Write(MSG_ERROR, fundel_msg::kFileCannotSaved, sToWString(path));
  CheckPubDllStop();
}
