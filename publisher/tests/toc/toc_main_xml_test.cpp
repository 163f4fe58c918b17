// MainTOC.xml: status blocks, entry elements and folders, the appendix and
// the texts as ASCII XML.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "library/message_ids.h"
#include "fundel/message_ids.h"
#include "fundel/versions.h"
#include "toc/toc_ivz_fixture.h"
#include "xml/document.h"

namespace toc_main_xml_test {
using namespace toc_ivz_test;

// An own-format sub-publication with its code, title and exist flag.
class CMainSubToc : public CTocEntryZERAN {
 public:
  // The root serves as parent too, so the entry hangs directly under it. Without the exist flag
  // the entry stands for a sub-publication that is listed but not there.
  CMainSubToc(CTocEntry* root, const wchar_t* code, const wchar_t* title, bool exists) : CTocEntryZERAN(root, root) {
    msCode = code;
    msTitle = title;
    if (exists) SetFlagExist();
  }
};

// Builds an entry of type T, sets its level and appends it to the list of toc as a raw pointer.
// Nothing here deletes it; the returned pointer is only for further set-up. Root and parent come
// from the caller's arguments, so they must fit the toc that receives the entry.
template <class T, class... TArgs>
T* Add(CTocEntryTOC& toc, DWORD level, TArgs&&... args) {
  T* entry = new T(std::forward<TArgs>(args)...);
  entry->SetLevel(level);
  toc.rvGetTOCNotConst().push_back(entry);
  return entry;
}

// The file with the machine's domains and the reading day made neutral.
std::string sNeutral(std::string text, const CTocEntryTOC& toc) {
  // One pattern covers both attributes: $1 puts back Win or Dns, and [^']* stops at the closing
  // quote. So appServerWinDomain='ABC' becomes appServerWinDomain='*' and the rest of the line
  // stays comparable.
  text = std::regex_replace(text, std::regex("appServer(Win|Dns)Domain='[^']*'"), "appServer$1Domain='*'");
  const std::string date = sToString(toc.sGetIssDate());
  // Each search starts again at the front of the text. The loop ends because the replacement
  // doesn't contain the date; it relies on the date not being empty, since an empty string is
  // found at every position.
  for (std::size_t at = text.find(date); at != std::string::npos; at = text.find(date))
    text.replace(at, date.size(), "yyyy-mm-dd");
  return text;
}

bool oWellFormed(const std::string& text) {
  CXmlDocument doc = CXmlDocument::create();
  return doc.loadXML(sToWString(text));
}

// The run of the golden files: a TOC file with chapters and modules, and
// entries of every other kind added to it.
CTocEntryTOC& rBuildTree(CIvzRun& run, const std::string& language) {
  // Modules 001 to 003 are referred to by the TOC file below. 004 gets its entry by hand further
  // down, and 020 gets none at all.
  run.AddModule("001", "descript", "Frame", "Description");
  run.AddModule("002");
  run.AddModule("003");
  run.AddModule("004", "descript", "Found", "Unlinked");
  run.AddModule("020", "descript", "Early", "A");
  // The title holds escaped markup characters, so the writer has to escape them again after the
  // read. The second module title adds a character beyond 16 bits, and the chapter "Last" has no
  // children.
  run.Add("BIKE-C3002-00001.xml",
          sToc(sChapItem("Chap &lt;1&gt; &amp;", sDocItem("", "001") + sDocItem("Caf\u00e9 \U0001F600", "002")) +
                   sDocItem("Three", "003") + sChapItem("Last", ""),
               language));
  // The file must be in the run before it is read. Entries added from here on follow those from
  // the file, which fixes their order in the golden files.
  CTocEntryTOC& toc = run.rReadToc("BIKE-C3002-00001.xml");
  auto* file = Add<CTocEntryFile>(toc, 0, &toc, &toc, L"x.pdf");
  file->SetTitle(L"A file");
  file->SetFlagExist();
  // This module has a code but no file, while the next one has both the file and the code of
  // module 004.
  Add<CTocEntryDM>(toc, 0, &toc, &toc)->SetDMC(L"BIKE-MISSING");
  auto* unlinked = Add<CTocEntryDM>(toc, 0, &toc, &toc, sToWString(sDmFile("004")));
  unlinked->SetDMC(sToWString(sDmc("004")));
  Add<CTocEntryEx>(toc, 0, &toc, &toc);
  Add<CTocEntryVZ>(toc, 0, &toc, &toc);
  // The children go into the sub-publication's own list and name it as root and parent, not the
  // outer TOC. One of them is a chapter with an empty title. SUB-2 below is the opposite case,
  // with no children and no exist flag.
  auto* sub = Add<CMainSubToc>(toc, 0, &toc, L"SUB-1", L"Sub one", true);
  Add<CTocEntryDM>(*sub, 0, sub, sub)->SetDMC(L"IN-SUB");
  Add<CTocEntryChap>(*sub, 0, sub, sub, 1u, L"")->SetTitle(L"");
  Add<CMainSubToc>(toc, 0, &toc, L"SUB-2", L"Sub two", false);
  return toc;
}

TEST_F(TocIvzTest, MainTocByteForByte) {
  for (const char* language : {"en", "de"}) {
    // A fresh run for each language keeps entries and settings of the first pass out of the
    // second.
    CIvzRun run;
    run.rSettings().rGetIniOutput().SetWebServer(L"http://host");
    run.muLifeCycle = 1010;
    CTocEntryTOC& toc = rBuildTree(run, language);
    run.pCGetToc()->WriteIVZ_XML(run.mTemp.Wide("pub"));
    const std::string text = run.Read("pub/MainTOC.xml");
    // Only the golden comparison uses the neutral text; the checks after it look at the file as
    // written.
    ExpectGolden(sNeutral(text, toc), std::string("main_toc_") + language + ".xml");
    EXPECT_TRUE(oWellFormed(text)) << language;
    EXPECT_EQ(text.find_first_of("\x80\xff"), std::string::npos) << "pure ASCII";
  }
}

TEST_F(TocIvzTest, MainTocStatusValuesFromTheRun) {
  // AUTO and NONE are settings rather than names, so both print as "---", while PLV prints as
  // itself. The publication ID is written even when it is 0.
  struct SCase {
    const char* name;
    const wchar_t* mandator;
    DWORD pubId;
    const char* mandatorLine;
    const char* pubIdLine;
  } cases[] = {
      {"AUTO", L"AUTO", 7, "<value key='mandator' label='Mandator'>---</value>",
       "<value key='PubID' label='PubID' hidden=''>7</value>"},
      {"NONE", L"NONE", 0, "<value key='mandator' label='Mandator'>---</value>",
       "<value key='PubID' label='PubID' hidden=''>0</value>"},
      {"named", L"PLV", 9, "<value key='mandator' label='Mandator'>PLV</value>",
       "<value key='PubID' label='PubID' hidden=''>9</value>"},
  };
  for (const SCase& c : cases) {
    CIvzRun run;
    CIniTOC& settings = run.rSettings().rGetIniTOC();
    settings.AddToMandatorList(L"PLV");
    settings.SetMandator(c.mandator, 1);
    run.muPubId = c.pubId;
    run.Add("BIKE-C3002-00001.xml", sToc(""));
    run.rReadToc("BIKE-C3002-00001.xml");
    run.pCGetToc()->WriteIVZ_XML(run.mTemp.Wide("pub"));
    const std::string text = run.Read("pub/MainTOC.xml");
    EXPECT_NE(text.find(c.mandatorLine), std::string::npos) << c.name;
    EXPECT_NE(text.find(c.pubIdLine), std::string::npos) << c.name;
    // These four lines are the same in each case: three values stay empty, and PubVersID is 12
    // while PubID goes from 7 to 0 to 9.
    for (const char* empty : {"<value key='PubVersNum' label='Version'></value>",
                              "<value key='PubVersDate' label='Version Date'></value>",
                              "<value key='DBVersion' label='DB Version'></value>",
                              "<value key='PubVersID' label='PubVersID' hidden=''>12</value>"})
      EXPECT_NE(text.find(empty), std::string::npos) << c.name << ": without a database writer";
    // The closing tag must follow the opening one directly, with CR LF line ends, so a stray entry
    // or blank line between them fails the test.
    EXPECT_NE(text.find("<content>\r\n</content>\r\n</toc>\r\n"), std::string::npos) << "nothing to list";
  }
}

TEST_F(TocIvzTest, MainTocOutsideARunAndUnwritable) {
  CHubReset reset;
  CRecordingListener listener;
  CTempFolder temp;
  // With neither root nor parent this TOC stands alone, and the values below are the writer's
  // defaults. The language is passed in explicitly, unlike in the calls made on a run's TOC.
  CTocEntryZERAN toc(nullptr, nullptr);
  toc.SetTitle(L"Alone");
  toc.WriteIVZ_XML(temp.Wide(), eLangEnglish);
  const std::string text = GetFile(temp / "MainTOC.xml");
  EXPECT_TRUE(oWellFormed(text));
  EXPECT_NE(text.find("secClass='1' specVers='0'"), std::string::npos);
  EXPECT_NE(text.find("<value key='AppServer' label='Data Server'></value>"), std::string::npos);
  EXPECT_NE(text.find("<value key='PubLifeCyc' label='Edition'>release</value>"), std::string::npos);
  EXPECT_NE(text.find("<value key='PubID' label='PubID' hidden=''>0</value>"), std::string::npos);
  EXPECT_NE(text.find("<value key='PubTitle' label='Publication Title'>Alone</value>"), std::string::npos);

  // The subfolder "missing" was not created, so the file can't be opened there. The failure has to
  // arrive as an error message; an exception would fail the test.
  toc.WriteIVZ_XML(temp.Wide("missing"), eLangEnglish);
  EXPECT_TRUE(listener.oHas(MSG_ERROR, fundel_msg::kFileCannotSaved));
}

TEST(TocMainText, AttributeTextsAndVerificationTexts) {
  CHubReset reset;
  const struct {
    const wchar_t* text;
    bool dash;
    bool empty;
    eLanguage language;
    const char* expected;
  } texts[] = {
      {L"", true, false, eLangEnglish, "---"},
      {L"", false, true, eLangEnglish, "&lt;empty&gt;"},
      {L"", false, true, eLangGerman, "&lt;leer&gt;"},
      {L"", false, false, eLangEnglish, ""},
      {L"a<b&c'\"d>", true, true, eLangEnglish, "a&lt;b&amp;c&apos;&quot;d&gt;"},
      {L"\u00e9\u20ac", false, false, eLangEnglish, "&#xE9;&#x20AC;"},
      {L"x\xD83D\xDE00y", false, false, eLangEnglish, "x&#x1F600;y"},
  };
  for (const auto& t : texts)
    EXPECT_EQ(CTocEntryTOC::sXmlAttrText(t.text, t.dash, t.empty, t.language), t.expected) << t.expected;
  EXPECT_EQ(CTocEntryTOC::sXmlAttrMsg(eLangGerman, pressel_msg::kEmpty), "&lt;leer&gt;");

  // The low four bits describe the first verification, the high four the second: 1 is tabletop, 2
  // onobject, 4 both. With 0x03 the lowest bit wins. The separator needs both halves to be
  // non-zero, so 0x20 has none, while 0x81 keeps it although 0x80 has no text of its own.
  const struct {
    DWORD qa;
    const char* text;
  } qas[] = {
      {0, "unverified"},
      {0x01, "1st ver: tabletop"},
      {0x02, "1st ver: onobject"},
      {0x04, "1st ver: tabletop & onobject"},
      {0x03, "1st ver: tabletop"},
      {0x11, "1st ver: tabletop | 2nd ver: tabletop"},
      {0x22, "1st ver: onobject | 2nd ver: onobject"},
      {0x44, "1st ver: tabletop & onobject | 2nd ver: tabletop & onobject"},
      {0x20, "2nd ver: onobject"},
      {0x81, "1st ver: tabletop | "},
  };
  for (const auto& q : qas) EXPECT_EQ(CTocEntryTOC::sGetQAVerText(q.qa), q.text) << q.qa;
}

}  // namespace toc_main_xml_test
