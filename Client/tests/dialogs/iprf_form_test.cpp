// The review form: reading both manufacturer attributes, the two modes, the
// validations and a save read back through the development server.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "dialog_test_server.h"
#include "fundel/dates.h"
#include "quillon/dialogs/attached_files.h"
#include "quillon/dialogs/iprf_form.h"
#include "quillon/dialogs/iprf_lists.h"
#include "quillon/server/file_transfer.h"
#include "quillon/server/review_calls.h"
#include "rpcmain/free.h"
#include "win/utf8.h"

namespace {

using namespace quillon;
using dialogs_test::CDialogServerTest;

// Drives CIprfForm with review documents built in memory, then once against the development
// server. The form takes the entry, the current version's record and a number: 0 edits the entry,
// while 12 makes a new response to it. The order of calls is Preset for a new response, then Load,
// SetField or oChoose, uValidate where wanted, and Save, which returns the XML with the values for
// the save call. The server test sends that result off and reads it into a second form.
std::wstring sForm(const std::wstring& code) {
  return L"<ipr><iprstat><adress><iprcode modelic=\"ZS\" " + code +
         L" year=\"2024\" seqnum=\"0011\"/><iprtype type=\"q\"/></adress><status>"
         L"<security class=\"3\"/><priority plevel=\"emergency\"/><iprfrm>Reviewers</iprfrm><iprto>Authors</iprto>"
         L"<prcstat type=\"open\"/><dmc>ZS-A</dmc><issno issno=\"002\"/><dmtitle><techname>Pump</techname></dmtitle>"
         L"</status></iprstat><content><ipritem><para0><title>Gap</title><para>one\ntwo\nthree</para></para0>"
         L"</ipritem></content></ipr>";
}

// Builds a list record with just the fields these tests need; the braces set the rest to zero or
// null. The record only points to the texts, so they must outlive it, which the string literals
// passed here do.
SIprfRecord Record(const wchar_t* type, const wchar_t* issue, const wchar_t* issueDate, int fileId) {
  SIprfRecord record{};
  record.miNumber1 = 5;
  record.miNumber2 = 50;
  record.miNumber3 = fileId;
  record.mpwText2 = const_cast<wchar_t*>(type);
  record.mpwText9 = const_cast<wchar_t*>(issue);
  record.mpwText10 = const_cast<wchar_t*>(issueDate);
  return record;
}

TEST(IprfForm, ManufacturerCodeFromEitherAttributeAndSavedAsNcage) {
  const SIprfRecord entry = Record(L"i", L"002-00", L"2025-1-2", 7);
  struct SCase {
    const wchar_t* code;
    // With both attributes present ncage wins, as the third case shows.
    const wchar_t* shown;
  } cases[] = {{L"cage=\"C1\"", L"C1"}, {L"ncage=\"N1\"", L"N1"}, {L"cage=\"C1\" ncage=\"N1\"", L"N1"}};
  for (const SCase& c : cases) {
    CIprfForm form(entry, entry, 0);
    form.Load(sForm(c.code));
    EXPECT_EQ(form.rsField(iprf::kCage), c.shown) << c.code;
    form.SetField(iprf::kCage, L"K9");
    const std::wstring xml = form.Save().msXml;
    EXPECT_NE(xml.find(L"ncage=\"K9\""), std::wstring::npos) << xml;
    // The leading blank matters: without it the search would also hit the "cage=" inside "ncage=".
    EXPECT_EQ(xml.find(L" cage="), std::wstring::npos) << "a stale code would hide the saved one: " << xml;
  }
}

TEST(IprfForm, NewResponseOffersCodesSwapsDepartmentsAndTakesNoCode) {
  struct SCase {
    const wchar_t* request;
    // Each request type offers its own pair, final code first: "q" gives "r" and "i", "5" gives
    // "8" and "9".
    const wchar_t* finalCode;
    const wchar_t* interimCode;
  } cases[] = {{L"q", L"r", L"i"}, {L"5", L"8", L"9"}, {L"1", L"2", L"9"}, {L"3", L"4", L"9"}};
  for (const SCase& c : cases) {
    const SIprfRecord request = Record(c.request, L"001-00", L"2025-01-02", 7);
    const SIprfRecord current = Record(L"", L"004-01", L"2026-02-03", 9);
    CIprfForm form(request, current, 12);
    // Preset comes before Load, and Load must not overwrite the preset year with the request's
    // 2024.
    form.Preset(dGetDateUTC(2026, 3, 4, 0, 0, 0));
    form.Load(sForm(L"cage=\"C1\""));
    EXPECT_EQ(form.rGetChoice(iprf::kType).mvValues, (std::vector<std::wstring>{c.finalCode, c.interimCode}));
    // The request went from Reviewers to Authors, so the answer goes the other way.
    EXPECT_EQ(form.rsField(iprf::kFrom), L"Authors");
    EXPECT_EQ(form.rsField(iprf::kTo), L"Reviewers");
    // Year, number and code of the request move to the reference fields, while the response's own
    // number stays empty for the user to enter.
    EXPECT_EQ(form.rsField(iprf::kRefYear), L"2024");
    EXPECT_EQ(form.rsField(iprf::kRefSeqNum), L"0011");
    EXPECT_EQ(form.rsField(iprf::kRefCage), L"C1");
    EXPECT_EQ(form.rsField(iprf::kYear), L"2026") << "the year is the preset, not the request's";
    EXPECT_EQ(form.rsField(iprf::kSeqNum), L"");
    // Only the part before the hyphen is taken: "004-01" gives "004".
    EXPECT_EQ(form.rsField(iprf::kIssueNumber), L"004") << "from the current version";
  }
  std::wstring finalCode, interimCode;
  // "r" is itself a response, so there is nothing to answer it with.
  EXPECT_FALSE(oResponseCodes(L"r", finalCode, interimCode));
}

TEST(IprfForm, NewResponseRebuildsTheDocumentAndSplitsTheIssueDate) {
  const SIprfRecord request = Record(L"q", L"001-00", L"2025-01-02", 7);
  struct SCase {
    // Only a date of exactly three parts is written. With two, four or none the issdate element is
    // left out, but the save still goes through.
    const wchar_t* issueDate;
    bool written;
  } cases[] = {{L"2026-02-03", true}, {L"2026-02", false}, {L"2026-02-03-04", false}, {L"", false}};
  for (const SCase& c : cases) {
    const SIprfRecord current = Record(L"", L"004-01", c.issueDate, 9);
    CIprfForm form(request, current, 12);
    form.Preset(dGetDateUTC(2026, 3, 4, 0, 0, 0));
    form.Load(sForm(L"cage=\"C1\""));
    form.SetField(iprf::kSeqNum, L"0001");
    const SIprfSave save = form.Save();
    // Kind 2 marks a new response, and the 12 given to the constructor comes back as its number.
    // An edited entry is saved as kind 3, see the server test.
    EXPECT_EQ(save.miKind, 2);
    EXPECT_EQ(save.miNumber, 12);
    EXPECT_EQ(save.miFormNumber, 50);
    EXPECT_EQ(save.miFileId, 9) << "the response belongs to the current version";
    EXPECT_EQ(save.msXml.find(L"<issdate") != std::wstring::npos, c.written) << c.issueDate;
    // No type was chosen, so the first one offered, the final response "r", is saved.
    EXPECT_NE(save.msXml.find(L"<iprtype type=\"r\"/>"), std::wstring::npos);
    // The preset day 2026, 3, 4 is written with two-digit month and day.
    EXPECT_NE(save.msXml.find(L"<iprdate year=\"2026\" month=\"03\" day=\"04\"/>"), std::wstring::npos) << save.msXml;
    EXPECT_NE(save.msXml.find(L"<techname>Pump</techname>"), std::wstring::npos);
    // Comparing positions checks the element order: adress before status, and the end of iprstat
    // before content.
    EXPECT_LT(save.msXml.find(L"<adress>"), save.msXml.find(L"<status>"));
    EXPECT_LT(save.msXml.find(L"</iprstat>"), save.msXml.find(L"<content>"));
  }
}

// The faults pile up and none is mended, so each new number proves precedence: an empty title
// comes before an empty To, and that before a sequence number with a letter.
TEST(IprfForm, ValidationsInOrder) {
  const SIprfRecord entry = Record(L"i", L"002-00", L"", 7);
  CIprfForm form(entry, entry, 0);
  form.Load(sForm(L"ncage=\"N1\""));
  EXPECT_EQ(form.uValidate(), 0u);
  form.SetField(iprf::kSeqNum, L"00A1");
  EXPECT_EQ(form.uValidate(), 50219u);
  form.SetField(iprf::kTo, L"");
  EXPECT_EQ(form.uValidate(), 39144u) << "an empty To is reported before the number";
  form.SetField(iprf::kTitle, L"");
  EXPECT_EQ(form.uValidate(), 50220u);
}

TEST(IprfForm, MultiLineDescriptionKeepsItsLines) {
  const SIprfRecord entry = Record(L"i", L"002-00", L"", 7);
  CIprfForm form(entry, entry, 0);
  form.Load(sForm(L"ncage=\"N1\""));
  // Single line feeds in the XML reach the field as CR LF pairs.
  EXPECT_EQ(form.rsField(iprf::kDescription), L"one\r\ntwo\r\nthree");
  EXPECT_EQ(form.rsChoiceValue(iprf::kClass), L"3");
  EXPECT_EQ(form.rsChoiceValue(iprf::kPriority), L"emergency");
  EXPECT_TRUE(form.oChoose(iprf::kClass, L"4"));
  EXPECT_FALSE(form.oChoose(iprf::kClass, L"9")) << "an unknown value leaves the selection";
  EXPECT_EQ(form.rsChoiceValue(iprf::kClass), L"4");
}

TEST(IprfForm, NothingLoadedIsNeverSaved) {
  const SIprfRecord entry = Record(L"i", L"002-00", L"", 7);
  CIprfForm form(entry, entry, 0);
  EXPECT_FALSE(form.oLoaded());
  // Without a Load there is no document to write, so Save throws rather than return an empty form
  // that could replace the stored one.
  EXPECT_ANY_THROW(form.Save());
}

class IprfFormServer : public CDialogServerTest {};

std::wstring sDownloadForm(const SIprfRecord& record) {
  std::wstring local;
  // EXPECT, not ASSERT, because ASSERT can only be used in functions returning void.
  EXPECT_TRUE(oFetchFile(rsAttachFolder(), L"IPR.xml", sIprfServerPath(record.miValue4), local));
  // Binary mode keeps the line ends as stored, so the check of the multi-line description sees the
  // real bytes.
  std::ifstream in(sUtf16ToUtf8(local), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return sUtf8ToUtf16(text.str());
}

TEST_F(IprfFormServer, EditedFormIsStoredAndReadsBack) {
  SIprfList* list = nullptr;
  ASSERT_TRUE(oRpcGetIprfList(gSession, std::vector<int>{iModuleRow(1)}, 0, list));
  // interim and current below point into this list, so it has to live until both forms are done.
  DeleteRpcIprfList guard(list);
  const SIprfRecord* interim = nullptr;
  const SIprfRecord* current = nullptr;
  // Runs through the whole list, so the last match wins if several entries fit.
  for (int i = 0; i < list->miCount; ++i) {
    if (sIprfType(list->pItems()[i]) == L"i") interim = &list->pItems()[i];
    if (oIsCurrentVersion(list->pItems()[i])) current = &list->pItems()[i];
  }
  ASSERT_NE(interim, nullptr);
  ASSERT_NE(current, nullptr);
  CIprfForm form(*interim, *current, 0);
  form.Load(sDownloadForm(*interim));
  EXPECT_EQ(form.rsField(iprf::kCage), L"K0002");
  EXPECT_EQ(form.rsField(iprf::kDescription), L"First line\r\nSecond line");
  form.SetField(iprf::kTitle, L"Checked again");
  form.SetField(iprf::kCage, L"K7777");
  const SIprfSave save = form.Save();
  EXPECT_EQ(save.miKind, 3);
  ASSERT_TRUE(oRpcSaveIprf(gSession, save.miKind, save.miNumber, save.miFormNumber, save.miFileId,
                           save.msXml.c_str(), save.mdTime));
  // A second form filled from a fresh download shows that the server holds the change, not just
  // the first form's memory.
  CIprfForm again(*interim, *current, 0);
  again.Load(sDownloadForm(*interim));
  EXPECT_EQ(again.rsField(iprf::kTitle), L"Checked again");
  EXPECT_EQ(again.rsField(iprf::kCage), L"K7777");
}

}  // namespace
