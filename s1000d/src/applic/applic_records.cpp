// Applicability records: reading from "applic" elements and display texts.
#include "applic/applic.h"
#include "fundel/xml_dom.h"

namespace {

// Loads applicability records from XML and turns them into display texts. One call of
// SApplic::Read fills the whole tree, since each level creates a record per matching child element
// and lets it read itself; the reads append, so they expect a fresh record. The texts are built by
// the same descent into one flat list, German for language 1 and English otherwise. Their order
// matters, because the selection list compares entries by position.
std::string sJoined(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
  return out;
}

}  // namespace

void SApplicRange::Read(const CXmlNode& element) {
  sFrom = sXMLGetAttrib(element, "from");
  sTo = sXMLGetAttrib(element, "to");
}

void SApplicRange::AddTexts(std::vector<std::string>& texts, int language) const {
  // Also used for serial number ranges, with the same wording: from 1 to 5 gives "Version range: 1
  // to 5", or "Bereich: 1 bis 5" for language 1.
  texts.push_back(language == 1 ? "Bereich: " + sFrom + " bis " + sTo : "Version range: " + sFrom + " to " + sTo);
}

void SApplicVersion::Read(const CXmlNode& element) {
  sVersion = sXMLGetAttrib(element, "version");
  for (const CXmlNode& range : element.selectNodes(L"versrank/range")) {
    vRanges.emplace_back();
    vRanges.back().Read(range);
  }
}

void SApplicVersion::AddTexts(std::vector<std::string>& texts, int language) const {
  texts.push_back("Version: " + sVersion);
  // The ranges follow their version directly, which is what links them in the flat list: a version
  // with two ranges adds three texts.
  for (const SApplicRange& range : vRanges) range.AddTexts(texts, language);
}

void SApplicModel::Read(const CXmlNode& element) {
  sModel = sXMLGetAttrib(element, "model");
  for (const CXmlNode& version : element.selectNodes(L"version")) {
    vVersions.emplace_back();
    vVersions.back().Read(version);
  }
  for (const CXmlNode& nsn : element.selectNodes(L"nsn")) vsNsn.push_back(sXMLGetAttrib(nsn, "nsn"));
  XMLGetNodeTexts(element, "mfc", vsMfc);
  XMLGetNodeTexts(element, "pnr", vsPnr);
  for (const CXmlNode& range : element.selectNodes(L"serialno/range")) {
    vSerialRanges.emplace_back();
    vSerialRanges.back().Read(range);
  }
  for (const CXmlNode& cond : element.selectNodes(L"techconds/techcond")) {
    std::vector<std::string> values;
    // The fixed order gives equal conditions equal texts, which the comparison of models relies
    // on. Empty values are left out, so T1, nothing, 7 and M become "T1, 7, M" without a doubled
    // comma.
    for (const char* name : {"tccode", "tctype", "tcno", "mfc"}) {
      std::string value = sXMLGetAttrib(cond, name);
      if (!value.empty()) values.push_back(std::move(value));
    }
    vsTechConds.push_back(sJoined(values, ", "));
  }
}

void SApplicModel::AddTexts(std::vector<std::string>& texts, int language) const {
  texts.push_back("Model: " + sModel);
  for (const SApplicVersion& version : vVersions) version.AddTexts(texts, language);
  // An empty list adds no text, so models can differ in their number of texts and a position need
  // not mean the same field in each.
  if (!vsNsn.empty()) texts.push_back("NSN: " + sJoined(vsNsn, ", "));
  if (!vsMfc.empty()) texts.push_back("MFC: " + sJoined(vsMfc, ", "));
  if (!vsPnr.empty()) texts.push_back("PNR: " + sJoined(vsPnr, ", "));
  for (const SApplicRange& range : vSerialRanges) range.AddTexts(texts, language);
  // In the German text the hex escape ends by itself, as the n after it is no hex digit; a
  // following letter from a to f would be drawn into it.
  if (!vsTechConds.empty())
    texts.push_back(std::string(language == 1 ? "Technische Zust\xE4nde: " : "Technical conditions: ") +
                    sJoined(vsTechConds, ", "));
}

void SApplic::Read(const CXmlNode& element) {
  sType = sXMLGetNodeText(element, "type");
  for (const CXmlNode& model : element.selectNodes(L"model")) {
    vModels.emplace_back();
    vModels.back().Read(model);
  }
}

void SApplic::BuildTexts(int language) {
  // The type is added even when it is empty, so a built list has at least one text. Texts are
  // appended, so the caller clears them after use.
  vsTexts.push_back((language == 1 ? "Typ: " : "Type: ") + sType);
  for (const SApplicModel& model : vModels) model.AddTexts(vsTexts, language);
}
