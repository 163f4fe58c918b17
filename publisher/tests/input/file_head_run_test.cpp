// The analysis inside a run: profiles, QOR files, rewritten heads and the pool.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "fundel/convert.h"
#include "fundel/encodings.h"
#include "fundel/file_head_reader.h"
#include "fundel/special_chars.h"
#include "fundel/thread_pool.h"
#include "input/file_head.h"
#include "input/head_rewrite.h"
#include "pressel/settings.h"
#include "pressel_test_helpers.h"
#include "temp_dir.h"

namespace file_head_run_test {

std::wstring sData(const char* name) { return sToWString(std::string(ZERAN_TEST_DATA) + "/input/" + name); }
// Analyses without a message block, given as a typed null. Tests that want a block make one in a
// scope of their own.
bool oAnalyse(CFileHead& head) { return head.oAnalyse(static_cast<CMessage::CBlock*>(nullptr)); }

// Binary, so that line ends and the UTF-16 mark come through unchanged. A file that cannot be
// opened gives an empty string.
std::string sRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The settings of a run with an output base in a temporary folder.
class FileHeadRunTest : public ::testing::Test {
 protected:
  FileHeadRunTest() {
    // Rewritten heads are written below this base, in __Tmp. Setting a base again replaces it,
    // which CopyThatCannotBeWrittenIsCritical uses to make the writing fail.
    mSettings.SetBaseOut(sToWString(mDir.sPath("out")));
    std::filesystem::create_directories(mDir.sPath("out/__Tmp"));
  }
  CIniTOC& rToc() { return mSettings.rGetIniTOC(); }
  void SetProfile(const wchar_t* name) { rToc().SetMandator(name, 1); }

  // Members are built in this order and destroyed in reverse, so the reset surrounds the life of
  // the folder and the settings.
  CHubReset mReset;
  CTempDir mDir;
  CPubSettings mSettings;
};

TEST_F(FileHeadRunTest, BrexReferenceSelectsTheProfile) {
  struct SCase {
    const char* file;
    bool inList;
    // The names of the list string come behind NONE, which has index 1: PLV_3.4 gets 2 and
    // PLV_3.3.1 gets 3. A profile that the BREX reference names but the list lacks gives
    // 0xFFFFFFFF and still counts as user defined.
    DWORD index;
    bool userDefined;
  } cases[] = {
      {"dm41_http.xml", true, 2, true},          // DERVO3 004: PLV_3.4
      {"dm40_schema.xml", true, 3, true},        // DERVO 003: PLV_3.3.1
      {"dm41_http.xml", false, 0xFFFFFFFFu, true},
      {"dm19_age.xml", true, 1, false},          // no BREX reference: NONE
  };
  for (const SCase& c : cases) {
    std::vector<std::wstring> list;
    CIniTOC::InitMandatorList(list, c.inList ? L"PLV_3.4,PLV_3.3.1" : L"PLV_3.3.0");
    // The settings live through the whole loop. Without clearing, the names would be added behind
    // those of the case before and the expected indexes would not fit.
    rToc().Clear();
    for (const std::wstring& name : list) rToc().AddToMandatorList(name);
    CFileHead head(sData(c.file), &mSettings);
    ASSERT_TRUE(oAnalyse(head)) << c.file;
    EXPECT_EQ(head.uGetIdxMandator(), c.index) << c.file << " " << c.inList;
    EXPECT_EQ(head.oIsMandatorUserDef(), c.userDefined) << c.file;
  }
}

TEST_F(FileHeadRunTest, QorFilesNeedAQorProfile) {
  // With debugging on, every row reports 36261. RewrittenHeadsGoToTemporaryCopies does not switch
  // it on and expects no event at all.
  rCGetMsgInst().SetDebug(true);
  struct SCase {
    const char* file;
    bool qor;
    bool electric;
    CFileHead::eFileType type;
    // The ids in the order they arrive. A configuration without a QOR profile gives 36819 and a
    // data description 36820, while a model without one, or a description with the electric option
    // off, is passed over with 36261 alone.
    std::vector<DWORD> ids;
  } cases[] = {
      {"config.xml", true, false, CFileHead::FT_QOR_CONFIG, {36261, 36264}},
      {"config.xml", false, false, CFileHead::FT_NONE, {36261, 36819}},
      {"config_empty.xml", true, false, CFileHead::FT_NONE, {36261}},
      {"import_model.xml", true, true, CFileHead::FT_QOR_MODEL, {36261}},
      {"import_model.xml", false, true, CFileHead::FT_NONE, {36261}},
      {"import_desc.xml", true, true, CFileHead::FT_QOR_DATADESC, {36261, 36264}},
      {"import_desc.xml", false, true, CFileHead::FT_NONE, {36261, 36820}},
      {"import_desc.xml", true, false, CFileHead::FT_NONE, {36261}},
      {"import_other.xml", true, true, CFileHead::FT_NONE, {36261, 36272}},
      {"import_nomenc.xml", true, true, CFileHead::FT_QOR_NOMENC, {36261, 36264}},
      {"import_desc_dm.xml", true, true, CFileHead::FT_QOR_DATADESC_DM, {36261, 36264}},
  };
  // File name and label in turn, read in steps of two below. The model file has no pair because
  // its rows expect no 36264.
  const char* labels[] = {"import_nomenc.xml", "QOR Nomenc", "import_desc_dm.xml", "QOR Data Desc DM",
                          "config.xml", "QOR Config", "import_desc.xml", "QOR Data Desc"};
  // These two are written here, the other files come from the test data; the loop takes the local
  // file when there is one. One table name is in lower case and one in upper case, and both are
  // recognised.
  mDir.sWrite("import_nomenc.xml", "<Import Table='e_elec_nomenc'><Row/></Import>");
  mDir.sWrite("import_desc_dm.xml", "<Import Table='E_DATA_DESC_DM'><Row/></Import>");
  for (const SCase& c : cases) {
    SetProfile(c.qor ? L"QOR_MUROK" : L"NONE");
    mSettings.rGetIniConfig().SetCreateElectric(c.electric);
    CRecordingListener listener;
    const std::string local = mDir.sPath(c.file);
    CFileHead head(std::filesystem::exists(local) ? sToWString(local) : sData(c.file), &mSettings);
    {
      // The scope ends the block before the events are compared, so whatever its end sends is
      // already in the list.
      CMessage::CBlock block;
      // True in every row: a file of no usable type is skipped with a message and does not fail
      // the analysis.
      EXPECT_TRUE(head.oAnalyse(&block)) << c.file;
    }
    EXPECT_EQ(head.eGetType(), c.type) << c.file << " qor " << c.qor;
    // The closing MSG_FINISHED events are left out, so that the table names the messages alone.
    std::vector<DWORD> ids;
    for (const SMsgEvent& e : listener.mvEvents)
      if (e.eType != MSG_FINISHED) ids.push_back(e.uId);
    EXPECT_EQ(ids, c.ids) << c.file << " qor " << c.qor;
    // Looks only at the events that came. That they did come is what the comparison of the ids
    // above makes sure of.
    for (const SMsgEvent& e : listener.mvEvents) {
      if (e.uId == 36820) {
        EXPECT_NE(e.sText.find(L"named 'E_DATA_DESC'"), std::wstring::npos);
      }
      if (e.uId == 36272) {
        EXPECT_EQ(e.sText, L"File type skipped: Import|OTHER_TABLE");
      }
      for (std::size_t i = 0; i < std::size(labels); i += 2) {
        if (e.uId == 36264 && std::string(c.file) == labels[i]) {
          EXPECT_EQ(e.sText, L"File type: " + sToWString(labels[i + 1])) << c.file;
        }
      }
    }
  }
}

TEST_F(FileHeadRunTest, SystemFilesAreAnalysedWithoutTheirLines) {
  rCGetMsgInst().SetDebug(true);
  // The place decides, not the content: below the catalogue folder this copy of dm41_http.xml is a
  // system file, while the same file in the test data is not.
  mSettings.rGetIniMain().SetDTDCatalog(sToWString(mDir.sPath("cat")));
  std::filesystem::create_directories(mDir.sPath("cat/BREX"));
  std::filesystem::copy_file(std::string(ZERAN_TEST_DATA) + "/input/dm41_http.xml", mDir.sPath("cat/BREX/brex.xml"));
  CRecordingListener listener;
  CFileHead head(sToWString(mDir.sPath("cat/BREX/brex.xml")), &mSettings);
  EXPECT_TRUE(head.oIsSystemFile());
  {
    CMessage::CBlock block;
    EXPECT_TRUE(head.oAnalyse(&block));
  }
  EXPECT_EQ(head.eGetModType(), DESCRIPT);
  // Empty although debugging is on, yet the module type was read: the analysis ran in full and
  // only its messages are held back.
  EXPECT_TRUE(listener.mvEvents.empty());
  CFileHead other(sData("dm41_http.xml"), &mSettings);
  EXPECT_FALSE(other.oIsSystemFile());
}

TEST_F(FileHeadRunTest, WrongStatusDataIsCritical) {
  struct SCase {
    const char* name;
    const char* text;
    DWORD id;
  } cases[] = {
      {"pm.xml", "<pm><idstatus><pmaddres><issno issno='1'/></pmaddres></idstatus><content/></pm>", 36540},
      {"io.xml", "<io><idstatus><ioaddres><issno issno='1'/></ioaddres></idstatus><content/></io>", 36540},
      {"ds.xml", "<ds><dsstatus><dsissno issno='1'/></dsstatus><dscontent/></ds>", 36471},
  };
  for (const SCase& c : cases) {
    CRecordingListener listener;
    CFileHead head(c.text != nullptr ? sToWString(mDir.sWrite(c.name, c.text)) : sData(c.name), &mSettings);
    EXPECT_FALSE(oAnalyse(head)) << c.name;
    // Guards the back() calls below, which have no defined result on an empty list.
    ASSERT_FALSE(listener.mvEvents.empty()) << c.name;
    EXPECT_EQ(listener.mvEvents.back().uId, c.id) << c.name;
    EXPECT_EQ(listener.mvEvents.back().eType, MSG_CRITICAL) << c.name;
    if (c.id == 36540) {
      // The file, the field and the schema (none declared) named.
      const std::wstring& text = listener.mvEvents.back().sText;
      EXPECT_NE(text.find(sToWString(c.name) + L"' contains wrong status data: '"), std::wstring::npos) << sToString(text);
      EXPECT_NE(text.find(L"(schema: '-')"), std::wstring::npos) << sToString(text);
    }
  }
  // A module of an issue the run does not support is that module's fault
  // alone: no kind, and why, for the run to say where it cites it.
  CRecordingListener listener;
  CFileHead head(sData("dm10.xml"), &mSettings);
  // True, unlike the three cases above: the unsupported issue is kept in rGetFault with its id and
  // the issue number, and the caller can go on with the other files.
  EXPECT_TRUE(oAnalyse(head));
  EXPECT_EQ(head.eGetType(), CFileHead::FT_NONE);
  EXPECT_EQ(head.rGetFault().uId, 36566u);
  EXPECT_EQ(head.rGetFault().sDetail, L"10.0");
  for (const SMsgEvent& e : listener.mvEvents) EXPECT_NE(e.eType, MSG_CRITICAL) << e.uId;
}

TEST_F(FileHeadRunTest, RewrittenHeadsGoToTemporaryCopies) {
  const std::string original = sRead(std::string(ZERAN_TEST_DATA) + "/input/dm_notation.xml");
  // The same file name in two folders, and a UTF-16 copy with a mark.
  std::filesystem::create_directories(mDir.sPath("a"));
  std::filesystem::create_directories(mDir.sPath("b"));
  const std::string first = mDir.sWrite("a/dm.xml", original);
  std::wstring wide = sToWString(original);
  const std::size_t decl = wide.find(L"UTF-8");
  // The declaration has to agree with the bytes written below. If it still said UTF-8, the copy
  // would contradict its own encoding.
  wide.replace(decl, 5, L"UTF-16");
  WriteFileEncoding(wide, mDir.sPath("b/dm.xml").c_str(), eEncodingUTF16LE, true);

  CRecordingListener listener;
  CFileHead a(sToWString(first), &mSettings);
  // The order matters. The first head takes the plain name in __Tmp, and the second finds dm.xml
  // taken and goes to the numbered folder 1.
  ASSERT_TRUE(oAnalyse(a));
  CFileHead b(sToWString(mDir.sPath("b/dm.xml")), &mSettings);
  ASSERT_TRUE(oAnalyse(b));
  EXPECT_TRUE(listener.mvEvents.empty());
  EXPECT_EQ(a.rsGetFileComplete(), sToWString(mDir.sPath("out/__Tmp/dm.xml")));
  EXPECT_EQ(b.rsGetFileComplete(), sToWString(mDir.sPath("out/__Tmp/1/dm.xml"))) << "same name: its own copy";
  for (CFileHead* head : {&a, &b}) {
    EXPECT_EQ(head->eGetModType(), DESCRIPT);
    EXPECT_EQ(head->rsGetDMC(), L"S1000DBIKE-AAA-D00-00-00-00AA-041A-D");
    EXPECT_TRUE(head->rsGetText().empty()) << "in a run the text is not kept";
  }
  EXPECT_EQ(sRead(first), original) << "the input is never changed";
  const std::string copyA = sRead(mDir.sPath("out/__Tmp/dm.xml"));
  // The line break is part of the search text on purpose: the body also holds "%ISOEntities;",
  // followed by a blank, and that one has to stay.
  EXPECT_EQ(copyA.find("%ISOEntities;\n"), std::string::npos);
  EXPECT_EQ(copyA.find("<!NOTATION"), std::string::npos);
  // The graphic's entity keeps its NDATA name although the notation declarations are gone; only
  // the declarations are taken out.
  EXPECT_NE(copyA.find("<!ENTITY ICN-1 SYSTEM \"ICN-1.cgm\" NDATA cgm>"), std::string::npos);
  EXPECT_NE(copyA.find("%ISOEntities; stays &#xE4;"), std::string::npos) << "the body keeps its text";
  const std::string copyB = sRead(mDir.sPath("out/__Tmp/1/dm.xml"));
  // ASSERT, so that an empty or missing copy ends the test here instead of being compared below.
  ASSERT_GE(copyB.size(), 2u);
  EXPECT_EQ(copyB.substr(0, 2), std::string("\xFF\xFE")) << "UTF-16 with its mark";
  // Both start with values that would be wrong, so the checks pass only if sFromEncoding sets them
  // from the file.
  eEncoding encoding = eEncoding8Bit;
  bool mark = false;
  sFromEncoding(mDir.sPath("out/__Tmp/1/dm.xml").c_str(), encoding, mark);
  EXPECT_EQ(encoding, eEncodingUTF16LE);
  EXPECT_TRUE(mark);
  std::set<std::string> left;
  const std::filesystem::path copies = mDir.sPath("out/__Tmp");
  // The iterator also lists folders, hence the entry "1" beside "1/dm.xml". A set makes the order
  // of the listing irrelevant. A temporary file left over from writing would show up here.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(copies))
    left.insert(entry.path().lexically_relative(copies).string());
  EXPECT_EQ(left, (std::set<std::string>{"1", "1/dm.xml", "dm.xml"})) << "the copies alone, nothing beside them";
}

TEST_F(FileHeadRunTest, CopyThatCannotBeWrittenIsCritical) {
  // The base is now a plain file, so no __Tmp folder can be made below it and writing the copy has
  // to fail.
  mSettings.SetBaseOut(sToWString(mDir.sWrite("plainfile", "x")));
  CRecordingListener listener;
  CFileHead head(sData("dm_notation.xml"), &mSettings);
  EXPECT_FALSE(oAnalyse(head));
  ASSERT_FALSE(listener.mvEvents.empty());
  EXPECT_EQ(listener.mvEvents.back().uId, 36648u);
  EXPECT_EQ(listener.mvEvents.back().sText, L"Parser error in file 'dm_notation.xml': ReplaceISO");
  // After the failure the head still names its input, not a copy that does not exist.
  EXPECT_EQ(head.rsGetFileComplete(), sData("dm_notation.xml"));
}

TEST_F(FileHeadRunTest, PoolAnalysesEveryHead) {
  // Owns the heads while the pool works on the plain pointers in the same order, so owned[i] is
  // the i-th name of the list below.
  std::vector<std::unique_ptr<CFileHead>> owned;
  std::vector<CFileHead*> heads;
  for (const char* name : {"dm41_http.xml", "dm23_dtd.xml", "pm41.xml", "ds.xml", "dm30.xml", "dm19_age.xml"}) {
    owned.push_back(std::make_unique<CFileHead>(sData(name), &mSettings));
    heads.push_back(owned.back().get());
  }
  CThreadPool<CFileHead> pool(heads);
  // Fewer threads than heads, so threads take several heads in turn. All six share mSettings.
  pool.SetMaxThreads(3);
  pool.SetNextListener(&rCGetMsgInst());
  // Has to exist before Run, or the first progress events would be missed.
  CRecordingListener listener;
  EXPECT_NO_THROW(pool.Run(&CFileHead::oAnalyse));
  EXPECT_EQ(owned[0]->eGetModType(), DESCRIPT);
  EXPECT_EQ(owned[1]->eGetModType(), PROCED);
  EXPECT_TRUE(owned[2]->oIsTypePM());
  EXPECT_TRUE(owned[3]->oIsTypeDS());
  // dm30.xml ends without a type, and the heads around it are still analysed: one such file
  // neither throws nor stops the pool.
  EXPECT_EQ(owned[4]->eGetType(), CFileHead::FT_NONE);
  EXPECT_EQ(owned[5]->rsGetSchemaVersion(), L"1.9");
  int progress = 0;
  for (const SMsgEvent& e : listener.mvEvents) progress += e.eType == MSG_POOL_PROGRESS;
  // One progress event for each of the six heads, whichever thread handled it.
  EXPECT_EQ(progress, 6);
}

// Outside a run the rewritten text stays in memory; only the rewrite makes
// the SGML-style notation parseable.
TEST(HeadRewrite, OutsideARunTheTextStaysInMemory) {
  CHubReset reset;
  CRecordingListener listener;
  CTempDir dir;
  std::string text = sRead(std::string(ZERAN_TEST_DATA) + "/input/dm_notation.xml");
  const std::size_t iso = text.find("%ISOEntities;\n");
  // 13 characters and the line break. If the test data no longer holds the reference, iso is npos
  // and erase throws, so the test cannot go on with the wrong text.
  text.erase(iso, 14);  // only the notation is left to remove
  const std::string path = dir.sWrite("dm.xml", text);
  CFileHead head(sToWString(path));
  ASSERT_TRUE(head.oAnalyse(static_cast<CMessage::CBlock*>(nullptr)));
  EXPECT_TRUE(listener.mvEvents.empty());
  // Without settings there is no folder for a copy: the path stays that of the input, and the
  // changed text is found in rsGetText only.
  EXPECT_EQ(head.rsGetFileComplete(), sToWString(path));
  EXPECT_EQ(head.eGetModType(), DESCRIPT);
  EXPECT_EQ(head.rsGetText().find(L"<!NOTATION"), std::wstring::npos);
  // The position is that of the root tag in the rewritten text. Had it not been moved back by the
  // length of the removed notation, these 9 characters would start further on.
  EXPECT_EQ(head.rsGetText().substr(head.uGetPosEndHeader(), 9), L"<dmodule ");
  // Without the rewrite the head does not parse.
  CFileHeadContent reader;
  std::wstring code, error;
  reader.AddXPath(std::wstring(L"/dmodule/identAndStatusSection/dmAddress/dmIdent/dmCode"), &code, eStrOpNone);
  // Reads the unchanged file from disk. If this ever parsed, the checks above would no longer show
  // that the rewrite is needed.
  EXPECT_FALSE(reader.oParseFile(sToWString(path), error));
}

// A text and its head position before and after one of the head's rewrites.
struct SRewriteCase {
  const char* name;
  const wchar_t* text;
  // The end of the head as an offset into the text. A rewrite takes it by reference and moves it
  // by whatever it adds or removes in front of it, so that it still marks the same place.
  std::uint64_t pos;
  const wchar_t* expected;
  std::uint64_t expectedPos;
};

void ExpectRewrites(const std::vector<SRewriteCase>& cases,
                    const std::function<void(std::wstring&, std::uint64_t&)>& rewrite) {
  for (const SRewriteCase& c : cases) {
    std::wstring text = c.text;
    std::uint64_t pos = c.pos;
    rewrite(text, pos);
    EXPECT_EQ(text, c.expected) << c.name;
    EXPECT_EQ(pos, c.expectedPos) << c.name;
  }
}

TEST(HeadRewrite, TextOperations) {
  struct SCase {
    const char* name;
    const wchar_t* text;
    const wchar_t* expected;
    std::uint64_t pos;
    // In the first row the head ends at 61. Two declarations of 20 characters and two line ends of
    // 2 each go, 44 in all, leaving 17. A position inside a removed declaration moves to its
    // start, so 3 becomes 0. An unfinished declaration leaves the text as it was, even the
    // complete one before it.
    std::uint64_t expectedPos;
  } cases[] = {
      {"two declarations with line breaks", L"<!DOCTYPE d [\n<!NOTATION a SYSTEM>\r\n<!NOTATION b SYSTEM>\n\n]>\n<d/>",
       L"<!DOCTYPE d [\n]>\n<d/>", 61, 17},
      {"declaration without end", L"<!NOTATION a SYSTEM>\n<!NOTATION b SYSTEM", L"<!NOTATION a SYSTEM>\n<!NOTATION b SYSTEM",
       40, 40},
      {"no < before the first: the later one is still removed", L"!NOTATION a> <!NOTATION b x>\n<r/>",
       L"!NOTATION a> <r/>", 29, 13},
      {"only before the head position", L"<!NOTATION a x> <r><!NOTATION b y></r>", L"<r><!NOTATION b y></r>", 16, 0},
      {"one that starts before the head position and ends after it", L"<!NOTATION a x> <r/>", L"<r/>", 3, 0},
      {"apart ones each removed, the text between them kept",
       L"<!NOTATION a x>\n<!--c--><!NOTATION b y> <!ENTITY e 'v'><r><!NOTATION d z></r>",
       L"<!--c--><!ENTITY e 'v'><r><!NOTATION d z></r>", 57, 25},
      {"none", L"<r/>", L"<r/>", 0, 0},
  };
  for (const SCase& c : cases) {
    std::wstring text = c.text;
    std::uint64_t pos = c.pos;
    pressel_input::RemoveHeadNotations(text, pos);
    EXPECT_EQ(text, c.expected) << c.name;
    EXPECT_EQ(pos, c.expectedPos) << c.name;
  }
  {
    // A module's own notation stays between the removed ones, whose runs of white space go.
    std::wstring text = L"<!DOCTYPE d [\n<!NOTATION cgm SYSTEM 'cgm'>\n<!NOTATION\tstp SYSTEM 'stp'>\n"
                        L"<!NOTATION png SYSTEM 'png'>\n]><d/>";
    std::uint64_t pos = 100;
    // The function says which names to keep. Position 100 stands right behind the png declaration;
    // after the removal it is 42, right behind the kept stp one: 14 characters of DOCTYPE line and
    // 28 of declaration.
    pressel_input::RemoveHeadNotations(text, pos, [](const std::wstring& name) { return name == L"stp"; });
    EXPECT_EQ(text, L"<!DOCTYPE d [\n<!NOTATION\tstp SYSTEM 'stp'>\n]><d/>");
    EXPECT_EQ(pos, 42u);
  }
  // Each blank put in before the head's end moves the end by one, 18 to 19 in the first row. A
  // pair with its > in the head and its % in the body is left alone. The largest value means the
  // whole text and comes back unchanged.
  ExpectRewrites(
      {
          {"the body keeps its characters", L"<!ENTITY a 'x'>%b;<r>>%</r>", 18, L"<!ENTITY a 'x'> %b;<r>>%</r>", 19},
          {"one across the head's end stays", L"a>%b>%", 2, L"a>%b>%", 2},
          {"the whole text", L">%a>%", ~std::uint64_t{0}, L"> %a> %", ~std::uint64_t{0}},
      },
      [](std::wstring& text, std::uint64_t& pos) { pressel_input::ReplaceInHead(text, L">%", L"> %", pos); });
}

TEST(HeadRewrite, IsoEntitiesOfHeadAndBodyEachOnTheirOwn) {
  // Head and body are both replaced, but each for itself, so a reference cut by the position stays
  // as it is. &auml; and &#xE4; are both 6 characters long, which is why the positions in this
  // table do not move; unknown names are kept.
  ExpectRewrites(
      {
          {"no reference", L"<!DOCTYPE d []><d>a;b</d>", 15, L"<!DOCTYPE d []><d>a;b</d>", 15},
          {"in the head", L"<!-- &auml; --><d/>", 15, L"<!-- &#xE4; --><d/>", 15},
          {"in the body only", L"<h/><d>&auml;&unknown;</d>", 4, L"<h/><d>&#xE4;&unknown;</d>", 4},
          {"spanning the head's end stays", L"<h/>&au" L"ml;<d/>", 7, L"<h/>&auml;<d/>", 7},
          {"the whole text", L"&auml;<d>&auml;</d>", ~std::uint64_t{0}, L"&#xE4;<d>&#xE4;</d>", ~std::uint64_t{0}},
          {"a position past the end", L"<d>&auml;</d>", 99, L"<d>&#xE4;</d>", 99},
      },
      pressel_input::ReplaceIsoEntities);
  // Texts of references, near-references and plain runs at every head position.
  std::mt19937 random(20261220);
  const wchar_t* pieces[] = {L"&auml;", L"&amp;", L"&#233;", L"&#10;", L"&nosuch;", L"&", L";", L"<d>", L"text "};
  for (int round = 0; round < 300; ++round) {
    std::wstring text;
    for (int n = static_cast<int>(random() % 8); n > 0; --n) text += pieces[random() % std::size(pieces)];
    // An empty text takes 0, as the remainder by a size of 0 is undefined.
    const std::size_t at = text.empty() ? 0 : random() % text.size();
    std::wstring head = text.substr(0, at), body = text.substr(at);
    // The expected result comes from replacing the two halves separately. The function under test
    // gets the whole text and the cut, and must give the halves joined and the length of the new
    // head, also when the cut falls inside a reference.
    ReplaceCharSGMLISO(head);
    ReplaceCharSGMLISO(body);
    std::uint64_t pos = at;
    pressel_input::ReplaceIsoEntities(text, pos);
    EXPECT_EQ(text, head + body) << round;
    EXPECT_EQ(pos, head.size()) << round;
  }
}

TEST(HeadRewrite, NeedsBlankOnlyRewritesInARunAsACopy) {
  CHubReset reset;
  CTempDir dir;
  // Neither a notation nor an ISO reference in it: the blank between > and %e; is the only change
  // the head needs, and that alone must lead to a copy. The >% in the content must stay.
  const std::string text =
      "<?xml version='1.0'?>\n<!DOCTYPE pm [<!ENTITY % e \"<!ENTITY g 'z'>\">%e;<!ENTITY f 'y'>]>\n"
      "<pm><idstatus><pmaddres><pmc><modelic>AJ</modelic><pmissuer>C</pmissuer><pmnumber>1</pmnumber>"
      "<pmvolume>0</pmvolume></pmc></pmaddres></idstatus><content>a>%b</content></pm>";
  const std::string path = dir.sWrite("pm.xml", text);
  CPubSettings settings;
  // Unlike the fixture's constructor, this test makes no out/__Tmp itself; the folder has to come
  // from writing the copy.
  settings.SetBaseOut(sToWString(dir.sPath("out")));
  CFileHead head(sToWString(path), &settings);
  ASSERT_TRUE(head.oAnalyse(static_cast<CMessage::CBlock*>(nullptr)));
  EXPECT_EQ(head.rsGetFileComplete(), sToWString(dir.sPath("out/__Tmp/pm.xml")));
  const std::string copy = sRead(dir.sPath("out/__Tmp/pm.xml"));
  EXPECT_NE(copy.find("'z'>\"> %e;"), std::string::npos);
  EXPECT_NE(copy.find("a>%b</content>"), std::string::npos);
  EXPECT_EQ(head.rsGetCode(), L"AJ-C-1-0");
}

}  // namespace file_head_run_test
