// Reading clear-text files: records, keywords, comments and quotes, the
// factories, brackets and the metafile defaults replacement.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "elements/structures.h"
#include "fundel/numbers.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "text/text_parser.h"
#include "text_test_support.h"

// Blanks, tabs and line ends may come before BEGMF, in upper or lower case, but a vertical tab or
// a comment may not. Underscores, which the keywords of later records may contain, are refused
// here.
TEST(MetafoldTextReading, StartSequence) {
  const struct {
    const char* Text;
    bool Accepted;
  } cases[] = {
      {"BEGMF 'a'; ENDMF;", true},
      {"  \r\n\tbegMf 'a'; ENDMF;", true},
      {"BeG_MF 'a'; ENDMF;", false},  // the start test sees the raw text
      {"% comment % BEGMF 'a'; ENDMF;", false},
      {"BEGM", false},
      {"\v BEGMF;", false},
  };
  for (const auto& c : cases) {
    // The text goes in without sCgmTextFile, whose own BEGMF would otherwise always come first.
    CCgmTextParsed parsed(c.Text);
    if (c.Accepted) {
      EXPECT_EQ(parsed.Thrown.uId, 0u) << c.Text;
    } else {
      EXPECT_EQ(parsed.Thrown.uId, 38900u) << c.Text;
      EXPECT_EQ(parsed.Thrown.sParam2, "start sequence not BEGMF") << c.Text;
    }
  }
}

// A slash ends a record as a semicolon does, and neither counts inside quotes. Keywords match
// without regard to case, underscores and dollar signs, but a dollar sign can bring 38934. An
// unknown keyword is reported in its cleaned form, fr_ob$ as FROB, and reading goes on with the
// next record.
TEST(MetafoldTextReading, RecordsKeywordsAndMessages) {
  const struct {
    const char* Body;
    std::vector<eCGMElem> Extra;  // elements between BEGIN PICTURE BODY and END PICTURE
    DWORD Message;
    const char* Param;
  } cases[] = {
      {"LINE 0 0 1 1 / line 2 2 3 3;", {eCGMPolyline, eCGMPolyline}, 0, nullptr},
      {"li_ne 0 0 1 1;", {eCGMPolyline}, 0, nullptr},
      {"LI$NE 0 0 1 1;", {eCGMPolyline}, 38934, nullptr},
      {"% LINE 0 0 1 1; % LINE 0 0 % ; % 1 1;", {eCGMPolyline}, 0, nullptr},
      {"; ; /", {}, 0, nullptr},
      {"$_$;", {}, 38934, nullptr},
      {"FROB 1 2; LINE 0 0 1 1;", {eCGMPolyline}, 38957, "FROB"},
      {"fr_ob$ 1;", {}, 38957, "FROB"},
      {"ENDMFDEFAULTS;", {}, 0, nullptr},
      {"GDP 1 2 3;", {}, 0, nullptr},
      {"TEXT 0 0 final 'a;b/c';", {eCGMText}, 0, nullptr},
      {"(junk); LINE 0 0 1 1;", {eCGMPolyline}, 0, nullptr},
  };
  for (const auto& c : cases) {
    CCgmTextParsed parsed(sCgmTextFile(c.Body));
    ASSERT_EQ(parsed.Thrown.uId, 0u) << c.Body;
    // These four and the two appended below come from the sCgmTextFile wrapper, so Extra needs
    // only what the body adds.
    std::vector<eCGMElem> expected = {eCGMBeginMetafile, eCGMMetafileVersion, eCGMBeginPicture,
                                      eCGMBeginPictureBody};
    expected.insert(expected.end(), c.Extra.begin(), c.Extra.end());
    expected.insert(expected.end(), {eCGMEndPicture, eCGMEndMetafile});
    EXPECT_EQ(parsed.Types(), expected) << c.Body;
    // A zero Message demands that nothing at all was reported. The streamed first message is
    // evaluated only when that check fails, so begin() is never dereferenced on an empty set.
    if (c.Message) EXPECT_TRUE(parsed.Has(sCgmMsg(MsgId{c.Message}, c.Param))) << c.Body;
    else EXPECT_TRUE(parsed.Messages.empty()) << c.Body << " " << *parsed.Messages.begin();
  }
}

TEST(MetafoldTextReading, QuotesCommentsAndUnclosedTexts) {
  // A doubled quote inside a text stands for one, and the other kind of quote needs no doubling.
  CCgmTextParsed quoted(sCgmTextFile("TEXT 1 2 final 'it''s \"x\"'; TEXT 1 2 notfinal \"a'b\";"));
  const auto* text = quoted.Get<CStrctText>(eCGMText);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->rsGetText(), "it's \"x\"");
  EXPECT_TRUE(text->oIsFinal());

  // An unclosed quote or comment ends the scan and drops that record: what
  // follows, END METAFILE too, is lost, so the file is refused as cut short.
  for (const char* tail : {"LINE 0 0 1 1; TEXT 0 0 final 'open; ENDPIC; ENDMF;", "LINE 0 0 1 1; % open ; ENDPIC;",
                           "LINE 0 0 1 1; LINE 5 5 6 6"}) {
    // The text is built by hand because sCgmTextFile would append a proper ending. In the third
    // tail the last LINE has no terminator and is dropped just like an unclosed quote.
    CCgmTextParsed cut(std::string("BEGMF 'm'; BEGPIC 'p'; BEGPICBODY; ") + tail);
    EXPECT_EQ(cut.Thrown.uId, 38901u) << tail;
    EXPECT_EQ(cut.Thrown.sParam1, "BEGPIC") << tail;
    const std::vector<eCGMElem> types = cut.Types();
    // The line completed before the cut stays in the element list even though Parse threw.
    EXPECT_EQ(std::count(types.begin(), types.end(), eCGMPolyline), 1) << tail;
  }
}

// A second BEGMF is reported and builds no element, while an ENDPIC with nothing to close is kept
// but marked invalid.
TEST(MetafoldTextReading, BracketsAndRepeatedMetafile) {
  CCgmTextParsed parsed("BEGMF 'a'; BEGMF 'b'; ENDPIC; BEGPIC 'p'; ENDPIC; ENDMF;");
  ASSERT_EQ(parsed.Thrown.uId, 0u);
  EXPECT_EQ(parsed.Types(), (std::vector<eCGMElem>{eCGMBeginMetafile, eCGMEndPicture, eCGMBeginPicture,
                                                    eCGMEndPicture, eCGMEndMetafile}));
  // The message carries an offset: counted from 0, byte 20 is the semicolon that ends the second
  // BEGMF record.
  EXPECT_TRUE(parsed.Has(sCgmMsg(metafold_msg::kStructureBegmfOccursMultipleTimes, sGetStrHexA(20).c_str())));
  EXPECT_TRUE(parsed.Has(sCgmMsg(metafold_msg::kMoreStructureLevelsClosedThan)));
  const std::vector<CStructCGM*> all(parsed.File->rGetElements().begin(), parsed.File->rGetElements().end());
  EXPECT_FALSE(all[1]->rSGetInfo().oValid);  // END PICTURE without BEGIN PICTURE
  EXPECT_TRUE(all[3]->rSGetInfo().oValid);
  // The stray ENDPIC must not disturb the nesting: the picture is still a child of the metafile,
  // yet the stray element remains linked as its previous neighbour.
  EXPECT_EQ(all[2]->uGetDepth(), 1u);
  EXPECT_EQ(all[2]->pCGetParent(), all[0]);
  EXPECT_EQ(all[2]->pCGetPrev(), all[1]);
  EXPECT_EQ(all[1]->pCGetNext(), all[2]);
}

// Each factory is asked for every type number from 0 to 171 and returns null for a type it does
// not read. The totals are fixed, so adding or removing a parser in a factory means changing them
// here.
TEST(MetafoldTextReading, FactoriesByVariant) {
  CTestState state;
  // The range passed on is the single blank, so the parsers are created without parameters;
  // nothing is parsed in this loop.
  const char text[] = " ;";
  int all = 0, hotspots = 0, meta = 0;
  for (int type = 0; type < 172; ++type) {
    SInfo info;
    info.eType = static_cast<eCGMElem>(type);
    info.pSGlobalParams = &state.S;
    std::unique_ptr<CStrctTextCGM> a(CFileCGM::pCCreateTextStructAll(text, text + 1, info));
    std::unique_ptr<CStrctTextCGM> h(CFileCGM::pCCreateTextStructOnlyHS(text, text + 1, info));
    std::unique_ptr<CStrctTextCGM> m(CFileCGM::pCCreateTextStructOnlyMeta(text, text + 1, info));
    all += a != nullptr;
    hotspots += h != nullptr;
    meta += m != nullptr;
    // What hotspot reading handles must also be known to full reading.
    if (h) {
      EXPECT_TRUE(a) << type;
    }
  }
  EXPECT_EQ(all, 132);
  EXPECT_EQ(hotspots, 13);
  EXPECT_EQ(meta, 1);

  // Hotspot reading skips a record it does not read, even a faulty one.
  CCgmTextParsed parsed(sCgmTextFile("LINEWIDTH; LINE 0 0 1 1; TEXT 1 1 final 'T';"), CStructCGM::eOutParseHotspots);
  EXPECT_EQ(parsed.Thrown.uId, 0u);
  // MFVERSION and BEGPICBODY are in the file too, but hotspot reading builds no elements for them.
  EXPECT_EQ(parsed.Types(), (std::vector<eCGMElem>{eCGMBeginMetafile, eCGMBeginPicture, eCGMText, eCGMEndPicture,
                                                    eCGMEndMetafile}));
}

// Elements between the brackets become children and stay out of the main list, so the one
// eCGMLineWidth in Types is the later LINEWIDTH 3. The inner BEGMFDEFAULTS is a child as well and
// opens no second level: a single ENDMFDEFAULTS ends the replacement.
TEST(MetafoldTextReading, DefaultsReplacementAndItsChildren) {
  CCgmTextParsed parsed("BEGMF 'm'; BEGMFDEFAULTS; LINEWIDTH 2.5; BEGMFDEFAULTS; ENDMFDEFAULTS; LINEWIDTH 3; "
                        "BEGPIC 'p'; BEGPICBODY; ENDPIC; ENDMF;");
  ASSERT_EQ(parsed.Thrown.uId, 0u);
  EXPECT_EQ(parsed.Types(), (std::vector<eCGMElem>{eCGMBeginMetafile, eCGMMetafileDefaultsReplacement, eCGMLineWidth,
                                                    eCGMBeginPicture, eCGMBeginPictureBody, eCGMEndPicture,
                                                    eCGMEndMetafile}));
  const auto* replacement = parsed.Get<CStrctMetaDefRepl>(eCGMMetafileDefaultsReplacement);
  ASSERT_NE(replacement, nullptr);
  ASSERT_EQ(replacement->rvGetElements().size(), 2u);
  const CStructCGM& child = *replacement->rvGetElements()[0];
  EXPECT_EQ(child.eGetType(), eCGMLineWidth);
  EXPECT_EQ(child.uGetDepth(), replacement->uGetDepth() + 1);
  EXPECT_EQ(replacement->rvGetElements()[1]->eGetType(), eCGMMetafileDefaultsReplacement);
  // The rebuilt encoding holds the children's encodings.
  const std::string own = sEncoding(*replacement);
  EXPECT_NE(own.find(sEncoding(child)), std::string::npos);
  EXPECT_FALSE(parsed.Has(sCgmMsg(metafold_msg::kStructureNotClosed, "BEGMFDEFAULTS")));
}

// BEGPIC or ENDMF closes an open replacement with a message and without throwing. The children
// read so far are kept, and the element still gets its encoding, hence the length above 0.
TEST(MetafoldTextReading, UnclosedReplacementEndsAtThePicture) {
  CCgmTextParsed parsed("BEGMF 'm'; BEGMFDEFAULTS; LINEWIDTH 2; BEGPIC 'p'; LINE 0 0 1 1; ENDPIC; ENDMF;");
  ASSERT_EQ(parsed.Thrown.uId, 0u);
  EXPECT_TRUE(parsed.Has(sCgmMsg(metafold_msg::kStructureNotClosed, "BEGMFDEFAULTS")));
  EXPECT_EQ(parsed.Types(), (std::vector<eCGMElem>{eCGMBeginMetafile, eCGMMetafileDefaultsReplacement,
                                                    eCGMBeginPicture, eCGMPolyline, eCGMEndPicture,
                                                    eCGMEndMetafile}));
  const auto* replacement = parsed.Get<CStrctMetaDefRepl>(eCGMMetafileDefaultsReplacement);
  ASSERT_EQ(replacement->rvGetElements().size(), 1u);
  EXPECT_GT(replacement->rSGetInfo().uLen, 0u);

  CCgmTextParsed atEnd("BEGMF 'm'; BEGMFDEFAULTS; LINEWIDTH 2; ENDMF;");
  EXPECT_TRUE(atEnd.Has(sCgmMsg(metafold_msg::kStructureNotClosed, "BEGMFDEFAULTS")));
  EXPECT_EQ(atEnd.Types(), (std::vector<eCGMElem>{eCGMBeginMetafile, eCGMMetafileDefaultsReplacement,
                                                   eCGMEndMetafile}));
}

TEST(MetafoldTextReading, ReplacementDefaultsTakeEffect) {
  // As in the binary encoding, the embedded elements change the state.
  CCgmTextParsed parsed("BEGMF 'm'; BEGMFDEFAULTS; COLRTABLE 1 255 0 0; ENDMFDEFAULTS; ENDMF;");
  ASSERT_EQ(parsed.Thrown.uId, 0u);
  // Red is in the lowest byte, so 255 0 0 is stored as 0xFF.
  EXPECT_EQ(parsed.File->rSGetGlobalParams().mpColorTable[1], 0xFFu);
}

TEST(MetafoldTextReading, ReplacementPadsOddChildren) {
  CCgmTextParsed parsed("BEGMF 'm'; BEGMFDEFAULTS; MFDESC 'ab'; LINEWIDTH 2; ENDMFDEFAULTS; ENDMF;");
  ASSERT_EQ(parsed.Thrown.uId, 0u);
  const auto* replacement = parsed.Get<CStrctMetaDefRepl>(eCGMMetafileDefaultsReplacement);
  ASSERT_EQ(replacement->rvGetElements().size(), 2u);
  const std::string description = sEncoding(*replacement->rvGetElements()[0]);
  const std::string width = sEncoding(*replacement->rvGetElements()[1]);
  // The first two bytes are the replacement's own header. The description takes 5 bytes, a 2-byte
  // header, a length byte and the two letters, so one zero byte follows it to start the next
  // element on an even offset.
  EXPECT_EQ(sEncoding(*replacement).substr(2), description + std::string(1, '\0') + width);
}
