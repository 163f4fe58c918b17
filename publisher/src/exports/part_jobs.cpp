#include "exports/part_jobs.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "database/database.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "host/host.h"
#include "input/file_list.h"
#include "input/sgml_input.h"
#include "library/message_ids.h"
#include "pressel/creation.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pubdb/part_assign.h"
#include "tabulo/db_core_aw.h"
#include "win/utf8.h"
#include "xml/document.h"
#include "xml/node.h"

namespace pressel_part_jobs {
struct SPubInfo {
  std::wstring sType, sPubFolder, sMainToc, sTocCode, sTocLang, sTocIssno;
};

bool oLoad(CXmlDocument& doc, const std::wstring& path) {
  if (doc.load(path) && doc.documentElement()) return true;
  std::printf("ERROR: Could not parse '%s'\n", sUtf16ToUtf8(path).c_str());
  return false;
}

void ReportException(const wchar_t* prefix, const CVXExceptionW& e) {
  rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kFailureAt, std::wstring(prefix), e.sGetMsg(eGetPubDllLanguage()));
}

// Text of markup with the five markup characters escaped and every
// character above 127 as a character reference.
std::string sMarkup(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) {
    switch (c) {
      case L'<': out += "&lt;"; break;
      case L'>': out += "&gt;"; break;
      case L'&': out += "&amp;"; break;
      case L'\'': out += "&apos;"; break;
      case L'"': out += "&quot;"; break;
      default:
        if (static_cast<unsigned>(c) > 127) {
          out += "&#" + std::to_string(static_cast<unsigned>(c)) + ";";
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

std::wstring sKindName(eCreation kind) {
  std::wstring name;
  for (wchar_t c : sGetCreationName(kind))
    if (c != L'_') name += c;
  return name;
}

// The kind a part is written with.
eCreation eWrittenKind(const SPartAssign& part) {
  if (part.eCrea == CREA_UPDATEPART && part.uReasons == PART_BY_MODEL) return CREA_APPLIC;
  if (part.eCrea == CREA_UPDATEPART && part.uReasons == PART_BY_SUPPL) return CREA_SUPPL;
  return part.eCrea;
}

bool oReadPubInfo(const std::wstring& jobFolder, SPubInfo& info) {
  return oGetPubInfoValues(jobFolder + L"/PubInfo.xml", info.sType, info.sPubFolder, info.sMainToc, info.sTocCode,
                           info.sTocLang, info.sTocIssno) &&
         !info.sType.empty();
}

// Steps 3 and 4 of the check: the job's values; 0 when they fit.
DWORD uCheckJobValues(const SPubInfo& info, eCreation& kind) {
  kind = eGetCreationByName(info.sType);
  if (kind != CREA_NEW) {
    if (info.sType.rfind(L"suspend", 0) != 0 && info.sType.rfind(L"resume", 0) != 0) return 36803;
    if (info.sTocCode.empty() || info.sTocLang.empty()) return 36802;
  } else if (info.sPubFolder.empty() || info.sMainToc.empty()) {
    return 36801;
  }
  return 0;
}

// The parts list first, then the mark of the part job.
DWORD uWritePartsAndMark(const std::wstring& jobFolder, const CPartAssignMap& map, bool withFiles, DWORD& parts) {
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_STEP, pressel_msg::kWriteAssignmentPublicationParts);
  hub.Write(MSG_INFO, pressel_msg::kCountAffectedPublications, std::to_wstring(map.size()));
  const DWORD result = uWritePubInfoParts(jobFolder + L"/PubInfo_Parts.xml", map, withFiles);
  if (result != 0) return result;
  if (!oWriteTypeToPubInfo(jobFolder + L"/PubInfo.xml")) return 36804;
  parts = static_cast<DWORD>(map.size());
  return 0;
}

// The release's file list: the main TOC of the input folder, analysed; 0 or
// the id of the failure.
DWORD uAnalyseMainToc(CFileList& list, const std::wstring& tocFile) {
  try {
    if (oFileExist(tocFile)) {
      list.AddFileHead(tocFile);
      list.Analyse(nullptr, true);
    }
  } catch (const CVXExceptionW& e) {
    return e.uGetErrID();
  } catch (const CVXAbort& e) {
    return e.uGetErrID();
  }
  return list.rvGetFiles().empty() ? 36770 : 0;
}

// Steps 6 to 8 of the check on the open database.
DWORD uCheckOnCore(const std::wstring& jobFolder, const std::wstring& inputFolder, const SPubInfo& info,
                   eCreation kind, CDBCoreW& core, DWORD& parts, bool& whole) {
  CMessage& hub = rCGetMsgInst();
  CPartAssignMap map;
  DWORD level = 0;
  bool assigned = true;
  if (kind == CREA_NEW) {
    hub.Write(MSG_STEP, pressel_msg::kAnalyseInputData);
    CFileList list;
    if (const DWORD failed = uAnalyseMainToc(list, jobFolder + L"/" + inputFolder + L"/" + info.sMainToc); failed != 0)
      return failed;
    hub.Write(MSG_STEP, pressel_msg::kAssignFilesExistingPublications);
    hub.Write(MSG_INFO, pressel_msg::kNumberAnalysedFiles, std::to_wstring(list.rvGetFiles().size()));
    assigned = map.AssignPartsOfFiles(core, kind, list, &level);
  } else {
    assigned = map.AssignPartByDMC(core, info.sTocCode, info.sTocLang, info.sTocIssno, kind, &level);
  }
  if (level == PART_MAIN_TOC) {
    whole = true;
    return 0;
  }
  if (level != 0 && !map.empty()) {
    if (!assigned) {
      parts = 0;
      return 36817;
    }
    return uWritePartsAndMark(jobFolder, map, false, parts);
  }
  parts = 0;
  return 36778;
}

// Empties the working folder (it stays), deletes the job's Log_*.xml files
// and creates the working XML folder.
bool oClearWorkFolder(const std::wstring& jobFolder, const std::wstring& work, const std::wstring& workXml) {
  try {
    return DeletePathComplete(work, true) && DeleteFilesFilter(jobFolder + L"/Log_*.xml") && oCreatePath(workXml);
  } catch (...) {
    return false;
  }
}

// Collects, names and analyses the XML files of the input folder and of the
// converted folder (when given). False with the failure's message result.
bool oAnalyseJobFiles(CFileList& list, const std::wstring& input, const std::wstring& converted, DWORD& failure) {
  CMessage& hub = rCGetMsgInst();
  try {
    list.FillList(input, false);
    if (!converted.empty()) list.FillList(converted, false);
    for (const CFileHead* head : list.rvGetFiles()) hub.Write(MSG_FILE, pressel_msg::kPartsListFile, head->rsGetFileComplete());
    list.Analyse(nullptr, true);
    return true;
  } catch (const CVXExceptionW& e) {
    failure = hub.Write(MSG_ERROR, e.uGetErrID(), e.rsGetParam1(), e.rsGetParam2(), e.rsGetParam3(), e.rsGetParam4());
  } catch (const CVXAbort& e) {
    failure = hub.Write(MSG_ERROR, e.uGetErrID());
  } catch (...) {
    failure = hub.Write(MSG_MAJOR, pressel_msg::kPartsListGeneralError, std::to_wstring(errno));
  }
  return false;
}

// With no core given, the configuration names the database and the check
// opens it (and closes it again) once the job values are known.
DWORD uCheck(const std::wstring& jobFolder, const std::wstring& inputFolder, DWORD& parts, bool& whole,
             CDBCoreW* core) {
  CMessage& hub = rCGetMsgInst();
  parts = 1;
  whole = false;
  hub.Write(MSG_STEP, pressel_msg::kInitialise);
  hub.Write(MSG_SUBSTEP, pressel_msg::kReadInitialisation);
  std::wstring mdbFile, db2Conn, sqlConn;
  if (core == nullptr && !oGetDBMainConn(mdbFile, db2Conn, sqlConn)) return 36769;
  SPubInfo info;
  if (!oReadPubInfo(jobFolder, info)) return 36772;
  eCreation kind = CREA_NONE;
  if (const DWORD bad = uCheckJobValues(info, kind); bad != 0) return bad;
  if (core != nullptr) return uCheckOnCore(jobFolder, inputFolder, info, kind, *core, parts, whole);
  std::unique_ptr<CDBCoreW> opened;
  try {
    opened.reset(pCCreateDBCore(mdbFile, db2Conn, sqlConn, 0, nullptr, nullptr));
  } catch (...) {
    opened.reset();  // any failure counts as no connection
  }
  if (!opened) return 39004;
  const DWORD result = uCheckOnCore(jobFolder, inputFolder, info, kind, *opened, parts, whole);
  opened->Disconnect();
  return result;
}
}  // namespace pressel_part_jobs

DWORD uCheckTocLevel(const std::wstring& jobFolder, DWORD& parts, bool& whole, const std::wstring& inputFolder) {
  return pressel_part_jobs::uCheck(jobFolder, inputFolder, parts, whole, nullptr);
}

DWORD uCheckTocLevel(const std::wstring& jobFolder, DWORD& parts, bool& whole, const std::wstring& inputFolder,
                     CDBCoreW& core) {
  return pressel_part_jobs::uCheck(jobFolder, inputFolder, parts, whole, &core);
}

DWORD uWritePartsList(const std::wstring& jobFolder, DWORD& parts, const std::wstring& inputFolder) {
  using namespace pressel_part_jobs;
  CMessage& hub = rCGetMsgInst();
  parts = 0;
  const std::wstring work = jobFolder + L"/__Work";
  const std::wstring workXml = work + L"/XML";
  hub.Write(MSG_STEP, pressel_msg::kInitialise);
  hub.Write(MSG_SUBSTEP, pressel_msg::kReadInitialisation);
  std::wstring mdbFile, db2Conn, sqlConn, dtdCatalog;
  if (!oGetDBMainConn(mdbFile, db2Conn, sqlConn, &dtdCatalog)) return hub.Write(MSG_ERROR, pressel_msg::kFailedReadDatabaseConfigurationParameters);
  SPubInfo info;
  if (!oReadPubInfo(jobFolder, info)) return hub.Write(MSG_ERROR, pressel_msg::kFailedReadPublicationParametersPubInfo);
  const eCreation kind = eGetCreationByName(info.sType);
  if (kind == CREA_Part) return hub.Write(MSG_ERROR, pressel_msg::kCreationTypePartNotAllowed);
  hub.Write(MSG_INIT, pressel_msg::kTypeCreation, sGetCreationName(kind));
  if (!oClearWorkFolder(jobFolder, work, workXml)) return hub.Write(MSG_ERROR, pressel_msg::kFailedCreateWorkingDirectory);
  const std::wstring input = jobFolder + L"/" + inputFolder;
  bool converted = false;
  try {
    converted = ConvertSgmlInput(input, workXml, dtdCatalog + L"/S1000D/catalog.soc", nullptr, 1);
  } catch (...) {
    return hub.Write(MSG_ERROR, pressel_msg::kFailedConvertInputDataFrom);
  }

  hub.Write(MSG_STEP, pressel_msg::kAnalyseInputData);
  CFileList list;
  DWORD failure = 0;
  if (!oAnalyseJobFiles(list, input, converted ? workXml : std::wstring(), failure)) return failure;
  if (list.rvGetFiles().empty()) return hub.Write(MSG_ERROR, pressel_msg::kNoInputDataAvailable);
  hub.Write(MSG_STEP, pressel_msg::kAssignFilesExistingPublications);
  hub.Write(MSG_INFO, pressel_msg::kNumberAnalysedFiles, std::to_wstring(list.rvGetFiles().size()));

  std::unique_ptr<CDBCoreW> core;
  try {
    core.reset(pCCreateDBCore(mdbFile, db2Conn, sqlConn, 0, nullptr, nullptr));
  } catch (...) {
    core.reset();  // any failure counts as no connection
  }
  if (!core) return hub.Write(MSG_ERROR, fundel_msg::kDatabaseErrorConnectionCouldNot);
  CPartAssignMap map;
  bool assigned = false;
  try {
    assigned = map.AssignPartsOfFiles(*core, kind, list, nullptr);
  } catch (...) {
    assigned = false;  // a critical message of the assignment was written
  }
  core->Disconnect();
  core.reset();
  if (!assigned || map.empty()) return hub.Write(MSG_ERROR, pressel_msg::kAssociationInputDataExistingPublications);
  return uWritePartsAndMark(jobFolder, map, true, parts);
}

bool oGetPubInfoValues(const std::wstring& path, std::wstring& type, std::wstring& pubFolder, std::wstring& mainToc,
                       std::wstring& tocCode, std::wstring& tocLang, std::wstring& tocIssno) {
  try {
    CXmlDocument doc = CXmlDocument::create();
    if (!pressel_part_jobs::oLoad(doc, path)) return false;
    const CXmlNode root = doc.documentElement();
    type = root.sGetAttribute(L"type");
    auto text = [&](const wchar_t* name) {
      const CXmlNode node = root.selectSingleNode(name);
      return node ? node.sText() : std::wstring();
    };
    pubFolder = text(L"pubFolder");
    mainToc = text(L"mainToc");
    tocCode = text(L"TocCode");
    tocLang = text(L"TocLang");
    tocIssno = text(L"TocIssno");
    return true;
  } catch (const CVXExceptionW& e) {
    pressel_part_jobs::ReportException(L"DLLPubInterface::oGetPubInfoValues: ", e);
    return false;
  }
}

bool oWriteTypeToPubInfo(const std::wstring& path) {
  try {
    CXmlDocument doc = CXmlDocument::create();
    doc.SetPreserveWhiteSpace(true);
    if (!pressel_part_jobs::oLoad(doc, path)) return false;
    doc.documentElement().SetAttribute(L"type", L"part");
    doc.save(path);
    return true;
  } catch (const CVXExceptionW& e) {
    pressel_part_jobs::ReportException(L"DLLPubInterface::oWriteTypeToPubInfo: ", e);
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

DWORD uWritePubInfoParts(const std::wstring& path, const CPartAssignMap& map, bool withFiles) {
  using namespace pressel_part_jobs;
  CMessage& hub = rCGetMsgInst();
  std::string text = "<?xml version='1.0'?>\r\n<publishParts>\r\n";
  DWORD num = 0;
  for (const auto& [key, part] : map) {
    const std::size_t cut = key.find(L'_');
    if (cut == std::wstring::npos || key.find(L'_', cut + 1) != std::wstring::npos) continue;
    const std::wstring name = sKindName(eWrittenKind(part));
    std::wstring lower;
    for (wchar_t c : name) lower += static_cast<wchar_t>(c >= L'A' && c <= L'Z' ? c + 32 : c);
    text += "\t<Part num='" + std::to_string(++num) + "' type='" + sMarkup(lower) + "'>\r\n";
    text += "\t\t<PubTocCode>" + sMarkup(key.substr(0, cut)) + "</PubTocCode>\r\n";
    text += "\t\t<PubTocLang>" + sMarkup(key.substr(cut + 1)) + "</PubTocLang>\r\n";
    if (withFiles) {
      text += "\t\t<Files>\r\n";
      for (const std::wstring& file : part.setFiles) text += "\t\t\t<File>" + sMarkup(file) + "</File>\r\n";
      text += "\t\t</Files>\r\n";
    }
    text += "\t</Part>\r\n";
    hub.Write(MSG_INFO, pressel_msg::kPartPublication, key,
              withFiles ? sKindName(part.eCrea) + L" (" + std::to_wstring(part.setFiles.size()) + L")"
                        : sKindName(part.eCrea));
  }
  text += "</publishParts>\r\n";
  // Written into a temporary file and renamed, so no half-written list stays.
  const std::string target = sUtf16ToUtf8(path);
  const std::string temporary = target + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  bool ok = file != nullptr;
  if (ok) {
    ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = std::fclose(file) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) std::remove(temporary.c_str());
  }
  if (!ok) return hub.Write(MSG_ERROR, pressel_msg::kCouldNotGenerateFilePubInfo);
  return 0;
}
