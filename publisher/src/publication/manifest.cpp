// Manifest.xml and ReadMe.txt of a package.
#include "fundel/convert.h"
#include "fundel/date_formats.h"
#include "fundel/encodings.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/special_chars.h"
#include "library/pub_text.h"
#include "packrat/zipper.h"
#include "pressel/messages.h"
#include "publication/pub_fs.h"
#include "publication/publication.h"
#include "settings/secrets.h"

using pressel::sJoinPath;
namespace pubfs = pressel::pubfs;

namespace {
// Every value is escaped for an attribute and narrowed: the file stays well-formed.
std::string sManifestValue(const std::wstring& text) { return sToString(sReplaceCharForXML(text, true, true)); }
std::string sManifestValue(const std::string& text) { return sReplaceCharForXML(text, true, true); }

DWORD uPackageLifeCycle(const SPackageInfo& info) { return info.oSuspended ? 1030u : info.uLifeCycle; }
}  // namespace

std::wstring sGetReadMeDate(DWORD date) {
  if (date == 0) return L"---";
  return sGetDateUTCW(static_cast<double>(date), 5);
}

std::string sManifestText(const SPubOutput& out, const SPackageInfo& info) {
  auto v = [](const auto& text) { return sManifestValue(text); };
  std::string t = "<?xml version='1.0'?>\r\n<Manifest UseCase='Publication'>\r\n";
  t += "<AppServer name='" + v(info.sAppServer) + "' DBVersion='" + v(info.sDbVersion) + "' NCage='" +
       v(info.sNCage) + "' Environ='" + v(info.sEnviron) + "' />\r\n";
  t += "<pub id='" + v(info.sPubId) + "' MI='" + v(info.sModelIdent) + "' PMC='" + v(info.sPMC) + "' lang='" +
       v(info.sLang) + "' S1000DVers='" + v(info.sS1000DVers) + "'>\r\n";
  t += "<version id='" + v(info.sVersId) + "' num='" + v(info.sVersNum) + "' prev='" + v(info.sPrevNum) + "' " +
       info.sSizeAttr + "='" + v(info.sSize) + "' date='" + std::to_string(info.uDate) + "' issno='" +
       v(info.sIssue) + "' LifeCyc='" + std::to_string(uPackageLifeCycle(info)) + "' reldate='" +
       std::to_string(info.uRelDate) + "' PVRelID='" + v(info.sRelId) + "' MI='" + v(info.sModelIdent) +
       "' title='" + v(info.sTitle);
  if (!info.sMaterialNo.empty())
    t += "' printCode='" + v(info.sMaterialNo) + "' materialNo='" + v(info.sMaterialNo);
  if (!info.sTechRegCode.empty()) t += "' techRegCode='" + v(info.sTechRegCode);
  t += "' />\r\n</pub>\r\n";
  if (!out.sModelXml.empty()) t += out.sModelXml + "\r\n";
  t += "</Manifest>\r\n";
  return t;
}

std::wstring sReadMeText(const SPackageInfo& info) {
  std::wstring t;
  auto line = [&t](const std::wstring& text) { t += text + L"\r\n"; };
  auto w = [](const std::string& text) { return sToWString(text); };
  line(L"======= Publication Package =======");
  line(L"SecurityClass: " + w(info.sSecClass));
  line(L"");
  line(L"--- Package Information ---");
  line(L"AppServerName: " + w(info.sAppServer));
  line(L"NCage: " + w(info.sNCage));
  line(L"Environ: " + w(info.sEnviron));
  line(L"DBVersion: " + w(info.sDbVersion));
  line(L"");
  line(L"--- Publication Information ---");
  line(L"Modelic: " + info.sModelIdent);
  line(L"PMC: " + info.sPMC);
  line(L"IssNo: " + info.sIssue);
  line(L"Lang: " + info.sLang);
  line(L"PubTitle: " + info.sTitle);
  if (!info.sMaterialNo.empty()) line(L"MaterialNo: " + info.sMaterialNo);
  if (!info.sTechRegCode.empty()) line(L"TechRegCode: " + info.sTechRegCode);
  line(L"---");
  line(L"S1000DVers: " + info.sS1000DVers);
  line(L"Mandator: " + info.sMandator);
  line(L"---");
  line(std::wstring(L"PackageType: ") + (info.oFull ? L"Full" : L"Delta"));
  line(L"FileSizeMB: " + w(info.sSize));
  line(L"");
  line(L"--- Internal Information ---");
  line(L"PubID: " + w(info.sPubId));
  line(L"PubVersID: " + w(info.sVersId));
  line(L"PVRelID: " + w(info.sRelId));
  line(L"LifeCycle: " + std::to_wstring(uPackageLifeCycle(info)));
  line(L"CreationType: " + w(info.sCreaType));
  line(L"---");
  line(L"VersDate: " + sGetReadMeDate(info.uDate));
  line(L"RelDate: " + sGetReadMeDate(info.uRelDate));
  line(L"---");
  line(L"VersNum: " + w(info.sVersNum));
  line(L"VersNumPrev: " + w(info.sPrevNum));
  return t;
}

void WriteManifest(SPubOutput& out, const SPackageInfo& info, CZipper& zip) {
  const std::wstring path = sJoinPath(info.sFolder, L"Manifest.xml");
  WriteFile(sManifestText(out, info), path, L"wb");
  if (!zip.isOpen() && !zip.OpenZip(pubfs::sSlashes(info.sZipPath).c_str(), nullptr, true))
    rCGetMsgInst().Write(MSG_CRITICAL, fundel_msg::kFileCannotSaved, info.sZipPath);
  AddFileToPackage(zip, path, pressel::sGetPackagePassword());
  DeleteFilesFilter(path);
}

void WriteReadMe(SPubOutput&, const SPackageInfo& info, CZipper& zip) {
  const std::wstring path = sJoinPath(info.sFolder, L"ReadMe.txt");
  WriteFileEncoding(sReadMeText(info), pubfs::sSlashes(path).c_str(), eEncodingUTF8, false);
  zip.AddFileToZip(pubfs::sSlashes(path).c_str(), false, nullptr);  // a failure here is not reported
  DeleteFilesFilter(path);
}
