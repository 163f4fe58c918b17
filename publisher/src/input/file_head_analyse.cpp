// The analysis of one input file's head: its kind and what the kind reads.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/file_head_analyzer.h"
#include "fundel/file_head_reader.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "fundel/s1000d_codes.h"
#include "fundel/strings.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "win/utf8.h"
#include "xml/error.h"

namespace pressel_input {
const wchar_t* pcKindLabel(CFileHead::eFileType type) {
  switch (type) {
    case CFileHead::FT_PM: return L"PM (Toc)";
    case CFileHead::FT_IO: return L"IO (Toc)";
    case CFileHead::FT_ZERAN: return L"ZERAN (Toc)";
    case CFileHead::FT_DM: return L"DMODULE";
    case CFileHead::FT_DS: return L"DS (Supplement)";
    case CFileHead::FT_APPLIC_ACC: return L"ACC (Applic)";
    case CFileHead::FT_APPLIC_KAC: return L"KAC (Applic)";
    case CFileHead::FT_QOR_MODEL: return L"QOR Model";
    case CFileHead::FT_QOR_CONFIG: return L"QOR Config";
    case CFileHead::FT_QOR_NOMENC: return L"QOR Nomenc";
    case CFileHead::FT_QOR_DATADESC: return L"QOR Data Desc";
    case CFileHead::FT_QOR_DATADESC_DM: return L"QOR Data Desc DM";
    default: return L"";
  }
}

// The customer profile that a business-rules reference selects.
std::wstring sGetBrexMandator(const std::wstring& modelic, const std::wstring& issueNumber) {
  // Both texts must match exactly: issue "4" does not select the profile of "004". An empty result
  // leaves oAnalyseModule at its default index.
  if (modelic == L"DERVO3" && issueNumber == L"004") return L"PLV_3.4";
  if (modelic == L"DERVO" && issueNumber == L"003") return L"PLV_3.3.1";
  return std::wstring();
}

// Thrown where the head of a file cannot be parsed.
struct SHeadNotReadable {};

bool oIsQOR(const CPubSettings* settings) { return settings != nullptr && settings->rCGetIniTOC().oIsMandantQOR(); }

// The text after the last "/" or "\".
std::wstring sAfterLastSeparator(const std::wstring& path) {
  const std::size_t at = path.find_last_of(L"/\\");
  // A path without a separator comes back whole, and one that ends in a separator gives an empty
  // text.
  return at == std::wstring::npos ? path : path.substr(at + 1);
}
}  // namespace pressel_input

bool CFileHead::oAnalyse(CFileHead* head) {
  // Outside the analysis's frame, which would turn the stop into a message:
  // the pool stores it and takes no further file.
  CheckPubDllStop();
  // The cast picks the member overload; a bare nullptr would fit the static form as well.
  return head->oAnalyse(static_cast<CMessage::CBlock*>(nullptr));
}

bool CFileHead::oAnalyseInBlock(CFileHead* head) {
  CheckPubDllStop();
  // The block is local to the call, so files analysed side by side on the pool do not mix their
  // messages.
  CMessage::CBlock block;
  return head->oAnalyse(&block);
}

// Runs oAnalyseKind and turns what it throws into a result. The handlers for real failures only
// build the text; the one Write after them reports it and the method returns false.
bool CFileHead::oAnalyse(CMessage::CBlock* block) {
  CMessage& hub = rCGetMsgInst();
  const std::wstring frame = L"CFileHead::oAnalyse: ";
  std::wstring text;
  try {
    // Stands inside the try, so a failing Init is reported like any other failure. For a system
    // file the block is not set up, yet it is still passed on, and the later tests for a null
    // block see it as present.
    if (block != nullptr && !moSystemFile) block->Init(hub, pressel_msg::kAnalyseFile, msFile, nullptr);
    return oAnalyseKind(block);
  } catch (const pressel_input::SHeadNotReadable&) {
    // A file of no kind: the run says why it cannot be read where it is
    // cited, or as a warning when it is not.
    meType = FT_NONE;
    // An unreadable file does not count as a failed analysis. The kind had been set before
    // ParseHead threw, so it is taken back first.
    return true;
  } catch (const CVXAbort&) {
    return false;  // the critical message was written already
  } catch (const CVXExceptionW& e) {
    text = frame + e.sGetMsg(static_cast<DWORD>(eGetPubDllLanguage()));
  } catch (const CVXExceptionA& e) {
    text = frame + sToWString(e.sGetMsg(static_cast<DWORD>(eGetPubDllLanguage())));
  } catch (const CXmlError& e) {
    text = frame + (e.rsGetText().empty() ? std::wstring(L"COM error") : e.rsGetText());
  } catch (...) {
    text = frame + L"General: LastError=" + std::to_wstring(errno);
  }
  // The handlers above do not cover this Write, so it needs a try of its own to keep an exception
  // from reaching the worker pool.
  try {
    hub.Write(MSG_MAJOR, pressel_msg::kCaughtFailure, text);
  } catch (...) {
    // The hub itself failed; the result still tells the caller.
  }
  return false;
}

// Chooses the kind from the root element's name, then reads the fields that this kind defines. A
// root that matches nothing leaves FT_NONE and still returns true, since the file is merely of no
// interest to the run.
bool CFileHead::oAnalyseKind(CMessage::CBlock* block) {
  CMessage& hub = rCGetMsgInst();
  CFileHeadAnalyzer analyzer(msFileComplete);
  std::wstring root;
  bool hasSchema = false;
  DWORD issue = 1;
  analyzer.Go(root, &hasSchema, &issue);
  analyzer.Close();
  // Set before the first rsGetTag call: the tag lookups receive this head, and its schema selects
  // the vocabulary they answer from.
  muSchemaMajor = issue;
  muPosEndHeader = analyzer.uGetPosEndHeader();

  // The test for an empty name keeps a tag without a text from matching an empty root.
  auto is = [&root](const std::wstring& name) { return !name.empty() && root == name; };
  const CTag::eName name0 = static_cast<CTag::eName>(0), name1 = static_cast<CTag::eName>(1),
                    name2 = static_cast<CTag::eName>(2);
  auto cfg = [this](unsigned index) -> const std::wstring& { return rsGetTag(static_cast<CTag::eCfg>(index)); };
  eFileType kind = FT_NONE;
  // The first match wins. The configuration and import branches return early because ReadConfig
  // and ReadImport set meType themselves, and only after checks of their own.
  if (is(rsGetTag(name1)))
    kind = FT_PM;
  else if (is(rsGetTag(name0)))
    kind = FT_IO;
  else if (root == L"TocStruct")
    kind = FT_ZERAN;
  else if (is(cfg(0)))
    kind = FT_APPLIC_ACC;
  else if (is(cfg(4)))
    kind = FT_APPLIC_KAC;
  else if (is(rsGetTag(static_cast<CTag::eSuppl>(3))))
    kind = FT_DS;
  else if (is(rsGetTag(name2)))
    kind = FT_DM;
  else if (is(cfg(9))) {
    ReadConfig(block);
    return true;
  } else if (is(cfg(21))) {
    ReadImport(block);
    return true;
  } else {
    if (block != nullptr) hub.Write(MSG_DEBUG, pressel_msg::kFileTypeSkipped, root);
    return true;
  }
  meType = kind;
  if (block != nullptr && (kind != FT_DM || !moSystemFile))
    hub.Write(MSG_DEBUG, pressel_msg::kFileType, std::wstring(pressel_input::pcKindLabel(kind)));
  if (kind == FT_PM || kind == FT_IO || kind == FT_DM) ProcessHeaderEntities(analyzer);

  auto path = [this](unsigned index) -> const std::wstring& { return rsGetTag(static_cast<CTag::ePath>(index)); };
  // The reader is given the addresses of the fields and fills them during ParseHead, so codeXml
  // and the members hold nothing usable before that call.
  CFileHeadContent reader;
  std::wstring codeXml;
  switch (kind) {
    case FT_PM:
      reader.AddXPath(path(16), &codeXml, eStrOpNone);
      reader.AddXPath(path(18), &msIssNo, eStrOpNone);
      reader.AddXPath(path(19), &msInWork, eStrOpNone);
      reader.AddXPath(path(20), &msIssType, eStrOpNone);
      reader.AddXPath(path(21), &msLangLang, eStrOpNone);
      reader.AddXPath(path(22), &msLangCountry, eStrOpNone);
      reader.AddXPath(path(15), &msSchemaFull, eStrOpNone);
      reader.SetStopXPath(path(23));
      ParseHead(reader);
      msSchema = msSchemaFull;
      if (!oGetSubCFromXml(codeXml, msCode)) WriteNoCode(path(16));
      meIssType = CTag::eGetAttrIssNoType(msIssType, this);
      if (!msSchema.empty()) {
        // The result is not used: an unknown schema is reported as an error here, but the
        // publication module keeps its kind. oAnalyseModule instead treats the same case as a
        // fault that takes the kind away.
        oGetSchema(msSchema, meModType, false);
        GetSchemaVersion();
      }
      return true;
    case FT_IO:
      reader.AddXPath(path(24), &codeXml, eStrOpNone);
      reader.AddXPath(path(26), &msIssNo, eStrOpNone);
      reader.AddXPath(path(27), &msIssType, eStrOpNone);
      reader.AddXPath(path(28), &msLangLang, eStrOpNone);
      reader.AddXPath(path(29), &msLangCountry, eStrOpNone);
      reader.SetStopXPath(path(30));
      ParseHead(reader);
      if (!oGetSubCFromXml(codeXml, msCode)) WriteNoCode(path(24));
      meIssType = CTag::eGetAttrIssNoType(msIssType, this);
      return true;
    case FT_ZERAN:
      // The root name alone settles this kind; no field is read from the head.
      return true;
    case FT_APPLIC_ACC:
    case FT_APPLIC_KAC: {
      // Both applicability kinds are read alike and differ only in the indices of their code,
      // schema and stop paths.
      const bool acc = kind == FT_APPLIC_ACC;
      reader.AddXPath(cfg(acc ? 1 : 5), &msCode, eStrOpUpper);
      reader.AddXPath(cfg(acc ? 2 : 6), &msSchemaFull, eStrOpNone);
      reader.SetStopXPath(cfg(acc ? 3 : 8));
      ParseHead(reader);
      // Only the file name is kept, so "xsd/acc.xsd" becomes "acc.xsd". Neither a module type nor
      // a schema version is derived for these kinds.
      msSchema = msSchemaFull.empty() ? msSchemaFull : pressel_input::sAfterLastSeparator(msSchemaFull);
      return true;
    }
    case FT_DS:
      reader.AddXPath(rsGetTag(static_cast<CTag::eSuppl>(0)), &codeXml, eStrOpNone);
      reader.AddXPath(rsGetTag(static_cast<CTag::eSuppl>(1)), &msIssNo, eStrOpNone);
      reader.SetStopXPath(rsGetTag(static_cast<CTag::eSuppl>(2)));
      ParseHead(reader);
      if (!oGetSubCFromXml(codeXml, msCode)) hub.Write(MSG_CRITICAL, pressel_msg::kDSFileContainsWrongStatus);
      return true;
    default:
      // Only FT_DM arrives here, as the other kinds that can be chosen above have their own case.
      return oAnalyseModule(block);
  }
}

void CFileHead::ReadConfig(CMessage::CBlock* block) {
  CFileHeadContent reader;
  reader.AddXPath(rsGetTag(static_cast<CTag::eCfg>(10)), &msCode, eStrOpUpper);
  reader.SetStopXPath(rsGetTag(static_cast<CTag::eCfg>(3)));
  ParseHead(reader);
  // Without a code the file stays of no kind, and no message is written.
  if (msCode.empty()) return;
  if (pressel_input::oIsQOR(mpSettings)) {
    meType = FT_QOR_CONFIG;
    if (block != nullptr) rCGetMsgInst().Write(MSG_DEBUG, pressel_msg::kFileType, std::wstring(pressel_input::pcKindLabel(meType)));
  } else {
    // Outside a QOR run the file is reported and meType stays FT_NONE.
    rCGetMsgInst().Write(MSG_MAJOR, pressel_msg::kApplyFileConfigXmlThere);
  }
}

void CFileHead::ReadImport(CMessage::CBlock* block) {
  // Import files matter only to a run that creates the electric data; otherwise the file is passed
  // over without a message and is not parsed further.
  if (mpSettings == nullptr || !mpSettings->rCGetIniConfig().oIsCreateElectric()) return;
  CMessage& hub = rCGetMsgInst();
  std::wstring table;
  CFileHeadContent reader;
  reader.AddXPath(rsGetTag(static_cast<CTag::eCfg>(22)), &table, eStrOpUpper);
  reader.SetStopXPath(rsGetTag(static_cast<CTag::eCfg>(23)));
  ParseHead(reader);
  const bool qor = pressel_input::oIsQOR(mpSettings);
  eFileType kind = FT_NONE;
  // MODEL is handled apart from the other tables because outside a QOR run it is ignored without a
  // message, where the others are reported as major.
  if (table == L"MODEL") {
    if (qor) meType = FT_QOR_MODEL;
    return;
  }
  if (table == L"E_ELEC_NOMENC")
    kind = FT_QOR_NOMENC;
  else if (table == L"E_DATA_DESC")
    kind = FT_QOR_DATADESC;
  else if (table == L"E_DATA_DESC_DM")
    kind = FT_QOR_DATADESC_DM;
  if (kind == FT_NONE) {
    // An unknown table is only a debug note; its text joins the root tag and the table name, for
    // example "|OTHER" after the tag.
    hub.Write(MSG_DEBUG, pressel_msg::kFileTypeSkipped, rsGetTag(static_cast<CTag::eCfg>(21)) + L"|" + table);
  } else if (qor) {
    meType = kind;
    if (block != nullptr) hub.Write(MSG_DEBUG, pressel_msg::kFileType, std::wstring(pressel_input::pcKindLabel(kind)));
  } else {
    hub.Write(MSG_MAJOR, pressel_msg::kApplyImportFileOldSystems, table);
  }
}

// Reads the identification fields in one parse, then settles the schema, its version and the
// mandator in that order. Each schema check that fails ends the analysis through oKeepFault, so
// the later steps can rely on a known, supported schema.
bool CFileHead::oAnalyseModule(CMessage::CBlock* block) {
  CMessage& hub = rCGetMsgInst();
  auto path = [this](unsigned index) -> const std::wstring& { return rsGetTag(static_cast<CTag::ePath>(index)); };
  std::wstring codeXml, brexXml, brexModelic, brexIssNo;
  CFileHeadContent reader;
  reader.AddXPath(path(2), &msDmeProd, eStrOpUpper);
  reader.AddXPath(path(3), &msDmeCode, eStrOpUpper);
  reader.AddXPath(path(4), &codeXml, eStrOpNone);
  reader.AddXPath(path(6), &msIssNo, eStrOpFill3);
  reader.AddXPath(path(7), &msInWork, eStrOpFill2);
  reader.AddXPath(path(8), &msIssType, eStrOpNone);
  reader.AddXPath(path(9), &msLangLang, eStrOpLower);
  reader.AddXPath(path(10), &msLangCountry, eStrOpUpper);
  reader.AddXPath(path(0), &msSchemaFull, eStrOpNone);
  reader.AddXPath(path(11), &brexXml, eStrOpNone);
  reader.AddXPath(path(12), &brexModelic, eStrOpNone);
  reader.AddXPath(path(13), &brexIssNo, eStrOpNone);
  reader.SetStopXPath(path(14));
  ParseHead(reader);

  // oGetSchema rewrites msSchema in place; msSchemaFull keeps the declared text for the fault
  // messages.
  msSchema = msSchemaFull;
  // A missing or malformed code gives null here without a message. It is reported only at the end,
  // so a schema fault takes precedence, and a module with such a fault still keeps its code if it
  // has one.
  mpCDmc = CDmc::pCCreate(codeXml);
  meIssType = CTag::eGetAttrIssNoType(msIssType, this);
  if (!brexXml.empty()) {
    // A reference that is no readable code leaves msBrexRef empty and is not reported.
    if (std::unique_ptr<CDmc> brex = CDmc::pCCreate(brexXml)) {
      msBrexRef = brex->rsGetDMC();
      // The model ident code is an attribute of the reference's dmCode.
      if (brexModelic.empty() && brex->eGetType() == CDmc::eDmcType11) brexModelic = brex->rsGetPart(0);
    }
  }
  // Modules that declare no schema may name a DTD near the top of the file, from which schema path
  // and module type are derived.
  if (msSchema.empty()) {
    std::FILE* file = std::fopen(sUtf16ToUtf8(msFileComplete).c_str(), "rb");
    if (file == nullptr) {
      hub.Write(MSG_ERROR, fundel_msg::kFileNotFound, msFileComplete);
      // The only false result of this method: the file cannot be opened. Schema faults return
      // true.
      return false;
    }
    char line[1024];
    // Counts reads, not lines: a read takes at most 1023 characters, so a longer line uses up
    // several of the ten.
    for (int read = 0; read < 10; ++read) {
      if (std::fgets(line, sizeof line, file) == nullptr) continue;
      const std::string text(line);
      if (text.find(".dtd") == std::string::npos) continue;
      if (!oGetSchemaOfDtd(text, msSchema, meModType, false)) {
        std::fclose(file);
        // The trimmed DTD line takes the place of the declared schema, as msSchemaFull is empty
        // here.
        return oKeepFault({36564, sTrimBlanks(sToWString(text)), L"-"});
      }
    }
    std::fclose(file);
  }
  // A module whose schema the run lacks is that module's fault alone: it
  // gets no kind, and the run says why where it cites it.
  if (msSchema.empty()) return oKeepFault({36565, L"-", L"-"});
  // Reporting is switched off because the kept fault carries the reason. A path derived from a DTD
  // passes through here too.
  if (!oGetSchema(msSchema, meModType, false, false))
    return oKeepFault({36564, msSchemaFull, sGetXmlDomSchemaPath()});
  // Needs the path as oGetSchema leaves it, since the version is taken from the schema name.
  GetSchemaVersion();
  if (msSchemaVersion.empty() || !oIsSchemaVersSupported())
    return oKeepFault({36566, msSchemaFull, msSchemaVersion.empty() ? std::wstring(L"-") : msSchemaVersion});
  if (mpSettings != nullptr) {
    const std::wstring profile = pressel_input::sGetBrexMandator(brexModelic, brexIssNo);
    // Index 1 holds when the business-rules reference selects no profile; without settings the
    // index stays 0.
    muIdxMandator = 1;
    if (!profile.empty()) {
      const CIniTOC& toc = mpSettings->rCGetIniTOC();
      // Marks a profile that the settings do not list. The search starts at entry 1 and stops at
      // the first match, so a profile found at entry 3 gives index 3. oIsMandatorUserDef is true
      // for this marker too, as it tests for 2 and above.
      muIdxMandator = 0xFFFFFFFFu;
      for (std::uint64_t i = 1; i < toc.uGetMandatorSize(); ++i)
        if (toc.rsGetMandator(static_cast<std::size_t>(i)) == profile) {
          muIdxMandator = static_cast<DWORD>(i);
          break;
        }
    }
  }
  if (block != nullptr && !moSystemFile) hub.Write(MSG_DEBUG, pressel_msg::kDataModuleType, std::wstring(pcGetModType()));
  if (!mpCDmc) hub.Write(MSG_CRITICAL, fundel_msg::kParserError, L"Invalid DMC: " + msFile);
  return true;
}

void CFileHead::WriteNoCode(const std::wstring& field) const {
  // Names the input file as found rather than a rewritten copy, and puts "-" where no schema was
  // read, so no field of the message is empty for lack of one.
  rCGetMsgInst().Write(MSG_CRITICAL, pressel_msg::kTOCPMIOFileContainsWrong, sJobRelativePath(mpSettings, msFileInput.empty() ? msFileComplete : msFileInput), field,
                       msSchemaFull.empty() ? std::wstring(L"-") : msSchemaFull);
}

bool CFileHead::oKeepFault(SModuleFault fault) {
  mFault = std::move(fault);
  // Takes back the kind that oAnalyseKind had already set; the fields read so far, the code among
  // them, stay in the head.
  meType = FT_NONE;
  return true;
}

void CFileHead::ParseHead(CFileHeadContent& reader) {
  std::wstring error;
  const bool ok = msText.empty() ? reader.oParseFile(msFileComplete, error) : reader.oParseString(msText, error);
  if (ok) return;
  // Thrown only for text read from the file; oAnalyse turns it into a file of no kind. Rewritten
  // text held in memory that does not parse is a critical message instead.
  if (msText.empty()) throw pressel_input::SHeadNotReadable();
  std::wstring name;
  SplitPath(msFileComplete, nullptr, &name);
  rCGetMsgInst().Write(MSG_CRITICAL, pressel_msg::kParserErrorFile, error, name);
}
