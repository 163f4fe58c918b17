// Hand-made publication modules of issue 4.1 for the TOC reader tests: a
// module is put together from its code, issue, language, title and content.
#pragma once

#include <string>

namespace toc_test_xml {
// The defaults make a complete module, so a test sets just the fields it is about. The values go
// into the XML as they are, without escaping: a & or < must already be written as an entity, and
// sTitle, sStatus and sContent have to be well-formed fragments.
struct SPm41 {
  std::string sModelic = "BIKE";
  std::string sIssuer = "C3002";
  std::string sNumber = "00001";
  std::string sVolume = "00";
  std::string sLanguage = "en";
  std::string sCountry = "US";
  std::string sIssNo = "001";
  std::string sInWork = "00";
  std::string sTitle = "<pmTitle>Bike</pmTitle>";  // inside pmAddressItems
  // Written twice by sText, in issueInfo and in pmStatus, so the two places agree.
  std::string sIssueType = "new";
  std::string sStatus;  // inside pmStatus
  std::string sContent = "<content/>";
};

// Shared by sText and sPmRef, so a reference built from the same SPm41 carries exactly the code of
// the module it points at.
inline std::string sPmCode(const SPm41& pm) {
  return "<pmCode modelIdentCode=\"" + pm.sModelic + "\" pmIssuer=\"" + pm.sIssuer + "\" pmNumber=\"" + pm.sNumber +
         "\" pmVolume=\"" + pm.sVolume + "\"/>";
}

// Here language comes before issueInfo, while in sPmRef issueInfo comes first. The element order
// is part of the format, so the two strings can't be merged into one helper as they stand.
inline std::string sText(const SPm41& pm) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<pm xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_4-1/xml_schema_flat/pm.xsd\">\n"
         "<identAndStatusSection><pmAddress><pmIdent>" +
         sPmCode(pm) + "<language languageIsoCode=\"" + pm.sLanguage + "\" countryIsoCode=\"" + pm.sCountry +
         "\"/><issueInfo issueNumber=\"" + pm.sIssNo + "\" inWork=\"" + pm.sInWork + "\" issueType=\"" +
         pm.sIssueType + "\"/></pmIdent>\n<pmAddressItems><issueDate year=\"2024\" month=\"05\" day=\"17\"/>" + pm.sTitle +
         "</pmAddressItems></pmAddress>\n<pmStatus issueType=\"" + pm.sIssueType + "\">" + pm.sStatus +
         "</pmStatus></identAndStatusSection>\n" + pm.sContent + "\n</pm>\n";
}

// A module reference with the info code; title markup inside dmRefAddressItems.
inline std::string sDmRef(const std::string& infoCode,
                          const std::string& title = "<dmTitle><techName>Bike</techName><infoName>Info</infoName>"
                                                     "</dmTitle>") {
  // Apart from infoCode the code is the fixed one that sDm41 writes, so sDmRef("001") refers to
  // the module made by sDm41("001").
  return "<dmRef><dmRefIdent><dmCode modelIdentCode=\"BIKE\" systemDiffCode=\"A\" systemCode=\"00\" "
         "subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"00\" disassyCode=\"00\" disassyCodeVariant=\"A\" "
         "infoCode=\"" +
         infoCode +
         "\" infoCodeVariant=\"A\" itemLocationCode=\"D\"/></dmRefIdent><dmRefAddressItems>" + title +
         "</dmRefAddressItems></dmRef>";
}

// A reference to another publication module (with the issue type when asked).
inline std::string sPmRef(const SPm41& pm, const std::string& title = "", bool issueType = false) {
  // The optional issue type continues the inWork attribute that is still open: the added text
  // closes its quote and leaves its own value open, and the following "/> closes whichever came
  // last. With true the result is inWork="00" issueType="new". An empty title drops the whole
  // pmRefAddressItems element.
  return "<pmRef><pmRefIdent>" + sPmCode(pm) + "<issueInfo issueNumber=\"" + pm.sIssNo + "\" inWork=\"" +
         pm.sInWork + (issueType ? "\" issueType=\"" + pm.sIssueType : std::string()) + "\"/><language languageIsoCode=\"" + pm.sLanguage + "\" countryIsoCode=\"" + pm.sCountry +
         "\"/></pmRefIdent>" + (title.empty() ? std::string() : "<pmRefAddressItems>" + title + "</pmRefAddressItems>") +
         "</pmRef>";
}

// A data module (of the type's schema) with the info code.
inline std::string sDm41(const std::string& infoCode, const std::string& schema = "descript") {
  // The schema changes nothing but the .xsd name in the header; the content element stays empty
  // for each of them.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dmodule "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_4-1/xml_schema_flat/" +
         schema +
         ".xsd\"><identAndStatusSection><dmAddress><dmIdent><dmCode modelIdentCode=\"BIKE\" "
         "systemDiffCode=\"A\" systemCode=\"00\" subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"00\" "
         "disassyCode=\"00\" disassyCodeVariant=\"A\" infoCode=\"" +
         infoCode +
         "\" infoCodeVariant=\"A\" itemLocationCode=\"D\"/><language languageIsoCode=\"en\" "
         "countryIsoCode=\"US\"/><issueInfo issueNumber=\"001\" inWork=\"00\"/></dmIdent></dmAddress>"
         "<dmStatus issueType=\"new\"/></identAndStatusSection><content/></dmodule>\n";
}

// The file name the input folder holds a module under.
inline std::string sFileName(const SPm41& pm) {
  // The language part is fixed and does not follow sLanguage or sCountry. The defaults give
  // PMC-BIKE-C3002-00001-00_001-00_EN-US.xml.
  return "PMC-" + pm.sModelic + "-" + pm.sIssuer + "-" + pm.sNumber + "-" + pm.sVolume + "_" + pm.sIssNo + "-" +
         pm.sInWork + "_EN-US.xml";
}
}  // namespace toc_test_xml
