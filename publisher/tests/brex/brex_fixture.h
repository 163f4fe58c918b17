// A run with a job folder of BREX modules and data modules written by the
// tests, in both vocabularies, and the builders of those modules.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "brex/brex.h"
#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "input/file_list.h"
#include "pressel/run.h"
#include "pressel_test_helpers.h"
#include "temp_dir.h"
#include "xml/document.h"
#include "xml/schema.h"

namespace brex_fixture {

// The dmCode of an issue 4 module; the DMC is modelic + "-A-00-00-00-00A-022A-D".
inline std::string sCode4(const std::string& modelic, const std::string& info = "022") {
  // The values are pasted in unescaped, so they must already fit an XML attribute. The code reads
  // back as the DMC part by part: "AAA" gives AAA-A-00-00-00-00A-022A-D, where the second 00 is
  // subSystemCode "0" joined with subSubSystemCode "0".
  return "<dmCode modelIdentCode=\"" + modelic +
         "\" systemDiffCode=\"A\" systemCode=\"00\" subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"00\" "
         "disassyCode=\"00\" disassyCodeVariant=\"A\" infoCode=\"" + info +
         "\" infoCodeVariant=\"A\" itemLocationCode=\"D\"/>";
}
// Has to stay in step with sCode4 and sAvee: the tests look a module up by this text in rBrex, and
// a changed system or assembly code there would no longer match. Only the model and the info code
// vary.
inline std::wstring sDmc(const std::string& modelic, const std::string& info = "022") {
  return sToWString(modelic + "-A-00-00-00-00A-" + info + "A-D");
}
// The avee code of an issue 2 module; the same DMC as sCode4.
inline std::string sAvee(const std::string& modelic) {
  // The info code is fixed at 022 here, so unlike sCode4 this cannot build the code of another
  // kind of module.
  return "<avee><modelic>" + modelic +
         "</modelic><sdc>A</sdc><chapnum>00</chapnum><section>0</section><subsect>0</subsect><subject>00</subject>"
         "<discode>00</discode><discodev>A</discodev><incode>022</incode><incodev>A</incodev><itemloc>D</itemloc>"
         "</avee>";
}

// One structure object rule and its values (issue 4 vocabulary).
inline std::string sVal4(const std::string& form, const std::string& value, const std::string& text) {
  // The text is the description of the value. It goes in as markup, so a "<" or "&" in it would
  // break the module.
  return "<objectValue valueForm=\"" + form + "\" valueAllowed=\"" + value + "\">" + text + "</objectValue>";
}
// An empty id, flag or use leaves the attribute or element out altogether instead of writing it
// empty. Several values are passed as sVal4 results joined in one string. Rule ("", "//a", "1")
// gives a structureObjectRule without id, an objectPath with allowedObjectFlag 1, and the
// objectUse "Use".
inline std::string sRule4(const std::string& id, const std::string& path, const std::string& flag,
                          const std::string& values = "", const std::string& use = "Use") {
  return "<structureObjectRule" + (id.empty() ? std::string() : " id=\"" + id + "\"") + "><objectPath" +
         (flag.empty() ? std::string() : " allowedObjectFlag=\"" + flag + "\"") + ">" + path + "</objectPath>" +
         (use.empty() ? std::string() : "<objectUse>" + use + "</objectUse>") + values + "</structureObjectRule>";
}
// The flag is written even when empty, unlike the one of sRule4.
inline std::string sNotation4(const std::string& name, const std::string& flag) {
  return "<notationRule><notationName allowedNotationFlag=\"" + flag + "\">" + name + "</notationName></notationRule>";
}
// An empty context leaves rulesContext out, which makes the rules those of no particular schema.
// The rule group is written even without rules, the notation list only when there are notations.
inline std::string sContext4(const std::string& context, const std::string& rules,
                             const std::string& notations = "") {
  return "<contextRules" + (context.empty() ? std::string() : " rulesContext=\"" + context + "\"") +
         "><structureObjectRuleGroup>" + rules + "</structureObjectRuleGroup>" +
         (notations.empty() ? std::string() : "<notationRuleList>" + notations + "</notationRuleList>") +
         "</contextRules>";
}
// An issue 4.1 BREX module with the contexts, referencing the BREX of
// refModelic (none when empty).
inline std::string sBrex4(const std::string& modelic, const std::string& refModelic, const std::string& contexts,
                          const std::string& issueType = "new") {
  // A module that passes its own modelic as refModelic references itself; the tests end a chain
  // that way.
  std::string ref;
  if (!refModelic.empty())
    ref = "<brexDmRef><dmRef><dmRefIdent>" + sCode4(refModelic) + "</dmRefIdent></dmRef></brexDmRef>";
  // Other helpers search this text, so its shape matters. "S1000D_4-1/" must occur first in the
  // schema location, where a test swaps the folder, and the content must open with exactly
  // "<brex>", which sNotWellFormed looks for. The reference before it begins "<brexDmRef>" and so
  // is not mistaken for it.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dmodule "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_4-1/xml_schema_flat/brex.xsd\">"
         "<identAndStatusSection><dmAddress><dmIdent>" +
         sCode4(modelic) +
         "<language languageIsoCode=\"en\" countryIsoCode=\"US\"/><issueInfo issueNumber=\"001\" inWork=\"00\"/>"
         "</dmIdent><dmAddressItems><issueDate year=\"2024\" month=\"03\" day=\"04\"/><dmTitle><techName>Rules " +
         modelic + "</techName><infoName>Business rules</infoName></dmTitle></dmAddressItems></dmAddress>"
                   "<dmStatus issueType=\"" + issueType + "\">" + ref +
         "</dmStatus></identAndStatusSection><content><brex>" + contexts + "</brex></content></dmodule>";
}

// The module with a tag mismatch in its content (its head still reads).
inline std::string sNotWellFormed(std::string text) {
  // The text must contain "<brex>", as the results of sBrex4 and sBrex2 do; without it find gives
  // npos and replace throws std::out_of_range. The x element is closed by y, so a parser stops
  // inside the content, after the identification and status part.
  return text.replace(text.find("<brex>"), 6, "<brex><x></y>");
}

// The same in the issue 2/3 vocabulary.
inline std::string sVal2(const std::string& form, const std::string& v1, const std::string& v2,
                         const std::string& text) {
  // val2 is left out when empty, for values that are not a range; val1 is written regardless.
  return "<objval valtype=\"" + form + "\" val1=\"" + v1 + "\"" + (v2.empty() ? std::string() : " val2=\"" + v2 + "\"") +
         ">" + text + "</objval>";
}
// Unlike sRule4, id and objappl are written even when empty, and the use text cannot be changed.
inline std::string sRule2(const std::string& id, const std::string& path, const std::string& flag,
                          const std::string& values = "") {
  return "<objrule id=\"" + id + "\"><objpath objappl=\"" + flag + "\">" + path + "</objpath><objuse>Use</objuse>" +
         values + "</objrule>";
}
// The context attribute is written even when empty, where sContext4 would leave it out.
inline std::string sContext2(const std::string& context, const std::string& body) {
  return "<contextrules context=\"" + context + "\">" + body + "</contextrules>";
}
// The schema location names the folder S1000D_2-3, so these modules still have their schema when a
// test removes the one of issue 4.1. An empty refModelic leaves the brexref out.
inline std::string sBrex2(const std::string& modelic, const std::string& refModelic, const std::string& contexts) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dmodule "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_2-3/xml_schema_flat/brex.xsd\">"
         "<idstatus><dmaddres><dmc>" +
         sAvee(modelic) +
         "</dmc><dmtitle><techname>Rules</techname><infoname>Business rules</infoname></dmtitle>"
         "<issno issno=\"001\" inwork=\"00\" type=\"new\"/><issdate year=\"2024\" month=\"03\" day=\"04\"/>"
         "<language language=\"en\" country=\"US\"/></dmaddres><status>" +
         (refModelic.empty() ? std::string() : "<brexref><refdm>" + sAvee(refModelic) + "</refdm></brexref>") +
         "</status></idstatus><content><brex>" + contexts + "</brex></content></dmodule>";
}

// An issue 4.1 data module of the schema with the content below <content>.
inline std::string sModule4(const std::string& modelic, const std::string& schema, const std::string& content,
                            const std::string& doctype = "") {
  // The doctype goes between the XML declaration and the root element, the only place where it is
  // allowed. The info code is 040, so a data module and a BREX module with the same modelic still
  // have different DMCs. The schema is given without ".xsd".
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + doctype +
         "<dmodule xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_4-1/xml_schema_flat/" +
         schema + ".xsd\"><identAndStatusSection><dmAddress><dmIdent>" + sCode4(modelic, "040") +
         "<language languageIsoCode=\"en\" countryIsoCode=\"US\"/><issueInfo issueNumber=\"001\" inWork=\"00\"/>"
         "</dmIdent></dmAddress><dmStatus issueType=\"new\"/></identAndStatusSection><content>" +
         content + "</content></dmodule>";
}

// Base of the BREX tests: a run on a temporary job folder, with its messages recorded. A test
// writes modules with Add or AddSystem, then calls Collect, which reads the folders once, and then
// asks rBrex for a module or vTexts and vIds for the messages. Files added after Collect are not
// seen until the list is filled again.
class BrexRunTest : public ::testing::Test {
 protected:
  BrexRunTest() : mRun(mJob, eLangEnglish, nullptr, nullptr) {
    // The catalogue is copied because tests delete and add schemas in it; the shared test data
    // must stay as it is. Without the recursive option the schema subfolders would be missing.
    std::filesystem::copy(std::string(ZERAN_TEST_DATA) + "/brex/dtd", mDir.sPath("dtd"),
                          std::filesystem::copy_options::recursive);
    // The system BREX folder: AddSystem writes here and Collect reads it after the input folder.
    // create_directories accepts a folder that the copy has already brought along.
    std::filesystem::create_directories(mDir.sPath("dtd/BREX"));
    std::filesystem::create_directories(mDir.sPath("out/__Tmp"));
    std::filesystem::create_directories(mDir.sPath("in"));
    // The preview test expects its copies of BREX modules in this folder.
    std::filesystem::create_directories(mDir.sPath("out/__Work/XML"));
    mRun.pCGetPubSetsNotConst()->SetBaseOut(sToWString(mDir.sPath("out")));
    mRun.pCGetPubSetsNotConst()->rGetIniMain().SetDTDCatalog(sToWString(mDir.sPath("dtd")));
    // Static, so not tied to this run; it is called here and again in the destructor, to keep one
    // test's heads from the next.
    CFileHead::CleanUp();
    // Debug messages are needed as well: the preview test counts the "used schema" lines.
    rCGetMsgInst().SetDebug(true);
  }
  // The members still exist while this body runs, so the recorded messages can be printed, one
  // line each with type, id and text.
  ~BrexRunTest() override {
    if (HasFailure())  // the messages tell why
      for (const SMsgEvent& e : mListener.mvEvents) std::printf("  %d %u %s\n", e.eType, e.uId, sToString(e.sText).c_str());
    CFileHead::CleanUp();
  }

  void Add(const std::string& name, const std::string& text) { mDir.sWrite("in/" + name, text); }
  void AddSystem(const std::string& name, const std::string& text) { mDir.sWrite("dtd/BREX/" + name, text); }
  // Analyses the input folder with the run's file list and adds every BREX
  // module to the run's data set in file order; with link, the cascades.
  void Collect(bool link = true) {
    // Both folders have to be in the list before Analyse, which makes the heads that the loop
    // below goes through.
    CFileList& list = *mRun.pCGetFileList();
    list.FillList(sToWString(mDir.sPath("in")), false);
    list.FillList(sToWString(mDir.sPath("dtd/BREX")), false);
    list.Analyse(mRun.pCGetDataSet()->fnAddInputFile(), false);
    // Sorting by name makes the order of reading, and with it the order of the messages,
    // independent of how the file system lists the folders.
    for (const CFileHead* head : vSortedHeads())
      if (head->eGetModType() == BREX) mRun.pCGetDataSet()->AddBrex(head);
    // Linking waits until the modules are added, because a parent may come later in file order:
    // brex_a.xml can reference the module in brex_b.xml.
    if (link) mRun.pCGetDataSet()->LinkBrexes();
  }
  // The analysed heads by file name.
  std::vector<const CFileHead*> vSortedHeads() {
    // A copy of the pointers, so sorting leaves the list's own order alone. The heads still belong
    // to the list and must not be used after it is cleared.
    std::vector<const CFileHead*> heads(mRun.pCGetFileList()->rvGetFiles().begin(),
                                        mRun.pCGetFileList()->rvGetFiles().end());
    std::sort(heads.begin(), heads.end(),
              [](const CFileHead* a, const CFileHead* b) { return a->rsGetFile() < b->rsGetFile(); });
    return heads;
  }
  // The first module with the DMC. A missing one is recorded as a failure, and the first BREX is
  // returned only so that there is something to refer to; the data set must therefore hold at
  // least one.
  const CBrex& rBrex(const std::wstring& dmc) {
    for (const auto& brex : mRun.pCGetDataSet()->rvGetBrexes())
      if (brex->rsGetDMC() == dmc) return *brex;
    ADD_FAILURE() << "no BREX " << sToString(dmc);
    return *mRun.pCGetDataSet()->rvGetBrexes().front();
  }
  // A data module loaded as the module model loads it: validated, with the
  // selection namespaces of the business rules.
  CXmlDocument Load(const std::string& text, const std::string& schemaFolder = "S1000D_4-1",
                    const std::string& schema = "descript") {
    // The schema comes from the arguments, not from the location named in the text, so callers
    // pass a matching pair: the defaults give dtd/S1000D-Schema/S1000D_4-1/descript.xsd.
    CXmlSchemaCollection schemas = CXmlSchemaCollection::create();
    schemas.add(L"", sToWString(mDir.sPath("dtd/S1000D-Schema/" + schemaFolder + "/" + schema + ".xsd")));
    CXmlDocument doc = CXmlDocument::create();
    // Module texts may begin with a doctype that declares entities and notations.
    doc.SetProhibitDTD(false);
    doc.SetSelectionNamespaces(L"xmlns:xlink=\"http://www.w3.org/1999/xlink\"");
    // A failed load marks the test as failed but does not end it; the caller still gets the
    // document.
    EXPECT_TRUE(oLoadXMLValidated(doc, schemas, sToWString(text))) << doc.parseError().sReason.size();
    return doc;
  }
  // The ids of the recorded messages of the type, in order.
  std::vector<DWORD> vIds(eMessageType type) const {
    // Repeats are kept, so comparing with a list of one id also proves that no second message of
    // that type was written.
    std::vector<DWORD> ids;
    for (const SMsgEvent& e : mListener.mvEvents)
      if (e.eType == type) ids.push_back(e.uId);
    return ids;
  }
  // Pool progress events are passed over, so one that carries the same number does not add to the
  // count.
  std::vector<std::wstring> vTexts(DWORD id) const {
    std::vector<std::wstring> texts;
    for (const SMsgEvent& e : mListener.mvEvents)
      if (e.uId == id && e.eType != MSG_POOL_PROGRESS) texts.push_back(e.sText);
    return texts;
  }
  std::size_t uCount(DWORD id) const { return vTexts(id).size(); }

  // The order of the members matters. They are built from top to bottom and destroyed from bottom
  // to top: mJob must exist before mRun, which is constructed from it, and the listener goes
  // before the run, the folder and the reset do.
  CHubReset mReset;
  CTempDir mDir;
  SPublish mJob;
  CPubMain mRun;
  CRecordingListener mListener;
};

}  // namespace brex_fixture
