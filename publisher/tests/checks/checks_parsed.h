// Hand-made modules of the older vocabulary (issues 1.7 and 2.3) with the
// status values a test chooses, parsed by the module model into modules
// whose checks the tests call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "checks/checks_fixture.h"
#include "module/mod_fixture.h"
#include "tags/tag_figure.h"
#include "tags/tag_refs.h"

namespace checks_test {

struct SStatusText {
  std::string sIssue = "2-3";
  std::string sSchema = "descript";
  std::string sContent = "<descript/>";
  std::string sSubset;
  std::string sModelic = "AJ";
  std::string sTechname = "Tech";
  std::string sInfoname = "Info";
  std::string sIssNo = "003";
  std::string sIssType = "changed";
  std::string sLanguage = "en";
  std::string sSecurity = "1";
  std::string sRpc = "RPC23";
  std::string sRpcName = "Rpc name";
  std::string sOrig = "ORIG2";
  std::string sOrigName = "Orig name";
  std::string sRfu = "<rfu>Update</rfu>";
  std::string sQA = "<unverif/>";
};

inline std::string sStatusModule(const SStatusText& m) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  if (!m.sSubset.empty()) text += "<!DOCTYPE dmodule [\n" + m.sSubset + "\n]>\n";
  return text +
         "<dmodule xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_" + m.sIssue + "/xml_schema_flat/" +
         m.sSchema + ".xsd\">\n<idstatus><dmaddres><dmc><avee><modelic>" + m.sModelic +
         "</modelic><sdc>A</sdc><chapnum>32</chapnum>"
         "<section>1</section><subsect>0</subsect><subject>00</subject><discode>01</discode><discodev>A</discodev>"
         "<incode>520</incode><incodev>A</incodev><itemloc>A</itemloc></avee></dmc>"
         "<dmtitle><techname>" + m.sTechname + "</techname><infoname>" + m.sInfoname + "</infoname></dmtitle>"
         "<issno issno=\"" + m.sIssNo + "\" inwork=\"00\" type=\"" + m.sIssType +
         "\"/><issdate year=\"2024\" month=\"01\" day=\"02\"/><language language=\"" + m.sLanguage +
         "\" country=\"US\"/></dmaddres><status><security class=\"" + m.sSecurity + "\"/><rpc rpcname=\"" +
         m.sRpcName + "\">" + m.sRpc + "</rpc><orig origname=\"" + m.sOrigName + "\">" + m.sOrig + "</orig><qa>" +
         m.sQA + "</qa>" + m.sRfu + "</status></idstatus>\n<content>" + m.sContent + "</content>\n</dmodule>\n";
}

// The element objects of the cross-reference checks, made from a loaded
// tree: the figure at "figure" with its graphic and hotspot, the legend's
// term at the path given, and one cross reference per element of the name;
// the last of them stands in the term, the others in a paragraph.
struct SXrefScene {
  SXrefScene(CMod& module, const CXmlNode& root, const std::wstring& xrefName, const std::wstring& termPath)
      : figure(&module, root.selectSingleNode(L"figure")), term(&module, root.selectSingleNode(termPath)),
        para(&module, L"para") {
    CTagFigGraph* graphic = figure.pAddGraphic(&module, root.selectSingleNode(L"figure/*[1]"));
    CTagHotspot* hotspot = graphic->pAddHotspot(&module, root.selectSingleNode(L"figure/*[1]/hotspot"));
    hotspot->SetXREFType(eXREFHotspot);
    figure.SetXREFType(eXREFFigure);
    for (const CXmlNode& node : root.selectNodes(xrefName)) {
      owned.push_back(std::make_unique<CTagXREF>(&module, node));
      owned.back()->SetParent(&para);
      xrefs.push_back(owned.back().get());
    }
    xrefs.back()->SetParent(&term);
  }
  CTagFigure figure;
  CTagLegTerm term;
  CTagElement para;
  std::vector<std::unique_ptr<CTagXREF>> owned;
  std::vector<CTagXREF*> xrefs;
};

class ChecksParsedTest : public mod_test::ModTest {
 protected:
  // The module of the class, parsed from the text.
  template <class T = CCheckMod>
  T& rParsed(const std::string& file, const std::string& text) {
    auto module = std::make_unique<T>(&rHead(file, text), &mRun);
    EXPECT_TRUE(CMod::oParse(module.get())) << file;
    T& result = *module;
    mvModules.push_back(std::move(module));
    return result;
  }
  void SetMandator(const std::wstring& name) {
    CIniTOC& toc = mRun.pCGetPubSetsNotConst()->rGetIniTOC();
    toc.Clear();
    for (const wchar_t* entry : {L"NONE", L"QOR", L"PLV_3.4.0", L"PLV_3.3.1"}) toc.AddToMandatorList(entry);
    toc.SetMandator(name, 0);
  }

  CXmlNode Load(const std::wstring& text) {
    mvDocs.push_back(CXmlDocument::create());
    EXPECT_TRUE(mvDocs.back().loadXML(text)) << mvDocs.back().parseError().sReason;
    return mvDocs.back().documentElement();
  }
  static std::vector<std::wstring> vCorrections(const CMod& module) { return checks_test::vCorrections(module); }

  std::vector<CXmlDocument> mvDocs;
  std::vector<std::unique_ptr<CMod>> mvModules;
};

}  // namespace checks_test
