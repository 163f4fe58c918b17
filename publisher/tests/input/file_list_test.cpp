// The input file list: collection rules, maps, duplicates, BREX modules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "helpers/dm_key.h"
#include "input/file_list.h"
#include "library/message_ids.h"
#include "pressel/run.h"
#include "pressel_test_helpers.h"
#include "pubdb/electric.h"
#include "run/run_log.h"
#include "temp_dir.h"

namespace file_list_test {

// The dmCode element of a code "MODEL-SDC-SYS-ASSY-DISASSY+VAR-INFO+VAR-LOC"
// in the style of the default BREX codes (system "01", sub-systems "0").
std::string sDmCode(const std::string& modelic, const std::string& sdc, const std::string& disassyVariant,
                    const std::string& infoVariant, const std::string& disassy = "00") {
  // The result is an XML element, not a bare code. For TESTA, A, A, A it stands for
  // TESTA-A-01-00-0000-00A-022A-D: the two sub-system digits are joined, and each variant follows
  // its own number. The information code is always 022, so only its variant can differ.
  return "<dmCode modelIdentCode=\"" + modelic + "\" systemDiffCode=\"" + sdc +
         "\" systemCode=\"01\" subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"0000\" disassyCode=\"" + disassy +
         "\" disassyCodeVariant=\"" + disassyVariant + "\" infoCode=\"022\" infoCodeVariant=\"" + infoVariant +
         "\" itemLocationCode=\"D\"/>";
}

// A 4.1 module of the schema ("descript", "brex", "proced") with an optional BREX reference.
std::string sModule(const std::string& code, const std::string& schema, const std::string& issue,
                    const std::string& lang, const std::string& brexCode = "") {
  // The folder S1000D_4-1 in the schema location carries the issue, and the file name after it
  // carries the module type. Both have to stay in this form for the head to be read as a 4.1
  // module. The country is DE for every language, so "en" gives en-DE.
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dmodule "
                     "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                     "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_4-1/xml_schema_flat/" +
                     schema + ".xsd\">\n<identAndStatusSection><dmAddress><dmIdent>" + code +
                     "<language languageIsoCode=\"" + lang + "\" countryIsoCode=\"DE\"/><issueInfo issueNumber=\"" +
                     issue + "\" inWork=\"00\"/></dmIdent></dmAddress><dmStatus issueType=\"new\">";
  // An empty brexCode leaves the whole element out. Such a module names no BREX of its own, which
  // the test of the mandator's default relies on.
  if (!brexCode.empty()) text += "<brexDmRef><dmRef><dmRefIdent>" + brexCode + "</dmRefIdent></dmRef></brexDmRef>";
  return text + "</dmStatus></identAndStatusSection><content><description><para>T</para></description></content>"
                "</dmodule>";
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an empty
// string and no error, so a log that was never written reads as one without the searched line.
std::string sReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// These constants hold dmCode elements ready for sModule, both as a module's own code and as its
// BREX reference. To compare with rsGetDMC the dashed form is needed instead.
const std::string kCodeA = sDmCode("TESTA", "A", "A", "A");
const std::string kCodeB = sDmCode("TESTB", "B", "A", "A");
const std::string kBrex1 = sDmCode("BREXONE", "A", "A", "A");
const std::string kBrex2 = sDmCode("BREXTWO", "A", "A", "A");
const std::string kPlv340 = sDmCode("DERVO3", "C", "A", "C");   // DERVO3-C-01-00-0000-00A-022C-D
const std::string kPlvOther = sDmCode("DERVO", "C", "A", "A", "01");  // DERVO-C-01-00-0000-01A-022A-D

// Gives each test its own temporary folder tree, publishing run and set of helpers. "in" takes the
// input modules and "dtd/BREX" the system BREX modules. gtest builds a new fixture for every
// TEST_F, so settings changed on the run do not carry over to another test, though they do carry
// over between the passes of a loop.
class FileListTest : public ::testing::Test {
 protected:
  FileListTest() : mRun(mJob, eLangEnglish, nullptr, nullptr) {
    mRun.pCGetPubSetsNotConst()->SetBaseOut(sToWString(mDir.sPath("out")));
    // create_directories also makes the parents, so this creates "out" and the next line "in".
    std::filesystem::create_directories(mDir.sPath("out/__Tmp"));
    std::filesystem::create_directories(mDir.sPath("in/sub"));
    std::filesystem::create_directories(mDir.sPath("dtd/BREX"));
    // The catalog is pointed at the temporary tree, so the BREX modules a test writes there are
    // the ones in the run's catalog.
    mRun.pCGetPubSetsNotConst()->rGetIniMain().SetDTDCatalog(sToWString(mDir.sPath("dtd")));
  }
  // Returns the path in the wide form that AddFileHead takes, so writing and adding a file can be
  // one expression.
  std::wstring Write(const std::string& relative, const std::string& text) {
    return sToWString(mDir.sWrite(relative, text));
  }
  // A set makes the comparison independent of the order in which the folder is read. Two files of
  // the same name in different folders would count as one.
  std::set<std::wstring> sNames(const CFileList& list) {
    std::set<std::wstring> names;
    for (const CFileHead* head : list.rvGetFiles()) names.insert(head->rsGetFile());
    return names;
  }
  // Clearing first lets a loop call this again with another name without piling up entries. NONE
  // goes in ahead of the wanted mandator, which is then the second entry.
  void SetMandator(const std::wstring& name) {
    CIniTOC& toc = mRun.pCGetPubSetsNotConst()->rGetIniTOC();
    toc.Clear();
    toc.AddToMandatorList(L"NONE");
    toc.AddToMandatorList(name);
    toc.SetMandator(name, 0);
  }
  // Unlike sNames this keeps the list order, because the chain test checks which BREX module comes
  // first.
  std::vector<std::wstring> vBrexDmcs(const CFileList& list) {
    std::vector<std::wstring> dmcs;
    for (const CFileHead* head : list.rvGetBREXFiles()) dmcs.push_back(head->rsGetDMC());
    return dmcs;
  }

  // Members are destroyed in reverse order, so the reset declared first outlives the run and the
  // folder.
  CHubReset mReset;
  CTempDir mDir;
  // Must stay above mRun, whose constructor receives it. In the other order the run would be given
  // a job that is not yet constructed.
  SPublish mJob;
  CPubMain mRun;
};

TEST_F(FileListTest, CollectionRulesAndSubfolders) {
  for (const char* name : {"a.xml", "b.XML", "ICN-1.xml", "icn-2.xml", "DDS_LOAD_BATCH.xml", "load_io_batch.xml",
                           "c.sgm", "sub/d.xml"})
    Write(std::string("in/") + name, "<x/>");
  CFileList flat(mRun.pCGetPubSets());
  flat.FillList(sToWString(mDir.sPath("in")), false);
  // The extension is matched in any case, so b.XML is in and c.sgm is out. The ICN- prefix counts
  // in capitals only: ICN-1.xml is left out while icn-2.xml stays. The two load batch files are
  // dropped, one written in capitals and one in small letters.
  EXPECT_EQ(sNames(flat), (std::set<std::wstring>{L"a.xml", L"b.XML", L"icn-2.xml"}));
  CFileList deep(mRun.pCGetPubSets());
  deep.FillList(sToWString(mDir.sPath("in")), true);
  EXPECT_EQ(sNames(deep), (std::set<std::wstring>{L"a.xml", L"b.XML", L"icn-2.xml", L"d.xml"}));
  // Name and extension are passed separately and without the dot. Mixed case shows that the batch
  // names are compared without regard to case.
  EXPECT_FALSE(CFileList::oCollectableFile(L"Dds_Load_Batch", L"XML"));
  EXPECT_TRUE(CFileList::oCollectableFile(L"icn-3", L"Xml"));
}

TEST_F(FileListTest, DuplicateDmcKeepsTheHigherIssueInEitherOrder) {
  const std::wstring first = Write("in/dm1.xml", sModule(kCodeA, "descript", "001", "de"));
  const std::wstring second = Write("in/dm2.xml", sModule(kCodeA, "descript", "002", "de"));
  // Both orders are tried because a rule such as "the last one wins" would pass in one of them.
  for (bool reversed : {false, true}) {
    CRecordingListener listener;
    CFileList list(mRun.pCGetPubSets());
    list.AddFileHead(reversed ? second : first);
    list.AddFileHead(reversed ? first : second);
    list.Analyse(nullptr, true);
    int warnings = 0;
    for (const SMsgEvent& e : listener.mvEvents)
      if (e.uId == 36568) {
        ++warnings;
        EXPECT_EQ(e.eType, MSG_WARN) << "of two issues the later is used";
        // The texts are the same in both passes: the message names the lower issue first and the
        // published one second, not the files in list order.
        EXPECT_NE(e.sText.find(L"dm1.xml' and '"), std::wstring::npos) << sToString(e.sText);
        EXPECT_NE(e.sText.find(L"dm2.xml' is published"), std::wstring::npos) << sToString(e.sText);
      }
    EXPECT_EQ(warnings, 1);
    // The losing file stays in the file list. Just the map by module and language is reduced to
    // one entry, the one with issue 002.
    EXPECT_EQ(list.rvGetFiles().size(), 2u);
    ASSERT_EQ(list.rwGetDMLang2FHNotConst().size(), 1u);
    EXPECT_EQ(list.rwGetDMLang2FHNotConst().begin()->second->rsGetIssNo(), L"002");
    // Issue and language are left empty in the key, so the lookup has to choose by itself and
    // returns the later issue. Taking the DMC from the first file works in both passes, since the
    // two files share it.
    const CFileHead* found = list.pCFindByDMC(sMakeDMKey(L"", L"", list.rvGetFiles()[0]->rsGetDMC(), L"", L""));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->rsGetIssNo(), L"002");
    EXPECT_EQ(list.uGetSchemaVersMin(), 4u);
    EXPECT_EQ(list.uGetSchemaVersMax(), 4u);
  }
}

// Two files of one issue of one module: the run cannot know which is right,
// says so once as a major naming both, and publishes the shorter name (a
// copy's name adds to the original's), else the first in name order.
TEST_F(FileListTest, TwoFilesOfOneIssueAreAMajorAndTheRuleChoosesOne) {
  // The rows cover the two steps of the rule. DMC-A.xml is shorter than DMC-A-copy.xml and wins by
  // length; DMC-B.xml and DMC-A.xml are equally long, so the name order decides for DMC-A.xml.
  struct SCase {
    const char* one;
    const char* other;
    const char* used;
  } cases[] = {{"DMC-A.xml", "DMC-A-copy.xml", "DMC-A.xml"}, {"DMC-B.xml", "DMC-A.xml", "DMC-A.xml"}};
  for (const SCase& c : cases)
    for (bool reversed : {false, true}) {
      const std::wstring one = Write(std::string("in/") + c.one, sModule(kCodeA, "descript", "003", "en"));
      const std::wstring other = Write(std::string("in/") + c.other, sModule(kCodeA, "descript", "003", "en"));
      CRecordingListener listener;
      CFileList list(mRun.pCGetPubSets());
      list.AddFileHead(reversed ? other : one);
      list.AddFileHead(reversed ? one : other);
      list.Analyse(nullptr, true);
      std::vector<std::wstring> texts;
      // The number alone is not enough: 36568 is also used for two different issues, but as a
      // warning. The type tells the cases apart.
      for (const SMsgEvent& e : listener.mvEvents)
        if (e.uId == 36568 && e.eType == MSG_MAJOR) texts.push_back(e.sText);
      // Exactly one text is required before texts[0] is read, which also shows that the pair is
      // not reported once per file.
      ASSERT_EQ(texts.size(), 1u) << c.one << " " << reversed;
      EXPECT_NE(texts[0].find(sToWString(c.one)), std::wstring::npos) << sToString(texts[0]);
      EXPECT_NE(texts[0].find(sToWString(c.other)), std::wstring::npos) << sToString(texts[0]);
      EXPECT_NE(texts[0].find(sToWString(c.used) + L"' is published"), std::wstring::npos) << sToString(texts[0]);
      ASSERT_EQ(list.rwGetDMLang2FHNotConst().size(), 1u);
      EXPECT_EQ(list.rwGetDMLang2FHNotConst().begin()->second->rsGetFile(), sToWString(c.used)) << reversed;
      // The file names recur between the rows, so each pass removes its files and writes its own
      // pair afresh.
      std::filesystem::remove(sToString(one));
      std::filesystem::remove(sToString(other));
    }
}

// A module with an identification extension stands beside the module of the
// same code without one: both are kept, and a reference without an extension
// finds the module without one, whatever the order of the files.
TEST_F(FileListTest, ModuleWithExtensionBesideTheOneWithout) {
  const std::wstring base = Write("in/base.xml", sModule(kCodeA, "descript", "008", "en"));
  std::string variant = sModule(kCodeA, "descript", "008", "en");
  // Replacing zero characters inserts the extension in front of the code. The first match is the
  // module's own code, as this module has no BREX reference with a second one.
  variant.replace(variant.find("<dmCode"), 0, "<identExtension extensionProducer=\"SF518\" extensionCode=\"CE0701\"/>");
  const std::wstring extended = Write("in/ext.xml", variant);
  for (bool reversed : {false, true}) {
    CRecordingListener listener;
    CFileList list(mRun.pCGetPubSets());
    list.AddFileHead(reversed ? extended : base);
    list.AddFileHead(reversed ? base : extended);
    list.Analyse(nullptr, true);
    EXPECT_FALSE(listener.oHas(MSG_WARN, pressel_msg::kDataModuleInputDataMore));
    EXPECT_FALSE(listener.oHas(MSG_WARN, pressel_msg::kDMCFoundMoreThanOnce)) << "no duplicate";
    // Same code, issue and language, yet two entries: the extension is part of what distinguishes
    // modules.
    EXPECT_EQ(list.rwGetDMLang2FHNotConst().size(), 2u);
    // The DMC does not include the extension. In the reversed pass the first file is the extended
    // one, and its DMC still serves to find the plain module.
    const std::wstring dmc = list.rvGetFiles()[0]->rsGetDMC();
    // The key takes the extension's producer and code, then the DMC, issue and language. Two empty
    // fields in front ask for the module without an extension, not for whichever comes first.
    const CFileHead* plain = list.pCFindByDMC(sMakeDMKey(L"", L"", dmc, L"008", L"en"));
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->rsGetDmeProd().empty()) << "reversed " << reversed;
    const CFileHead* named = list.pCFindByDMC(sMakeDMKey(L"SF518", L"CE0701", dmc, L"008", L"en"));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->sGetDme(), L"SF518-CE0701");
  }
}

TEST_F(FileListTest, TwoLanguagesAndFileLookupByNameOrFullPath) {
  Write("in/sub/Dm1.XML", sModule(kCodeA, "descript", "001", "de"));
  Write("in/sub/dm2.xml", sModule(kCodeA, "descript", "001", "en"));
  for (bool tocList : {false, true}) {
    // The setting has to be in place before the list is filled and analysed, as it decides which
    // kind of lookup works afterwards.
    mRun.pCGetPubSetsNotConst()->rGetIniTOC().SetTocStruct(tocList ? TOCSTRUCT_TOCLIST : TOCSTRUCT_TOC);
    CRecordingListener listener;
    CFileList list(mRun.pCGetPubSets());
    list.FillList(sToWString(mDir.sPath("in")), true);
    list.Analyse(nullptr, false);
    EXPECT_FALSE(listener.oHas(MSG_WARN, pressel_msg::kDataModuleInputDataMore));
    // The same code in two languages still counts as found more than once, but it is not the
    // conflict of two inputs for one module, so both language versions are kept.
    EXPECT_TRUE(listener.oHas(MSG_WARN, pressel_msg::kDMCFoundMoreThanOnce));
    EXPECT_EQ(list.rwGetDMLang2FHNotConst().size(), 2u);
    const std::wstring full = sToWString(mDir.sPath("in/sub/DM1.xml"));
    std::wstring upper = full;
    // The file on disk is Dm1.XML. Upper-casing the complete path, folders included, shows that
    // the lookup ignores case throughout.
    for (wchar_t& c : upper) c = static_cast<wchar_t>(towupper(c));
    // The two lookups exclude each other. With TOCSTRUCT_TOCLIST a file is found by its full path
    // and not by its bare name; with TOCSTRUCT_TOC it is the other way round.
    EXPECT_EQ(list.pCFindFile(upper) != nullptr, tocList);
    EXPECT_EQ(list.pCFindFile(L"DM1.xml") != nullptr, !tocList);
  }
}

TEST_F(FileListTest, BrexChainFromSystemFiles) {
  // The chain runs from dm.xml to BREXONE and from there to BREXTWO, so the second one is reached
  // solely through the reference inside the first.
  Write("dtd/BREX/brex1.xml", sModule(kBrex1, "brex", "001", "en", kBrex2));
  Write("dtd/BREX/brex2.xml", sModule(kBrex2, "brex", "001", "en"));
  Write("in/dm.xml", sModule(kCodeA, "descript", "001", "en", kBrex1));
  Write("in/proc.xml", sModule(kCodeB, "proced", "001", "en"));
  // Refers to the proced module TESTB as its BREX. The target exists but has the wrong type, which
  // gives the error expected below instead of a third BREX entry.
  Write("in/refproc.xml", sModule(sDmCode("TESTC", "A", "A", "A"), "descript", "001", "en", kCodeB));
  CRecordingListener listener;
  CFileList list(mRun.pCGetPubSets());
  list.FillList(sToWString(mDir.sPath("in")), false);
  // A second FillList adds to the list and does not replace it, so input and system modules are
  // analysed together.
  list.FillList(sToWString(mDir.sPath("dtd/BREX")), false);
  list.Analyse(nullptr, true);
  const std::vector<std::wstring> brex = vBrexDmcs(list);
  ASSERT_EQ(brex.size(), 2u);
  EXPECT_NE(brex[0].find(L"BREXONE"), std::wstring::npos);
  EXPECT_NE(brex[1].find(L"BREXTWO"), std::wstring::npos);
  EXPECT_TRUE(listener.oHas(MSG_ERROR, pressel_msg::kReferencedModuleNotTypeBREX));

  // The same input without the system folder: BREXONE cannot be found, and the proced module is
  // not accepted in its place, so no BREX module remains.
  CFileList withoutSystem(mRun.pCGetPubSets());
  withoutSystem.FillList(sToWString(mDir.sPath("in")), false);
  withoutSystem.Analyse(nullptr, true);
  EXPECT_TRUE(withoutSystem.rvGetBREXFiles().empty());
}

TEST_F(FileListTest, PlvDefaultBrexByMandator) {
  Write("dtd/BREX/plv340.xml", sModule(kPlv340, "brex", "001", "en"));
  Write("dtd/BREX/plvother.xml", sModule(kPlvOther, "brex", "001", "en"));
  // This module names no BREX, so whatever ends up in the BREX list comes from the mandator's
  // default.
  Write("in/dm.xml", sModule(kCodeA, "descript", "001", "en"));
  // Both default modules lie in the folder in each pass. PLV_3.4.0 has to pick the DERVO3 code and
  // PLV_3.3.1 the DERVO one, leaving the other out.
  struct {
    const wchar_t* mandator;
    const wchar_t* dmc;
  } cases[] = {
      {L"PLV_3.4.0", L"DERVO3-C-01-00-0000-00A-022C-D"},
      {L"PLV_3.3.1", L"DERVO-C-01-00-0000-01A-022A-D"},
  };
  for (const auto& c : cases) {
    SetMandator(c.mandator);
    CFileList list(mRun.pCGetPubSets());
    list.FillList(sToWString(mDir.sPath("in")), false);
    list.FillList(sToWString(mDir.sPath("dtd/BREX")), false);
    list.Analyse(nullptr, true);
    EXPECT_EQ(vBrexDmcs(list), std::vector<std::wstring>{c.dmc});  // only the mandator's default
  }
}

TEST_F(FileListTest, SchemaRangeAndKindsHandedToTheDataSet) {
  CFileList empty(mRun.pCGetPubSets());
  empty.AddFileHead(sToWString(std::string(ZERAN_TEST_DATA) + "/input/ds.xml"));
  empty.AddFileHead(sToWString(std::string(ZERAN_TEST_DATA) + "/input/applic.xml"));
  CPubDataSet dataSet(&mRun);
  empty.Analyse(dataSet.fnAddInputFile(), true);
  // No data module took part, so the range keeps its start values. The minimum of 99 lies above
  // the maximum of 0, which marks an empty range; the first module then lowers one and raises the
  // other.
  EXPECT_EQ(empty.uGetSchemaVersMin(), 99u);
  EXPECT_EQ(empty.uGetSchemaVersMax(), 0u);
  // The callback passed to Analyse sorts by kind: the supplement goes to one collection and the
  // applicability file to the other.
  EXPECT_EQ(dataSet.rvGetSuppls().size(), 1u);
  EXPECT_EQ(dataSet.rvGetCfgs().size(), 1u);

  CFileList list(mRun.pCGetPubSets());
  list.AddFileHead(sToWString(std::string(ZERAN_TEST_DATA) + "/input/dm23_dtd.xml"));
  list.AddFileHead(Write("in/dm.xml", sModule(kCodeA, "descript", "001", "en")));
  list.Analyse(nullptr, true);
  // Mixing a 2.3 and a 4.1 module gives 2 to 4, as just the major number counts.
  EXPECT_EQ(list.uGetSchemaVersMin(), 2u);
  EXPECT_EQ(list.uGetSchemaVersMax(), 4u);
  list.Clear();
  EXPECT_TRUE(list.rvGetFiles().empty());
  EXPECT_EQ(list.uGetSchemaVersMax(), 4u);  // Clear keeps the range
}

// In a QOR run the list hands its import and configuration files on in list
// order; the data set fills one wiring slot per kind, and a second file of a
// slot stays out with a warning naming both.
TEST_F(FileListTest, QorFilesFillOneWiringSlotEach) {
  // Needed before the analysis: without a QOR mandator config.xml is answered with the message
  // that one must be set.
  SetMandator(L"QOR_MUROK");
  mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetCreateElectric(true);
  const std::string config = sReadFile(std::string(ZERAN_TEST_DATA) + "/input/config.xml");
  // The array fixes the list order, which decides who gets a slot. The files are added one by one
  // below because a folder scan would not promise this order.
  const std::wstring files[] = {
      Write("in/nomenc1.xml", "<Import Table='E_ELEC_NOMENC'><Row/></Import>"),
      Write("in/config1.xml", config),
      Write("in/desc.xml", "<Import Table='E_DATA_DESC'><Row/></Import>"),
      Write("in/nomenc2.xml", "<Import Table='E_ELEC_NOMENC'><Row/></Import>"),
      Write("in/config2.xml", config),
  };
  CRecordingListener listener;
  CFileList list(mRun.pCGetPubSets());
  for (const std::wstring& file : files) list.AddFileHead(file);
  CPubDataSet dataSet(&mRun);
  list.Analyse(dataSet.fnAddInputFile(), false);
  const CElectric& electric = dataSet.rCGetElectric();
  // The three pointers are checked with ASSERT since they are dereferenced next, and a slot that
  // was not filled is null.
  ASSERT_NE(electric.pCGetNomenc(), nullptr);
  ASSERT_NE(electric.pCGetConfig(), nullptr);
  ASSERT_NE(electric.pCGetDataDesc(), nullptr);
  // The first file of a kind keeps the slot. nomenc2.xml and config2.xml come later and must not
  // replace it.
  EXPECT_EQ(electric.pCGetNomenc()->rsGetFile(), L"nomenc1.xml");
  EXPECT_EQ(electric.pCGetConfig()->rsGetFile(), L"config1.xml");
  EXPECT_EQ(electric.pCGetDataDesc()->rsGetFile(), L"desc.xml");
  // No file of this kind is in the list, so the slot stays null.
  EXPECT_EQ(electric.pCGetDataDescDM(), nullptr);
  std::vector<std::wstring> warnings;
  // The two slot conflicts carry different numbers, so both are collected into one vector. That
  // keeps their order: the conflict over nomenc2.xml comes first, as it stands before config2.xml
  // in the list.
  for (const SMsgEvent& e : listener.mvEvents)
    if (e.eType == MSG_WARN && (e.uId == 36821 || e.uId == 36822)) warnings.push_back(e.sText);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find(L"'E_ELEC_NOMENC'"), std::wstring::npos) << sToString(warnings[0]);
  EXPECT_NE(warnings[0].find(L"nomenc1.xml' vs. '"), std::wstring::npos) << sToString(warnings[0]);
  EXPECT_NE(warnings[1].find(L"config1.xml' vs. '"), std::wstring::npos) << sToString(warnings[1]);
}

TEST_F(FileListTest, QorModelFileWithTwoIdsGoesToTheInternalLog) {
  mJob.eEnviron = PUBENV_KORLA;  // the internal log takes run lines of KORLA checks
  mJob.eType = CREA_CHECK;
  SetMandator(L"QOR_MUROK");
  mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetCreateElectric(true);
  pressel::OpenInternalLog(sToWString(mDir.sPath("VXIntern.log")), &mRun);
  // One ID is the normal case and must leave no line. With M1 and M2 the log has to list both.
  struct {
    const char* ids;
    bool logged;
  } cases[] = {{"<ID>M1</ID>", false}, {"<ID>M1</ID><ID>M2</ID>", true}};
  for (const auto& c : cases) {
    // Each pass starts without an old log, so a line found afterwards was written by that pass.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(mDir.sPath("VXIntern.log"));
    // The same file name is overwritten in each pass, which keeps the list at a single file.
    Write("in/model.xml", std::string("<Import Table=\"MODEL\"><Row>") + c.ids + "</Row></Import>");
    CRecordingListener listener;
    CFileList list(mRun.pCGetPubSets());
    list.FillList(sToWString(mDir.sPath("in")), false);
    list.Analyse(nullptr, true);
    ASSERT_EQ(list.rvGetFiles().size(), 1u);
    EXPECT_EQ(list.rvGetFiles()[0]->eGetType(), CFileHead::FT_QOR_MODEL);
    // The second ID shows up in the internal log alone; the file keeps its kind and no critical
    // message reaches the listener.
    EXPECT_FALSE(listener.oHas(MSG_CRITICAL, pressel_msg::kCurrentlyProcessedXMLFileDoes));
    const std::string log = sReadFile(mDir.sPath("VXIntern.log"));
    EXPECT_EQ(log.find("QOR_MODEL - \tmore than one MODELIC: | M1 | M2") != std::string::npos, c.logged)
        << c.ids << ": " << log;
  }
  // The log is a static member and outlives this test, while mRun goes with the fixture. It is
  // closed and detached here so that later tests do not write through a pointer to a destroyed
  // run.
  CPubMainBase::gmVXInternalLog.CleanUp();
  CPubMainBase::gmVXInternalLog.mpRun = nullptr;  // the run ends with the test
}

}  // namespace file_list_test
