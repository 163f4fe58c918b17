#include "pressel/part_jobs.h"

#include <cstdio>
#include <memory>

#include "fundel/exception.h"
#include "helpers/not_built.h"
#include "pressel/creation.h"
#include "pressel/database.h"
#include "pressel/host.h"
#include "pressel/messages.h"
#include "pressel/part_assign.h"
#include "pressel/run.h"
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
  rCGetMsgInst().Write(MSG_ERROR, 39035, std::wstring(prefix) + e.sGetMsg(eGetPubDllLanguage()));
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
  hub.Write(MSG_STEP, 36031);
  hub.Write(MSG_INFO, 36036, std::to_wstring(map.size()));
  const DWORD result = uWritePubInfoParts(jobFolder + L"/PubInfo_Parts.xml", map, withFiles);
  if (result != 0) return result;
  if (!oWriteTypeToPubInfo(jobFolder + L"/PubInfo.xml")) return 36804;
  parts = static_cast<DWORD>(map.size());
  return 0;
}

// Steps 6 to 8 of the check on the open database.
DWORD uCheckOnCore(const std::wstring& jobFolder, const SPubInfo& info, eCreation kind, CDBCoreW& core, DWORD& parts,
                   bool& whole) {
  CMessage& hub = rCGetMsgInst();
  CPartAssignMap map;
  DWORD level = 0;
  bool assigned = true;
  if (kind == CREA_NEW) {
    hub.Write(MSG_STEP, 36641);
    pressel_helpers::NotBuiltYet(L"CFileList::Analyse");
    return 36770;  // the file list of the main TOC stays empty
  }
  assigned = map.AssignPartByDMC(core, info.sTocCode, info.sTocLang, info.sTocIssno, kind, &level);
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

// With no core given, the configuration names the database and the check
// opens it (and closes it again) once the job values are known.
DWORD uCheck(const std::wstring& jobFolder, DWORD& parts, bool& whole, CDBCoreW* core) {
  CMessage& hub = rCGetMsgInst();
  parts = 1;
  whole = false;
  hub.Write(MSG_STEP, 36044);
  hub.Write(MSG_SUBSTEP, 36078);
  std::wstring mdbFile, db2Conn, sqlConn;
  if (core == nullptr && !oGetDBMainConn(mdbFile, db2Conn, sqlConn)) return 36769;
  SPubInfo info;
  if (!oReadPubInfo(jobFolder, info)) return 36772;
  eCreation kind = CREA_NONE;
  if (const DWORD bad = uCheckJobValues(info, kind); bad != 0) return bad;
  if (core != nullptr) return uCheckOnCore(jobFolder, info, kind, *core, parts, whole);
  std::unique_ptr<CDBCoreW> opened;
  try {
    opened.reset(pCCreateDBCore(mdbFile, db2Conn, sqlConn, 0, nullptr, nullptr));
  } catch (...) {
    opened.reset();  // any failure counts as no connection
  }
  if (!opened) return 39004;
  const DWORD result = uCheckOnCore(jobFolder, info, kind, *opened, parts, whole);
  opened->Disconnect();
  return result;
}
}  // namespace pressel_part_jobs

DWORD uCheckTocLevel(const std::wstring& jobFolder, DWORD& parts, bool& whole, const std::wstring&) {
  return pressel_part_jobs::uCheck(jobFolder, parts, whole, nullptr);
}

DWORD uCheckTocLevel(const std::wstring& jobFolder, DWORD& parts, bool& whole, const std::wstring&, CDBCoreW& core) {
  return pressel_part_jobs::uCheck(jobFolder, parts, whole, &core);
}

DWORD uWritePartsList(const std::wstring& jobFolder, DWORD& parts, const std::wstring&) {
  using namespace pressel_part_jobs;
  CMessage& hub = rCGetMsgInst();
  parts = 0;
  hub.Write(MSG_STEP, 36044);
  hub.Write(MSG_SUBSTEP, 36078);
  std::wstring mdbFile, db2Conn, sqlConn;
  if (!oGetDBMainConn(mdbFile, db2Conn, sqlConn)) return hub.Write(MSG_ERROR, 36769);
  // The job's input is read through the file list and the SGML conversion.
  pressel_helpers::NotBuiltYet(L"CFileList::Analyse");
  (void)jobFolder;
  return hub.Write(MSG_ERROR, 36770);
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
    hub.Write(MSG_INFO, 36049, key,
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
  if (!ok) return hub.Write(MSG_ERROR, 36773);
  return 0;
}
