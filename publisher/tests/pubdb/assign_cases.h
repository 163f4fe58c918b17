// The assignment cases over the rows of pub_db_fixture.h, for every engine
// the tests run on.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "helpers/key_test_heads.h"
#include "library/message_ids.h"
#include "pressel_test_helpers.h"
#include "pubdb/part_assign.h"
#include "tabulo/db_core_aw.h"

namespace assign_cases {
// A head of a chosen kind with code, issue and language.
class CAssignHead : public key_test_heads::CKeyHead {
 public:
  CAssignHead(eFileType type, const std::wstring& file, const std::wstring& dmc, const std::wstring& issNo,
              const std::wstring& lang, const std::wstring& code = std::wstring())
      : CKeyHead(dmc, L"", L"", issNo, lang) {
    meType = type;
    msFile = file;
    msCode = code;
    msInWork = L"00";
    msLangCountry = lang.empty() ? L"" : L"DE";
  }
};

inline std::vector<std::pair<std::wstring, std::wstring>> vEntries(const CPartAssignMap& map) {
  std::vector<std::pair<std::wstring, std::wstring>> out;
  for (const auto& [path, entry] : map) {
    std::wstring files;
    for (const std::wstring& f : entry.setFiles) files += f + L";";
    out.emplace_back(path, std::to_wstring(entry.eCrea) + L"/" + std::to_wstring(entry.uReasons) + L"/" + files);
  }
  return out;
}

// By module, publication module and model.
inline void ExpectAssignmentByHeads(CDBCoreW& db) {
  const CAssignHead dmA(CFileHead::FT_DM, L"a.xml", L"DM-A", L"002", L"de"),
      dmB(CFileHead::FT_DM, L"b.xml", L"DM-B", L"001", L"de"), draft(CFileHead::FT_DM, L"d.xml", L"DM-D", L"001", L"de"),
      pm(CFileHead::FT_PM, L"toc1.xml", L"PMC-TOC1", L"001", L"de"),
      applic(CFileHead::FT_APPLIC_ACC, L"applic.xml", L"", L"", L"", L"BIKE"),
      noDmc(CFileHead::FT_DM, L"n.xml", L"", L"", L"");
  {
    CRecordingListener listener;
    CPartAssignMap map;
    EXPECT_TRUE(map.AssignPartsOfHeads(db, CREA_SUSPEND_Part, {&dmA, &dmB, &pm}, nullptr));
    using V = std::vector<std::pair<std::wstring, std::wstring>>;
    EXPECT_EQ(vEntries(map), (V {{L"TOC1_de", L"13/1/a.xml;b.xml;"}}));
    EXPECT_TRUE(listener.oHas(MSG_FILE, pressel_msg::kSkipPart));  // the TOC does not fit the run kind
  }
  {
    // Drafts are never listed; a head without code finds nothing (36778 with an empty text).
    CRecordingListener listener;
    CPartAssignMap map;
    EXPECT_TRUE(map.AssignPartsOfHeads(db, CREA_RESUME_Part, {&draft, &noDmc}, nullptr));
    EXPECT_TRUE(map.empty());
    std::vector<std::wstring> errors;
    for (const SMsgEvent& e : listener.mvEvents)
      if (e.uId == 36778) errors.push_back(e.sText);
    EXPECT_EQ(errors, (std::vector<std::wstring> {L"Part could not be assigned (DM-D).",
                                                  L"Part could not be assigned ()."}));
    EXPECT_EQ(sBuildStatusWhere(L"", L"", L"", L"", L"", L"", L"", L""), L" WHERE StatusInfo.MCode = ''");
  }
  {
    // Main TOC of publication 1, part TOC of publication 2 (latest and old version).
    CRecordingListener listener;
    CPartAssignMap map;
    DWORD reasons = 0;
    EXPECT_TRUE(map.AssignPartsOfHeads(db, CREA_NEW, {&pm}, &reasons));
    using V = std::vector<std::pair<std::wstring, std::wstring>>;
    EXPECT_EQ(vEntries(map), (V {{L"TOC1_de", L"1/16/toc1.xml;"}, {L"TOC2_de", L"16/32/toc1.xml;"}}));
    EXPECT_EQ(reasons, 48u);
  }
  {
    CRecordingListener listener;
    CPartAssignMap map;
    EXPECT_TRUE(map.AssignPartsOfHeads(db, CREA_APPLIC, {&applic, &dmA}, nullptr));
    using V = std::vector<std::pair<std::wstring, std::wstring>>;
    EXPECT_EQ(vEntries(map), (V {{L"TOC1_de", L"15/4/applic.xml;"}, {L"TOC2_de", L"15/4/applic.xml;"}}));
  }
}

// By code, language and issue; quotes in values stay values.
inline void ExpectAssignmentByDmc(CDBCoreW& db) {
  CRecordingListener listener;
  CPartAssignMap map;
  DWORD reasons = 7;
  EXPECT_TRUE(map.AssignPartByDMC(db, L"PMC-TOC1", L"de-DE", L"001-00", CREA_SUSPEND, &reasons));
  EXPECT_EQ(reasons, 48u);
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(*map[L"TOC1_de"].setFiles.begin(), L"PMC-TOC1_de-DE");
  EXPECT_EQ(map[L"TOC2_de"].eCrea, CREA_SUSPEND_Part);
  // Quotes in values are bound, never part of the SQL text.
  EXPECT_TRUE(map.AssignPartByDMC(db, L"DM-Q'X", L"de", L"001", CREA_SUSPEND, &reasons));
  EXPECT_EQ(map.size(), 1u);
  EXPECT_TRUE(map.AssignPartByDMC(db, L"X' OR '1'='1", L"de", L"", CREA_SUSPEND, &reasons));
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(reasons, 0u);
}
}  // namespace assign_cases
