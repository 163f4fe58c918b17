// The META-INF lists of a package: headers, module rows, the TOC list, the
// suspend and resume list, a list that cannot be written and a stop request.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "../toc/toc_ivz_fixture.h"
#include "dataset/meta_inf.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "pressel/engine.h"

namespace meta_inf_test {
using namespace toc_ivz_test;

// The file names are relative to the folder "meta" of the run. The parts list must stay the first
// entry: the test of the stop takes its header as kHeaders[0][1].
const char* const kHeaders[][2] = {
    {"PartsList.txt", "IPP,CSN,ISN,FileIndex,MFC,PNR,NSN,DFP,RFD\r\n"},
    {"ImageList.txt", "FileIndex,ICN,Filename,Extension,ID,Title,VXID,Num\r\n"},
    {"TableList.txt", "FileIndex,Title,VXID\r\n"},
    {"ApplGroupList.txt", "FileIndex,GroupIndex,DisplayText,Inline,Defect,Ident\r\n"},
    {"ApplModelList.txt", "FileIndex,ModelIndex,ApplType,ModelInt,Inline,AndModelIndex,ApplGroupID\r\n"},
    {"ApplInfoList.txt", "ModelIndex,InfoType,T01,T02,T03,Grp\r\n"},
    {"DMReqPers.txt", "FileIndex,Person,Perscat,Perskill,Trade,EsttimeInt,EsttimeStr\r\n"},
    {"DMSuSuSpa.txt", "SuSuSpaID,FileIndex,Type,Nomen,QtyInt,QtyStr,UOM\r\n"},
    {"File2IPCLink.txt", "SuSuSpaID,FileIndex,RefType,T01,T02,T03\r\n"},
    {"File2DMLink.txt", "FileIndex,RefFileIndex,RefDMC,RefIssno,RefLang,RefTarget,ContextTag,State\r\n"},
};
// Kept apart from kHeaders, since this list gets rows as soon as the run has modules. The 23
// columns are those of the expected rows below, where the two empty fields after the title are
// DMEPRODUCER and DMECODE.
const char kModuleHeader[] =
    "FileIndex,DMC,Filename,ModType,Title,DMEPRODUCER,DMECODE,MODELIC,SDC_SUPEQVC,CHAPNUM_ECSCS,SECTION_EIDC,"
    "SUBSECT,SUBJECT_CIDC,DISCODE,DISCODEV,INCODE,INCODEV,ITEMLOC,ISSNO,ISSDATE,Language,Country,SpecVers\r\n";

// A module whose parts rows request a stop of the run.
class CStopMod : public CMod {
 public:
  const std::wstring& rsGetTypeTag() const override { return msTag; }
  CTag::eRelPath eGetTypeTag() const override { return static_cast<CTag::eRelPath>(58); }
  // The row is written and the answer is true, so the write itself succeeds. Only the stop set in
  // between can end the run, and the caller has to notice it after the call.
  bool WriteCsvCSN(std::FILE* file, DWORD) override {
    std::fputs("row\r\n", file);
    SetPubDllStop();
    return true;
  }

 private:
  std::wstring msTag;
};

class CMetaRun : public CIvzRun {
 public:
  explicit CMetaRun(eCreation kind = CREA_NEW) : CIvzRun(kind) { std::filesystem::create_directories(mTemp / "meta"); }
  // Builds the map anew on each call, from the main TOC entry, if there is one, and the entries a
  // test put into mSubs. Without a main entry the map holds just those.
  void Write() {
    std::map<std::wstring, CTocEntryTOC*> tocMap;
    if (CTocEntryTOC* root = pCGetTocNotConst()->pGetMainTocEntryNotConst()) tocMap[root->rsGetCode()] = root;
    for (auto& [code, sub] : mSubs) tocMap[code] = sub;
    pCGetDataSet()->WriteMetaInf(mTemp.Wide("meta"), *pCGetToc(), tocMap);
  }
  std::string sList(const std::string& name) const { return Read("meta/" + name); }
  // Plain pointers that are not deleted here: a test puts in the address of its own local entry,
  // which must live until Write has returned.
  std::map<std::wstring, CTocEntryTOC*> mSubs;
};

TEST_F(TocIvzTest, DataSetMetaListsOfTwoModules) {
  CMetaRun run;
  run.AddModule("001", "descript", "Say &quot;hi&quot;", "Info");
  run.AddModule("002", "proced", "Steps", "");
  run.Add("BIKE-C3002-00001.xml", sToc(sDocItem("One", "001")));
  CTocEntryTOC& toc = run.rReadToc("BIKE-C3002-00001.xml");
  CTocEntryZERAN sub(&toc, &toc);
  sub.SetTitle(L"Sub \"x\"");
  run.mSubs[L"SUB-1"] = &sub;
  // Made after the set-up, so it records the messages of the write alone.
  CRecordingListener listener;
  run.Write();
  for (const auto& [name, header] : kHeaders) EXPECT_EQ(run.sList(name), header) << name << ": header only";
  // The title column joins technical name and information name with " - ". The entities of the
  // module text are resolved first and quotes are then doubled for the list: Say &quot;hi&quot;
  // becomes "Say ""hi"" - Info". With an empty information name the separator stays, as in "Steps
  // - ".
  EXPECT_EQ(run.sList("ModuleList.txt"),
            std::string(kModuleHeader) + "1," + sDmc("001") + ",\"" + sDmFile("001") +
                "\",DESCRIPT,\"Say \"\"hi\"\" - Info\",,,S1000DBIKE,AAA,D00,0,0,00,00,AA,001,A,D,002,2024-01-02,en,US,"
                "410\r\n2," +
                sDmc("002") + ",\"" + sDmFile("002") +
                "\",PROCED,\"Steps - \",,,S1000DBIKE,AAA,D00,0,0,00,00,AA,002,A,D,002,2024-01-02,en,US,410\r\n");
  // The rows come in the order of the map's keys, so BIKE-C3002-00001 stands before SUB-1. The
  // last column is 0 for the main TOC and 1 for the added entry.
  EXPECT_EQ(run.sList("TocList.txt"),
            "PMC,Title,PrintCode,MaterialNo,TechRegCode,isSubToc\r\nBIKE-C3002-00001,\"Bike & book\",,,,0\r\n"
            "SUB-1,\"Sub \"\"x\"\"\",,,,1\r\n");
  EXPECT_TRUE(run.Has("meta/MainTOC.xml"));
  EXPECT_TRUE(run.Has("meta/SupplList.txt"));
  EXPECT_FALSE(listener.oHas(MSG_ERROR, fundel_msg::kFileCannotSaved));
}

TEST_F(TocIvzTest, DataSetMetaListThatCannotBeWrittenAndStop) {
  {
    CMetaRun run;
    run.Add("BIKE-C3002-00001.xml", sToc(""));
    run.rReadToc("BIKE-C3002-00001.xml");
    // A folder with the name of a list makes opening that list as a file fail. Two names are
    // blocked, so two failures are expected below.
    std::filesystem::create_directories(run.mTemp / "meta/PartsList.txt");
    std::filesystem::create_directories(run.mTemp / "meta/ApplModelList.txt");
    CRecordingListener listener;
    run.Write();
    std::size_t failures = 0;
    for (const SMsgEvent& e : listener.mvEvents) failures += e.uId == 39018 ? 1 : 0;
    EXPECT_EQ(failures, 2u);
    EXPECT_EQ(run.sList("ModuleList.txt"), kModuleHeader) << "no modules, header only";
    // The three lists ApplGroupList, ApplModelList and ApplInfoList fail together: the one before
    // the blocked name exists but has not even its header, the one after it is never opened.
    EXPECT_EQ(run.sList("ApplGroupList.txt"), "") << "opened before the failure, left empty";
    EXPECT_FALSE(run.Has("meta/ApplInfoList.txt")) << "after the failure, not created";
    EXPECT_TRUE(run.Has("meta/TocList.txt")) << "the lists after the failures are written";
  }
  {
    CMetaRun run;
    run.Add("BIKE-C3002-00001.xml", sToc(""));
    run.rReadToc("BIKE-C3002-00001.xml");
    run.pCGetDataSet()->rvGetModsNotConst().push_back(new CStopMod);  // the data set deletes it
    EXPECT_THROW(run.Write(), CVXExceptionW);
    // The stop outlives the run that it ended, so it is taken back before other runs start.
    ResetPubDllStop();
    EXPECT_EQ(run.sList("PartsList.txt"), std::string(kHeaders[0][1]) + "row\r\n") << "the list of the stop is whole";
    for (const char* later : {"ImageList.txt", "SupplList.txt", "TableList.txt", "TocList.txt"})
      EXPECT_FALSE(run.Has(std::string("meta/") + later)) << later << ": no list after the stop";
  }
}

TEST_F(TocIvzTest, DataSetMetaSuspendAndResumeLists) {
  // The kind given to the constructor decides which of the two lists WriteCsvFileSuspend writes;
  // the other one must not appear.
  for (eCreation kind : {CREA_SUSPEND_Part, CREA_RESUME_Part}) {
    CMetaRun run(kind);
    run.AddModule("001");
    run.Add("BIKE-C3002-00001.xml", sToc(""));
    run.rReadToc("BIKE-C3002-00001.xml");
    run.pCGetDataSet()->WriteCsvFileSuspend(run.mTemp.Wide("meta"));
    const bool suspend = kind == CREA_SUSPEND_Part;
    const std::string text = run.sList(suspend ? "SuspendList.txt" : "ResumeList.txt");
    EXPECT_FALSE(run.Has(suspend ? "meta/ResumeList.txt" : "meta/SuspendList.txt"));
    EXPECT_EQ(text.rfind("Filename,DMC\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("\"" + sDmFile("001") + "\"," + sDmc("001") + "\r\n"), std::string::npos) << text;
    // A TOC file has a row too, with its name in quotes and an empty DMC column.
    EXPECT_NE(text.find("\"BIKE-C3002-00001.xml\",\r\n"), std::string::npos) << text;
  }
}

// The notes are copied only when longer than 5 bytes and holding a note.
TEST_F(TocIvzTest, DataSetMetaCompatibilityNotes) {
  const std::string notes = "<?xml version=\"1.0\"?>\n<Notes><Note id=\"1\">A &amp; B</Note></Notes>\n";
  const struct {
    const char* name;
    const char* source;  // nullptr: no source file
    bool copied;
  } cases[] = {
      {"no source", nullptr, false},
      {"5 bytes", "<Note", false},
      {"without a note", "<?xml version=\"1.0\"?>\n<Notes/>\n", false},
      {"a note", notes.c_str(), true},
  };
  for (const auto& c : cases) {
    CMetaRun run;
    if (c.source != nullptr) run.Put("assets/CompatibilityNotes.xml", c.source);
    CRecordingListener listener;
    pressel_meta_inf::CopyCompatNotes(run.mTemp.Wide("assets/CompatibilityNotes.xml"), run.mTemp.Wide("meta"));
    EXPECT_EQ(run.Has("meta/CompatibilityNotes.xml"), c.copied) << c.name;
    if (c.copied) {
      EXPECT_EQ(run.sList("CompatibilityNotes.xml"), notes) << "copied as it is";
    }
    // Leaving the notes out is a normal outcome and reports no error.
    EXPECT_FALSE(listener.oHas(MSG_ERROR, fundel_msg::kFileCannotCopied39106)) << c.name;
  }
  CMetaRun run;
  run.Put("assets/CompatibilityNotes.xml", notes);
  CRecordingListener listener;
  // The folder "gone" is never created, so notes that qualify for copying have nowhere to go.
  pressel_meta_inf::CopyCompatNotes(run.mTemp.Wide("assets/CompatibilityNotes.xml"), run.mTemp.Wide("gone"));
  EXPECT_TRUE(listener.oHas(MSG_ERROR, fundel_msg::kFileCannotCopied39106)) << "a copy that fails";
}

}  // namespace meta_inf_test
