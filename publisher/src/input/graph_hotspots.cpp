// The hotspot readers: CGM files through the CGM library (and their SVG
// conversion), SVG files through the XML layer.
#include <set>
#include <string>

#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "input/graph.h"
#include "input/unreadable.h"
#include "library/message_ids.h"
#include "metafold/file.h"
#include "metafold/message_ids.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/settings.h"
#include "win/utf8.h"
#include "xml/document.h"
#include "xml/error.h"
#include "xml/node.h"

std::wstring CGraphHotspotsCGM::gmsDstPathSVG;

namespace pressel_graph_hotspots {
std::wstring sWiden(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::wstring sExceptionText(const CVXExceptionA& e) {
  return sUtf8ToUtf16(e.sGetMsg(static_cast<DWORD>(rCGetMsgInst().eGetMsgLang())));
}

void WriteTexts(const std::set<std::string>& texts) {
  for (const std::string& text : texts) rCGetMsgInst().Write(MSG_DEBUG, pressel_msg::kHotspotText, sUtf8ToUtf16(text));
}

std::wstring sNameWithoutExt(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"/\\");
  std::wstring file = separator == std::wstring::npos ? path : path.substr(separator + 1);
  const std::size_t dot = file.rfind(L'.');
  if (dot != std::wstring::npos) file.resize(dot);
  return file;
}

// The leading digits as a whole number; 0 without.
double dLeadingNumber(const std::wstring& text) {
  double value = 0;
  // Stops at the first character that is no digit: 12.7mm gives 12, and -5 gives 0.
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') break;
    value = value * 10 + (c - L'0');
  }
  return value;
}

void ParseImgSize(const CXmlNode& root, double& width, double& height) {
  width = dLeadingNumber(root.sGetAttribute(L"width"));
  height = dLeadingNumber(root.sGetAttribute(L"height"));
  // Both attributes must give a number above 0; otherwise both values are sought in the viewBox,
  // even if one was usable.
  if (width != 0 && height != 0) return;
  const std::wstring box = root.sGetAttribute(L"viewBox");
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = box.find(L' ', start);
    parts.push_back(box.substr(start, blank == std::wstring::npos ? std::wstring::npos : blank - start));
    if (blank == std::wstring::npos) break;
    start = blank + 1;
  }
  // Splitting at single blanks, 0 0 640 480 gives four parts and so 640 by 480. With any other
  // count the values from the attributes stay, 0 included.
  if (parts.size() != 4) return;
  width = dLeadingNumber(parts[2]);
  height = dLeadingNumber(parts[3]);
}

// A direct child element whose class is exactly "hotspot-region" or "aps-region".
bool oHasRegionChild(const CXmlNode& group) {
  for (CXmlNode child = group.firstChild(); child; child = child.nextSibling()) {
    if (child.eType() != eXmlElement) continue;
    // The whole attribute must match, so a region with a second class name in it is not counted.
    const std::string kind = child.sGetAttributeUtf8("class");
    if (kind == "hotspot-region" || kind == "aps-region") return true;
  }
  return false;
}

void ParseHotspotsAndLayers(const CXmlNode& root, std::set<std::wstring>& hotspots,
                            std::map<std::wstring, std::wstring>& ids, DWORD& layers) {
  layers = 0;
  // The svg prefix has to be bound through SetSelectionNamespaces beforehand, as
  // CGraphHotspotsSVG::oParse does.
  for (const CXmlNode& group : root.selectNodes(L"//svg:g[@id or @name or @data-apsid or @data-apsname]")) {
    // A layer group is only counted and never becomes a hotspot, even when it holds a region.
    if (sToLower(group.sGetAttributeUtf8("class")) == "layer") {
      ++layers;
      continue;
    }
    if (!oHasRegionChild(group)) continue;
    // The data-aps attributes win over id and name. A group with id h1, name Pump and a region
    // child adds the hotspot Pump and the pair h1 to Pump.
    std::wstring id = group.sGetAttribute(L"data-apsid");
    if (id.empty()) id = group.sGetAttribute(L"id");
    std::wstring name = group.sGetAttribute(L"data-apsname");
    if (name.empty()) name = group.sGetAttribute(L"name");
    if (name.empty()) continue;
    hotspots.insert(name);
    if (!id.empty()) ids.emplace(id, name);
  }
}

void ParseICNs(const CXmlNode& root, std::set<std::wstring>& icns) {
  for (const CXmlNode& text : root.selectNodes(L"//svg:text")) {
    const std::wstring value = text.sText();
    // The prefix must open the text, in upper or lower case; icn-ab1 is stored as AB1, the form
    // that oContainsICN looks up.
    if (value.size() >= 4 && sToUpper(value.substr(0, 4)) == L"ICN-") icns.insert(CGraphHotspots::sNormaliseICN(value));
  }
}

void CheckSVG(const CXmlNode& root) {
  for (const CXmlNode& group : root.selectNodes(L"//svg:g[@data-linkuri or @cgm-linkuri]")) {
    const CXmlNode data = group.attributes().getNamedItem(L"data-linkuri");
    // data-linkuri wins whenever it is present, even if empty; cgm-linkuri is read only without
    // it. A doubtful link causes a warning and leaves the graphic usable.
    const std::wstring link = data ? data.sNodeValue() : group.sGetAttribute(L"cgm-linkuri");
    if (!link.empty() && !oIsValidHttpUrl(link)) rCGetMsgInst().Write(MSG_WARN, metafold_msg::kFollowingExternalHotspotLinkSeems, link);
  }
}
}  // namespace pressel_graph_hotspots

bool CGraphHotspots::oParse(CMessage::CBlock& block) { return CGraph::oParse(block); }

bool CGraphHotspots::oAnalyse() {
  CheckPubDllStop();
  // No pixel size is read here, unlike in CGraph::oAnalyse, because the parse of the derived
  // classes sets the size.
  if (oIsGrfTypeBoth()) rCGetMsgInst().Write(MSG_WARN, pressel_msg::kGraphicUsedAsFigureSymbol, msFile);
  return true;
}

std::wstring CGraphHotspots::sNormaliseICN(const std::wstring& icn) {
  std::wstring code = sToUpper(icn);
  // With blanks around it, icn-ab1 becomes AB1; a text of nothing but blanks becomes empty, where
  // substr with npos as its start would throw.
  const std::size_t first = code.find_first_not_of(L" \t");
  code = first == std::wstring::npos ? std::wstring() : code.substr(first, code.find_last_not_of(L" \t") - first + 1);
  if (code.compare(0, 4, L"ICN-") == 0) code.erase(0, 4);
  return code;
}

bool CGraphHotspots::oContainsICN(const std::wstring& icn) const { return msetICNs.count(sNormaliseICN(icn)) != 0; }

void CGraphHotspots::NormaliseSize(double x, double y, double& sizeX, double& sizeY) {
  // Returning here also keeps 0 by 0 from reaching the division by y below.
  if (x == 0) {
    sizeX = sizeY = 0;
    return;
  }
  const double longer = x > y ? x : y;
  // 5 by 10 has the longer side 10 and becomes 8 by 16, 1600 by 400 becomes 800 by 200, and 640 by
  // 480 is kept. The 0 means that no scaling is needed.
  const double side = longer <= 10 ? 16 : longer > 800 ? 800 : 0;
  if (side == 0) {
    sizeX = x;
    sizeY = y;
  } else if (x > y) {
    sizeX = side;
    sizeY = y * side / x;
  } else {
    sizeX = x * side / y;
    sizeY = side;
  }
}

CGraphHotspotsCGM::CGraphHotspotsCGM(const std::wstring& path, const SGraphRun& run) : CGraphHotspots(path, run) {
  muGType = 2;
}

bool CGraphHotspotsCGM::oParse(CMessage::CBlock& block) {
  using namespace pressel_graph_hotspots;
  // Opens the block and reports a missing or empty file, so the return below needs no message of
  // its own.
  CGraph::oParse(block);
  if (!moExists || moDefect) return true;
  try {
    CFileCGM cgm(msFileComplete);
    cgm.SetSvgOptimizer(false);
    cgm.Parse(CStructCGM::eOutParseHotspots, nullptr);
    cgm.GetHotspotNames(msetHotspots);
    cgm.GetHotspotIdNames(mmapApsid2Apsname);
    cgm.GetSize(mdSizeX, mdSizeY);
    cgm.GetLayerCnt(muLayerCnt);
    // Set last, so that it stays false when any call above throws.
    moParsed = true;
  } catch (const CVXAbort&) {
    // An abort is passed on before the handlers below can turn it into a defect graphic.
    throw;
  } catch (const CVXExceptionA& e) {
    moDefect = true;
    WriteUnreadable(sExceptionText(e));
  } catch (...) {
    moDefect = true;
    WriteUnreadable(std::wstring());
  }
  return true;
}

bool CGraphHotspotsCGM::oCGM2SVG(CMessage::CBlock& block) {
  using namespace pressel_graph_hotspots;
  CMessage& hub = rCGetMsgInst();
  block.Init(hub, pressel_msg::kCheckCGMGraphicConvertSVG, msFile, nullptr);
  CheckPubDllStop();
  // Declared outside the try so that the texts gathered before a failure can still be written in
  // the handler.
  std::set<std::string> texts;
  try {
    const std::wstring name = sNameWithoutExt(msFileComplete);
    CFileCGM cgm(msFileComplete);
    cgm.SetSvgOptimizer(mRun.pSettings != nullptr && mRun.pSettings->rCGetIniConfig().oOptimizeSVG());
    cgm.SetWritePlotmorphGeneratorStr(!mRun.oUnitTest && !mRun.oPreviewIETD);
    cgm.Parse(CStructCGM::eOutSaveSvg, &texts);
    for (const std::string& icn : cgm.vGetIcnList()) msetICNs.insert(sWiden(icn));
    // A check run still builds the SVG, so failures show up, but it returns with msSVGFile and the
    // size untouched.
    if (mRun.oCheck) {
      std::string svg;
      cgm.SaveFile(CStructCGM::eOutSaveSvg, &svg);
      WriteTexts(texts);
      return true;
    }
    cgm.SaveFile((gmsDstPathSVG + L"/" + name + L".svg").c_str(), CStructCGM::eOutSaveSvg, nullptr);
    double x = 0, y = 0;
    cgm.GetSize(x, y);
    // Replaces the raw drawing size that oParse stored.
    NormaliseSize(x, y, mdSizeX, mdSizeY);
    WriteTexts(texts);
    // Reached only after the save returned without throwing, so an exception leaves msSVGFile
    // unchanged.
    msSVGFile = L"SVG/" + name + L".svg";
  } catch (const CVXAbort&) {
    throw;
  } catch (const CVXExceptionA& e) {
    moDefect = true;
    WriteTexts(texts);
    WriteUnreadable(sExceptionText(e));
  } catch (...) {
    moDefect = true;
    WriteUnreadable(std::wstring());
  }
  return true;
}

bool CGraphHotspotsCGM::oMustBeConverted(eConvType type) const { return type == eConvCGM2SVG && moExists && !moDefect; }

void CGraphHotspotsCGM::CleanUp() { gmsDstPathSVG.clear(); }

CGraphHotspotsSVG::CGraphHotspotsSVG(const std::wstring& path, const SGraphRun& run) : CGraphHotspots(path, run) {
  muGType = 1;
}

bool CGraphHotspotsSVG::oParse(CMessage::CBlock& block) {
  using namespace pressel_graph_hotspots;
  CGraph::oParse(block);
  if (!moExists || moDefect) return true;
  CMessage& hub = rCGetMsgInst();
  try {
    CXmlDocument document = CXmlDocument::create();
    document.SetValidateOnParse(false);
    document.SetResolveExternals(false);
    document.SetPreserveWhiteSpace(true);
    // Drawings that carry a DTD are accepted, while validation and external resolution stay off
    // above.
    document.SetProhibitDTD(false);
    // load reports failure by its result; throwing here leads it to the same handler as other XML
    // errors.
    if (!document.load(msFileComplete)) throw CXmlError(XML_E_PARSE_BASE, document.parseError().sReason);
    const CXmlNode root = document.documentElement();
    if (!root) throw CXmlError(XML_E_PARSE_BASE, L"no document element");
    const std::wstring uri = root.sNamespaceURI();
    double width = 0, height = 0;
    ParseImgSize(root, width, height);
    // Collected in local variables first, so a throw halfway leaves the members of the graphic as
    // they were.
    std::set<std::wstring> hotspots, icns;
    std::map<std::wstring, std::wstring> ids;
    DWORD layers = 0;
    // Without a namespace there is no URI to bind the svg prefix to, so only the size is taken and
    // the drawing still counts as parsed.
    if (!uri.empty()) {
      document.SetSelectionNamespaces(L"xmlns:svg=\"" + uri + L"\"");
      ParseHotspotsAndLayers(root, hotspots, ids, layers);
      ParseICNs(root, icns);
      CheckSVG(root);
    }
    mdSizeX = width;
    mdSizeY = height;
    msetHotspots.insert(hotspots.begin(), hotspots.end());
    for (const auto& [id, name] : ids) mmapApsid2Apsname.emplace(id, name);
    msetICNs.insert(icns.begin(), icns.end());
    muLayerCnt = layers;
    moParsed = true;
  } catch (const CVXAbort&) {
    throw;
  } catch (const CXmlError& e) {
    moDefect = true;
    hub.Write(MSG_MAJOR, fundel_msg::kFreeText, L"CGraphHotspotsSVG::oParse: " + e.rsGetText());
  } catch (const CVXExceptionA& e) {
    moDefect = true;
    hub.Write(MSG_MAJOR, pressel_msg::kFunctionFailure, L"CGraphHotspotsSVG::oParse", sExceptionText(e));
  } catch (...) {
    moDefect = true;
    hub.Write(MSG_MAJOR, pressel_msg::kHotspotParseError);
  }
  return true;
}
