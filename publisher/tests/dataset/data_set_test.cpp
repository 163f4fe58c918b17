// The data set's items, identifier registries, finds and life cycle.
#include "data_set_fixture.h"
#include "dataset/statistics.h"
#include "helpers/output_helpers.h"
#include "library/message_ids.h"

namespace data_set_test {

// Fills the data set of one run with modules, ICNs, CSNs, ids and texts, looks them up again and
// compares the messages raised on the way by id and text. The set lives through a whole test, so a
// loop over cases either empties it first or counts from its earlier size. Three calls empty it to
// different degrees: Clear restarts counters, CleanUpAll drops the registered items but keeps the
// reported keys, and CleanUp forgets those keys. Modules are made from heads that the fixture
// owns, and the items passed as cast addresses serve as mere identities.
TEST_F(DataSetTest, DataSetModuleNeedsItsDmcInTheFileName) {
  CRecordingListener listener;
  // Case and hyphens do not count in the comparison: "dmc-aj-a-3210-0001a-520a-b" and
  // "AJ-A-32-10-00-01A-520A-B" both come down to AJA32100001A520AB behind the prefix. The last
  // file has 520B where the DMC has 520A and is refused.
  const struct {
    const wchar_t* file;
    const wchar_t* dmc;
    bool added;
  } cases[] = {
      {L"DMC-AJ-A-32-10-00-01A-520A-A_003-00_EN-US.xml", L"AJ-A-32-10-00-01A-520A-A", true},
      {L"dmc-aj-a-3210-0001a-520a-b.XML", L"AJ-A-32-10-00-01A-520A-B", true},
      {L"DMC-AJ-A-32-10-00-01A-520B-A.xml", L"AJ-A-32-10-00-01A-520A-A", false},
  };
  for (const auto& c : cases) {
    listener.mvEvents.clear();
    // The set is not emptied between the cases, so the size is compared with the one before.
    const size_t before = rSet().rvGetMods().size();
    CMod* module = rSet().pCAddModule(&rHead(c.file, c.dmc), nullptr);
    EXPECT_EQ(module != nullptr, c.added) << c.file;
    EXPECT_EQ(rSet().rvGetMods().size(), before + (c.added ? 1 : 0)) << c.file;
    // For a refused file module is null, so the line also proves that nothing was registered under
    // its name.
    EXPECT_EQ(rSet().pCFindModuleByFile(c.file) == module, true) << c.file;
    const auto refused = vEvents(listener, pressel_msg::kDMCDoesNotMatchFile);
    ASSERT_EQ(refused.size(), c.added ? 0u : 1u) << c.file;
    if (!c.added) {
      EXPECT_EQ(refused[0].eType, MSG_ERROR);
      EXPECT_NE(refused[0].sText.find(std::wstring(L"'") + c.dmc + L"'"), std::wstring::npos);
      EXPECT_NE(refused[0].sText.find(c.file), std::wstring::npos);
    }
  }
  EXPECT_EQ(rSet().pCAddModule(nullptr, nullptr), nullptr);
}

// The clean-up gives the items away to be freed later: the set is empty at
// once, and the same keys make new modules, without duplicate messages, also
// while an earlier set is still being freed.
TEST_F(DataSetTest, DataSetCleanedUpWholeTakesTheSameKeysAgainAtOnce) {
  for (int round = 0; round < 3; ++round) {
    // Zero covers the clean-up of an empty set, and 40 leaves enough items to be freed while the
    // next round already adds the same keys.
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{40}}) {
      CRecordingListener listener;
      std::vector<CMod*> added;
      for (std::size_t i = 0; i < count; ++i) {
        // Starting at 10 keeps the number at two digits, from 10 to 49, so the DMCs have one form.
        // The first, with 10A, is the one looked up after the clean-up.
        const std::wstring dmc = L"AJ-A-32-10-00-" + std::to_wstring(10 + i) + L"A-520A-A";
        added.push_back(rSet().pCAddModule(&rHead(L"DMC-" + dmc + L".xml", dmc), nullptr));
        ASSERT_NE(added.back(), nullptr);
      }
      EXPECT_EQ(rSet().rvGetMods().size(), count);
      rSet().CleanUpAll();
      EXPECT_TRUE(rSet().rvGetMods().empty());
      EXPECT_EQ(rSet().pCFindModuleByFile(L"DMC-AJ-A-32-10-00-10A-520A-A.xml"), nullptr);
      EXPECT_FALSE(listener.oHas(MSG_WARN, pressel_msg::kSameDMCDifferentFileNames));
    }
  }
}

TEST_F(DataSetTest, DataSetModuleAddedTwiceKeepsTheFirstAndTellsOnce) {
  // Only the three distinct addresses matter. They are cast to TOC entries that do not exist and
  // must never be read through.
  const int entries[3] = {};
  const auto entry = [&](int i) { return reinterpret_cast<const CTocEntryFile*>(&entries[i]); };
  for (bool debug : {false, true}) {
    CRecordingListener listener;
    // CleanUpAll leaves the reported keys in place and CleanUp drops them, so the debug round
    // starts without traces of the normal one.
    rSet().CleanUpAll();
    rSet().CleanUp();
    mRun.moDebugRun = debug;
    CDsHead& head = rHead(L"DMC-D1.xml", L"D1");
    CMod* first = rSet().pCAddModule(&head, entry(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(rSet().pCAddModule(&head, entry(1)), first);
    EXPECT_EQ(rSet().pCAddModule(&head, entry(2)), first);
    // Each reference is recorded, although the module exists once and the debug run warns once for
    // the two repeats.
    EXPECT_EQ(first->rsGetTocEntries().size(), 3u);
    const auto multi = vEvents(listener, pressel_msg::kFollowingDMCReferencedMultipleTOC);
    ASSERT_EQ(multi.size(), debug ? 1u : 0u);
    if (debug) {
      EXPECT_EQ(multi[0].eType, MSG_WARN);
    }
    EXPECT_FALSE(listener.oHas(MSG_WARN, pressel_msg::kSameDMCDifferentFileNames));
    // Another head of the same key: the registered module, with 36113.
    EXPECT_EQ(rSet().pCAddModule(&rHead(L"DMC-D1-copy.xml", L"D1"), nullptr), first);
    const auto other = vEvents(listener, pressel_msg::kSameDMCDifferentFileNames);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_NE(other[0].sText.find(L"('DMC-D1.xml' <> 'DMC-D1-copy.xml')"), std::wstring::npos);
    EXPECT_EQ(rSet().rvGetMods().size(), 1u);
  }
}

TEST_F(DataSetTest, DataSetModuleFindsWithFallbacks) {
  // Registered under ABC-X1_D1_002_en, the key the table below varies one part at a time.
  CMod* full = rSet().pCAddModule(&rHead(L"DMC-D1.xml", L"D1", L"ABC", L"X1", L"002", L"en"), nullptr);
  ASSERT_NE(full, nullptr);
  // A head whose own key is a wildcard form of the first is a module of its own.
  CMod* bare = rSet().pCAddModule(&rHead(L"DMC-D2.xml", L"D2"), nullptr);
  ASSERT_NE(bare, nullptr);
  CMod* wildcard = rSet().pCAddModule(&rHead(L"DMC-D1-bare.xml", L"D1", L"", L"", L"", L""), nullptr);
  ASSERT_NE(wildcard, nullptr);
  EXPECT_NE(wildcard, full);
  EXPECT_EQ(rSet().rvGetMods().size(), 3u);
  // An id of 0 stands for no message. A wrong language gives 36634, a wrong issue 36637 as an
  // error and a wrong prefix 36636; for instance ABC-X1_D1_003_en still returns issue 002. The
  // wildcard module of the same DMC is never the one returned.
  const struct {
    const wchar_t* key;
    const CMod* found;
    DWORD id;
    eMessageType type;
  } cases[] = {
      {L"ABC-X1_D1_002_en", full, 0, MSG_INFO},
      {L"ABC-X1_D1_002_de", full, 36634, MSG_WARN},
      {L"ABC-X1_D1_003_en", full, 36637, MSG_ERROR},
      {L"ZZZ-Y9_D1_002_en", full, 36636, MSG_WARN},
      {L"*_D3_*_*", nullptr, 0, MSG_INFO},
  };
  for (const auto& c : cases) {
    CRecordingListener listener;
    EXPECT_EQ(rSet().pCFindModuleByDMC(c.key), c.found) << c.key;
    // Adds up all three fallback ids, so a second message beside the expected one fails the case
    // as well.
    size_t messages = 0;
    for (DWORD id : {36634u, 36636u, 36637u}) messages += vEvents(listener, id).size();
    EXPECT_EQ(messages, c.id == 0 ? 0u : 1u) << c.key;
    if (c.id != 0) {
      EXPECT_TRUE(listener.oHas(c.type, c.id)) << c.key;
    }
  }
}

TEST_F(DataSetTest, DataSetIcnFileNames) {
  // In the ZERAN environment the first name stays, and a name that differs only in case is not
  // reported. In the KORLA environment a CGM file wins silently, whether it comes first or second;
  // without one, as with tif and png, the first name stays and the conflict is reported.
  const struct {
    ePubEnviron environ;
    const wchar_t* first;
    const wchar_t* second;
    const wchar_t* kept;
    bool reported;
  } cases[] = {
      {PUBENV_ZERAN, L"ICN-A.tif", L"icn-a.TIF", L"ICN-A.tif", false},
      {PUBENV_ZERAN, L"ICN-A.tif", L"ICN-B.tif", L"ICN-A.tif", true},
      {PUBENV_ZERAN, L"ICN-A.tif", L"ICN-A.cgm", L"ICN-A.tif", true},
      {PUBENV_KORLA, L"ICN-A.tif", L"ICN-A.cgm", L"ICN-A.cgm", false},
      {PUBENV_KORLA, L"ICN-A.CGM", L"ICN-A.tif", L"ICN-A.CGM", false},
      {PUBENV_KORLA, L"ICN-A.tif", L"ICN-A.png", L"ICN-A.tif", true},
  };
  for (const auto& c : cases) {
    // The run was built with this job earlier, so the case relies on the environment being looked
    // up when AddICN is called.
    mJob.eEnviron = c.environ;
    // Drops ICN-1 of the case before, which would otherwise be the first name this case collides
    // with.
    rSet().CleanUpAll();
    CRecordingListener listener;
    rSet().AddICN(L"ICN-1", c.first);
    rSet().AddICN(L"ICN-1", c.second);
    EXPECT_EQ(rSet().rsFindICNFile(L"ICN-1"), c.kept) << c.first << " " << c.second;
    const auto reported = vEvents(listener, pressel_msg::kICNAssignedDifferentFileNames);
    ASSERT_EQ(reported.size(), c.reported ? 1u : 0u) << c.first << " " << c.second;
    if (c.reported) {
      EXPECT_EQ(reported[0].sText, L"ICN 'ICN-1' is assigned to different file names: '" + std::wstring(c.first) +
                                       L"', '" + c.second + L"'.");
    }
  }
  // Compares addresses: an unknown ICN yields the shared empty string itself, so the returned
  // reference stays valid.
  EXPECT_EQ(&rSet().rsFindICNFile(L"ICN-unknown"), &gsPubEmpty);
}

TEST_F(DataSetTest, DataSetCsnUnderIpp) {
  CModIPC* first = pAdd<CModIPC>(L"DMC-IPC1.xml", L"IPC1", IPC);
  CModIPC* second = pAdd<CModIPC>(L"DMC-IPC2.xml", L"IPC2", IPC);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  CRecordingListener listener;
  // Three pairs, each with the same CSN and IPP in two modules, give three errors that name the
  // first module. An empty CSN or IPP is a value like others here and appears as '<empty>' in the
  // text.
  rSet().AddCSNIPP(L"001", L"A", first);
  rSet().AddCSNIPP(L"001", L"A", second);
  rSet().AddCSNIPP(L"002", L"", first);
  rSet().AddCSNIPP(L"002", L"", second);
  rSet().AddCSNIPP(L"", L"B", first);
  rSet().AddCSNIPP(L"", L"B", second);
  const auto duplicates = vEvents(listener, pressel_msg::kIPPCSNAlreadyUsedModule);
  ASSERT_EQ(duplicates.size(), 3u);
  EXPECT_EQ(duplicates[0].eType, MSG_ERROR);
  EXPECT_EQ(duplicates[0].sText, L"IPP 'A' CSN '001': is already used in module 'IPC1'.");
  EXPECT_EQ(duplicates[1].sText, L"IPP '<empty>' CSN '002': is already used in module 'IPC1'.");
  EXPECT_EQ(duplicates[2].sText, L"IPP 'B' CSN '<empty>': is already used in module 'IPC1'.");
  // A CSN met under a second IPP: no message, and no module without an IPP.
  listener.mvEvents.clear();
  rSet().AddCSNIPP(L"001", L"C", second);
  EXPECT_TRUE(listener.mvEvents.empty());
  // CSN 001 is known under A and C, so a search without an IPP finds no module and sets the IPP to
  // "***". 002 was registered with an empty IPP and is found that way, while the unknown 009
  // leaves the IPP empty.
  const struct {
    const wchar_t* csn;
    const wchar_t* ipp;
    const CModIPC* found;
    const wchar_t* ippAfter;
  } finds[] = {
      {L"001", L"A", first, L"A"}, {L"001", L"C", second, L"C"}, {L"001", L"", nullptr, L"***"},
      {L"002", L"", first, L""},   {L"009", L"", nullptr, L""},
  };
  for (const auto& f : finds) {
    // The search may write to its IPP argument, so it gets a copy and the result is compared with
    // ippAfter.
    std::wstring ipp = f.ipp;
    EXPECT_EQ(rSet().pCFindCSNIPP(f.csn, ipp), f.found) << f.csn << "/" << f.ipp;
    EXPECT_EQ(ipp, f.ippAfter) << f.csn << "/" << f.ipp;
  }
  EXPECT_FALSE(rSet().oHasNoCSNs());
}

TEST_F(DataSetTest, DataSetIppsAndCatalogueReferences) {
  CModIPC* first = pAdd<CModIPC>(L"DMC-IPC1.xml", L"IPC1", IPC);
  CModIPC* second = pAdd<CModIPC>(L"DMC-IPC2.xml", L"IPC2", IPC);
  std::wstring ipp;
  // CheckIPP fills in an empty IPP only when exactly one is registered: nothing happens with none,
  // B is taken while it stands alone, and the text stays empty once A has joined it.
  rSet().CheckIPP(ipp);
  EXPECT_EQ(ipp, L"");
  rSet().AddIPPN(L"B", first);
  rSet().AddIPPN(L"B", second);
  // The same module again under the same IPP does not lengthen the list, which stays at two.
  rSet().AddIPPN(L"B", second);
  rSet().CheckIPP(ipp);
  EXPECT_EQ(ipp, L"B");
  EXPECT_EQ(rSet().pvFindIPPN(L"B")->size(), 2u);
  EXPECT_EQ(rSet().pvFindIPPN(L"X"), nullptr);
  rSet().AddIPPN(L"A", first);
  ipp.clear();
  rSet().CheckIPP(ipp);
  EXPECT_EQ(ipp, L"");
  EXPECT_EQ(rSet().uGetCntIPPN(), 2u);
  // A comes first although B was registered before it, so the order is that of the names and not
  // of the calls.
  EXPECT_EQ(rSet().rsGetFirstIPPN(), L"A");

  // The items are only registered, never read: any distinct addresses serve.
  const int items[2] = {};
  const auto* item1 = reinterpret_cast<const CTagISN*>(&items[0]);
  const auto* item2 = reinterpret_cast<const CTagISN*>(&items[1]);
  // The last argument "00A" counts as the empty one: item2 meets the key that item1 already holds,
  // and item1 stays. "01B" makes a key of its own. The find calls take the three texts in the
  // reverse order of the add calls.
  rSet().AddCSNCSNRef(item1, L"A", L"001", L"");
  rSet().AddCSNCSNRef(item2, L"A", L"001", L"00A");
  rSet().AddCSNCSNRef(item2, L"A", L"001", L"01B");
  EXPECT_EQ(rSet().pCFindCSNCSNRefTagISN(L"", L"001", L"A"), item1);
  EXPECT_EQ(rSet().pCFindCSNCSNRefTagISN(L"00A", L"001", L"A"), item1);
  EXPECT_EQ(rSet().pCFindCSNCSNRefTagISN(L"01B", L"001", L"A"), item2);
  EXPECT_FALSE(rSet().oHasCSNCSNRef(L"", L"001", L"B"));
}

TEST_F(DataSetTest, DataSetTechRepIds) {
  CModTechRep* first = pAdd<CModTechRep>(L"DMC-TR1.xml", L"TR1", TECHREP);
  CModTechRep* second = pAdd<CModTechRep>(L"DMC-TR2.xml", L"TR2", TECHREP);
  ASSERT_NE(first, nullptr);
  CRecordingListener listener;
  EXPECT_FALSE(rSet().oHasTR());
  using FAdd = void (CPubDataSet::*)(const std::wstring&, CModTechRep*);
  // Pairs each add method with the tag types its ids must be found under. AddTRPart serves three
  // of them, and 53 belongs to none.
  const struct {
    FAdd add;
    std::vector<int> types;
  } kinds[] = {
      {&CPubDataSet::AddTRAccpnl, {47}},       {&CPubDataSet::AddTREin, {48}},
      {&CPubDataSet::AddTRCb, {49}},           {&CPubDataSet::AddTRConsupply, {50}},
      {&CPubDataSet::AddTRCon, {51}},          {&CPubDataSet::AddTROrganization, {52}},
      {&CPubDataSet::AddTRPart, {54, 55, 56}}, {&CPubDataSet::AddTRTool, {57}},
      {&CPubDataSet::AddTRZone, {58}},
  };
  for (const auto& k : kinds) {
    const std::wstring id = L"ID" + std::to_wstring(k.types[0]);
    (rSet().*k.add)(id, first);
    (rSet().*k.add)(id, second);
    // The range goes beyond 47 to 58 on both sides, so an id must be found under its own types and
    // nowhere else: ID54 under 54, 55 and 56, but not under 53 or 57.
    for (int type = 40; type <= 60; ++type) {
      const bool own = std::find(k.types.begin(), k.types.end(), type) != k.types.end();
      EXPECT_EQ(rSet().pCFindTRID(id, static_cast<eTagType>(type)), own ? first : nullptr) << type;
    }
  }
  EXPECT_TRUE(rSet().oHasTR());
  const auto duplicates = vEvents(listener, pressel_msg::kTechRepIDAlreadyUsedModule);
  // One duplicate for each of the nine kinds, raised by the second module; the finds above show
  // that the first one keeps the id.
  ASSERT_EQ(duplicates.size(), 9u);
  EXPECT_EQ(duplicates[0].eType, MSG_ERROR);
  EXPECT_EQ(duplicates[0].sText, L"TechRep-ID 'ID47': already used in module 'TR1'.");
  // Clear resets the mark behind oHasTR, whereas CleanUpAll leaves it set.
  rSet().Clear();
  EXPECT_FALSE(rSet().oHasTR());
}

TEST_F(DataSetTest, DataSetRepositoryTexts) {
  CFileHead& head = rHead(L"DMC-CR.xml", L"CR");
  CRecordingListener listener;
  rSet().AddCaution(L"c1", L"Caution one", head);
  rSet().AddCaution(L"c1", L"Caution two", head);
  rSet().AddWarning(L"w1", L"Warning one", head);
  rSet().AddWarning(L"w1", L"Warning two", head);
  // Cautions and warnings are kept apart, so the id c1 is new among the warnings and raises no
  // message. Of a real duplicate the first text stays.
  rSet().AddWarning(L"c1", L"Warning three", head);
  EXPECT_EQ(rSet().rsFindCaution(L"c1"), L"Caution one");
  EXPECT_EQ(rSet().rsFindWarning(L"w1"), L"Warning one");
  EXPECT_EQ(rSet().rsFindWarning(L"c1"), L"Warning three");
  EXPECT_EQ(&rSet().rsFindCaution(L"w1"), &gsPubEmpty);
  const auto duplicates = vEvents(listener, pressel_msg::kFollowingIdentNumberUsedMoreThan);
  ASSERT_EQ(duplicates.size(), 2u);
  EXPECT_EQ(duplicates[0].eType, MSG_ERROR);
  EXPECT_EQ(duplicates[0].sText, L"cautionRepository: Following identNumber is used more than once: 'c1'");
  EXPECT_EQ(duplicates[1].sText, L"warningRepository: Following identNumber is used more than once: 'w1'");
}

TEST_F(DataSetTest, DataSetCountersAndReportedKeys) {
  // The call hands out the next number, so asking twice uses up two.
  EXPECT_EQ(rSet().uGetCntCSN(), 1u);
  EXPECT_EQ(rSet().uGetCntCSN(), 2u);
  // Counters are held per index, and an index without a counter, such as 9, gives 0.
  EXPECT_EQ(rSet().uGetCntTR(3), 1u);
  EXPECT_EQ(rSet().uGetCntTR(9), 0u);
  rSet().CalcMaxSecClass(3);
  // A lower class after a higher one changes nothing; the maximum stays at 3 and even survives
  // Clear.
  rSet().CalcMaxSecClass(2);
  EXPECT_EQ(rSet().uGetMaxSecClass(), 3u);
  EXPECT_TRUE(rSet().oInsertMissingDM(L"K"));
  EXPECT_FALSE(rSet().oInsertMissingDM(L"K"));
  rSet().Clear();
  EXPECT_EQ(rSet().uGetCntCSN(), 1u);
  EXPECT_EQ(rSet().uGetCntTR(3), 1u);
  EXPECT_EQ(rSet().uGetMaxSecClass(), 3u);
  // Only after CleanUp may K be reported as missing again.
  rSet().CleanUp();
  EXPECT_TRUE(rSet().oInsertMissingDM(L"K"));
}

TEST_F(DataSetTest, DataSetCleanUpAllInNormalAndUnitTestRuns) {
  // The normal run goes first and the unit-test run, with flags 0, second. Only the latter has its
  // ICN segments and PDF files emptied by CleanUpAll.
  for (DWORD flags : {0xFFFFFFFFu, 0u}) {
    mRun.SetUnitTestFlags(flags);
    ASSERT_NE(rSet().pCAddModule(&rHead(L"DMC-D1.xml", L"D1"), nullptr), nullptr);
    CModTechRep* techRep = pAdd<CModTechRep>(L"DMC-TR1.xml", L"TR1", TECHREP);
    rSet().AddICN(L"ICN-1", L"ICN-1.tif");
    rSet().AddICNSeqnum(L"S", L"ICN-1");
    rSet().rwGetPdfFilesNotConst()[L"a.pdf"] = CPubDataSet::SPdfContext();
    rSet().AddTRZone(L"Z1", techRep);
    rSet().AddCaution(L"c1", L"text", rHead(L"DMC-CR.xml", L"CR"));
    rSet().AddApplEmptyAll1OnlyOTHER();
    rSet().CalcMaxSecClass(4);
    EXPECT_TRUE(rSet().oInsertMissingDM(L"missing"));
    // A stand-alone address that is not a BREX: it only has to be non-null, so that the null after
    // the clean-up proves something.
    rSet().SetBrexDef(reinterpret_cast<const CBrex*>(&flags));
    rSet().CleanUpAll();
    EXPECT_TRUE(rSet().rvGetMods().empty());
    EXPECT_EQ(rSet().pCFindModuleByFile(L"DMC-D1.xml"), nullptr);
    EXPECT_EQ(rSet().pCFindModuleByDMC(L"*_D1_*_*"), nullptr);
    EXPECT_EQ(&rSet().rsFindICNFile(L"ICN-1"), &gsPubEmpty);
    EXPECT_EQ(rSet().pCFindTRID(L"Z1", eTagZone), nullptr);
    EXPECT_EQ(&rSet().rsFindCaution(L"c1"), &gsPubEmpty);
    EXPECT_EQ(rSet().pCGetBrexDef(), nullptr);
    // Kept: the reported keys, the counters and flags, and in a normal run the
    // ICN segments and PDF files, which their checks empty.
    EXPECT_FALSE(rSet().oInsertMissingDM(L"missing"));
    EXPECT_TRUE(rSet().oHasTR());
    EXPECT_TRUE(rSet().oHasApplModelAll1Other());
    EXPECT_EQ(rSet().uGetMaxSecClass(), 4u);
    EXPECT_EQ(rSet().rwGetICNSeqnums().size(), flags == 0 ? 0u : 1u);
    EXPECT_EQ(rSet().rwGetPdfFilesNotConst().size(), flags == 0 ? 0u : 1u);
    // Both calls prepare the second round. The PDF files were left by the normal run, and without
    // CleanUp the key "missing" would still be known, so its insertion would fail.
    rSet().rwGetPdfFilesNotConst().clear();
    rSet().CleanUp();
  }
}

}  // namespace data_set_test

namespace data_set_test {
TEST_F(DataSetTest, DataSetStatisticsListModulesByFileName) {
  // B is added before A, while the file must list A as number 1: the rows are sorted by file name
  // and numbered afterwards.
  ASSERT_NE(rSet().pCAddModule(&rHead(L"DMC-B.xml", L"B"), nullptr), nullptr);
  ASSERT_NE(rSet().pCAddModule(&rHead(L"DMC-A.xml", L"A"), nullptr), nullptr);
  WriteStatistics(mDir.sPath(""), &rSet());
  // Binary mode keeps the line ends as written, so the comparison covers the \r\n too.
  std::ifstream in(mDir.sPath("Log.Stats.Mod.csv"), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string head = "No;File;Size;ModType;Entities;ApplicModels;InlineApplics;Tables;Figures;Graphics;Hotspots;"
                           "Symbols;Multimedias;XREFs;RefDMs;CSNRefs;TechRepRefs;CSNs;Corrections\r\n";
  // The heads exist only in memory, with no file whose size could be read, and their rows show -1.
  // The modules were never parsed, so all 15 counts are 0.
  EXPECT_EQ(text.str(), head + "1;DMC-A.xml;-1;descript;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0\r\n" +
                            "2;DMC-B.xml;-1;descript;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0\r\n");
}
}  // namespace data_set_test
