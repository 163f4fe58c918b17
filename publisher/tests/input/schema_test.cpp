/*
 * Checks how a file head turns the reference a module makes to its grammar, a DTD line or a schema
 * location, into a module type and a path such as S1000D_2-3\proced.xsd. DTD lines are matched
 * against a table of rows; locations are reduced to an issue folder and a name, which is then
 * looked up. Both calls return success and write type and path through references, so the cases
 * check the three together. With settings, the path also depends on which schema files exist on
 * disk. The last test covers the issue numbers a head accepts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fundel/convert.h"
#include "input/file_head.h"
#include "input/schema_tables.h"
#include "library/message_ids.h"
#include "pressel/settings.h"
#include "pressel_test_helpers.h"
#include "temp_dir.h"

namespace schema_test {

TEST(SchemaTables, SizesAndKeys) {
  // The row numbers in the next test depend on the order of this table; its highest, 76 for
  // wf_230.dtd, equals this size.
  EXPECT_EQ(rvGetDtdSchemas().size(), 76u);
  EXPECT_EQ(gmapDtdKinds.size(), 6u);
  EXPECT_EQ(gmapSchemaModTypes.size(), 41u);
  EXPECT_EQ(gmapModTypeNames.size(), 26u);
  // Pairs of keys that must give the same module type. A missing key makes at() throw, which fails
  // the test too.
  for (auto [a, b] : {std::pair{"schedul", "schedule"}, {"crew", "aircrew"}, {"fault", "airfault"}})
    EXPECT_EQ(gmapSchemaModTypes.at(a), gmapSchemaModTypes.at(b)) << a;
  EXPECT_EQ(gmapSchemaModTypes.count("Descript"), 0u) << "keys are exact";
  EXPECT_EQ(gsTmpFolder, L"__Tmp");
}

TEST(SchemaTables, DtdLinesGiveTypeAndSchema) {
  // Row 0 means that no row matched, and the head must then return false with type NONE and an
  // empty path. Matching respects letter case: b_220.dtd finds row 53, but B_230.DTD finds none.
  // Folders before the name may be absent or use either slash.
  struct SCase {
    const char* line;
    std::size_t row;
    eModType type;
    const wchar_t* schema;
  } cases[] = {
      {"<!DOCTYPE dmodule SYSTEM \"S1000D_2-3/dtd/techrep.dtd\">", 12, TECHREP, L"S1000D_2-3\\techrep.xsd"},
      {"SYSTEM \"../S1000D_2-3/dtd/descript.dtd\"", 4, DESCRIPT, L"S1000D_2-3\\descript.xsd"},
      {"SYSTEM \"dm_aecma_avee_d_190_ext_3.dtd\"", 36, DESCRIPT, L"S1000D_1-9\\descript.xsd"},
      {"SYSTEM \"dm_dasa_aecma_17_ext_age_p_2.dtd\"", 23, PROCED, L"S1000D_1-7\\proced-ext.xsd"},
      {"SYSTEM \"dm_dasa_aecma_17_ext_avee_d.dtd\"", 22, DESCRIPT, L"S1000D_1-7\\descript-ext.xsd"},
      {"SYSTEM \"dm_aecma_age_af_181.dtd\"", 24, FAULT, L"S1000D_1-8\\airfault.xsd"},
      {"SYSTEM \"dm_aecma_avee_sch_170.dtd\"", 20, SCHEDULE, L"S1000D_1-7\\schedule.xsd"},
      {"SYSTEM \"dm_aecma_avee_c_190.dtd\"", 31, ACRW, L"S1000D_1-9\\aircrew.xsd"},
      {"SYSTEM 'proced.dtd'", 42, PROCED, L"S1000D_1-9\\proced.xsd"},
      {"SYSTEM \"/dtd/dm_aecma_ipd_200.dtd\"", 47, IPC, L"S1000D_2-0\\ipd.xsd"},
      {"SYSTEM \"p_230.dtd\"", 69, PROCED, L"S1000D_2-3\\proced.xsd"},
      {"SYSTEM \"dtd\\b_220.dtd\"", 53, BREX, L"S1000D_2-2\\brex.xsd"},
      {"p_230.dtd", 69, PROCED, L"S1000D_2-3\\proced.xsd"},
      // Names that end in the name of another row hit their own row.
      {"SYSTEM \"wd_230.dtd\"", 75, WRNGDATA, L"S1000D_2-3\\wrngdata.xsd"},
      {"SYSTEM \"wf_230.dtd\"", 76, WRNGFLDS, L"S1000D_2-3\\wrngflds.xsd"},
      {"SYSTEM \"wd_220.dtd\"", 61, WRNGDATA, L"S1000D_2-2\\wrngdata.xsd"},
      {"SYSTEM \"wf_220.dtd\"", 62, WRNGFLDS, L"S1000D_2-2\\wrngflds.xsd"},
      {"SYSTEM \"ps_230.dtd\"", 71, PROCESS, L"S1000D_2-3\\process.xsd"},
      {"SYSTEM \"tct_230.dtd\"", 73, TECHCONDCROSSREFTABLE, L"S1000D_2-3\\techcondcrossreftable.xsd"},
      {"SYSTEM \"co_230.dtd\"", 65, CONTAINER, L"S1000D_2-3\\container.xsd"},
      // No row.
      {"SYSTEM \"B_230.DTD\"", 0, NONE, L""},
      {"SYSTEM \"S1000D_2-3/brex.dtd\"", 0, NONE, L""},
      {"SYSTEM \"xp_230.dtd\"", 0, NONE, L""},
      {"SYSTEM \"my.dtd\"", 0, NONE, L""},
  };
  CHubReset reset;
  CRecordingListener listener;
  CFileHead head;
  for (const SCase& c : cases) {
    EXPECT_EQ(pressel_input::uFindDtdRow(c.line), c.row) << c.line;
    // Set anew for each case, so that a result of the previous line cannot pass for one of this
    // line.
    eModType type = NONE;
    std::wstring schema;
    EXPECT_EQ(head.oGetSchemaOfDtd(c.line, schema, type), c.row != 0) << c.line;
    EXPECT_EQ(type, c.type) << c.line;
    EXPECT_EQ(schema, c.schema) << c.line;
  }
  EXPECT_TRUE(listener.mvEvents.empty()) << "a line without a row is silent";
}

TEST(SchemaIdentification, LocationsGiveTypeAndPath) {
  struct SCase {
    const wchar_t* location;
    bool quiet;
    bool result;
    eModType type;
    const wchar_t* after;
    bool message;
  } cases[] = {
      {L"http://www.s1000d.org/S1000D_4-1/xml_schema_flat/descript.xsd", false, true, DESCRIPT,
       L"S1000D_4-1\\descript.xsd", false},
      {L"http://host/S1000D_4-0/xml_schema_flat/descriptSchema.xsd", false, true, DESCRIPT, L"S1000D_4-0\\descript.xsd",
       false},
      {L"http://host/S1000D_4-2/PROCEDSCHEMA.XSD", false, true, PROCED, L"S1000D_4-2\\PROCED.xsd", false},
      {L"descript.xsd", false, false, NONE, L"descript.xsd", false},
      {L"descript.xsd", true, true, DESCRIPT, L"descript.xsd", false},
      {L"../S1000D_4-1/xml_schema_flat/proced.xsd", false, true, PROCED, L"../S1000D_4-1/xml_schema_flat/proced.xsd",
       false},
      {L"ftp://host/S1000D_4-1/xml_schema_flat/proced.xsd", false, true, PROCED,
       L"ftp://host/S1000D_4-1/xml_schema_flat/proced.xsd", false},
      {L"http://host/S1000D_4-1/xml_schema_flat/unknownSchema.xsd", false, false, NONE,
       L"S1000D_4-1\\unknown.xsd", true},
      {L"http://host/S1000D_4-1/xml_schema_flat/unknownSchema.xsd", true, false, NONE,
       L"S1000D_4-1\\unknown.xsd", false},
      {L"http://host/S1000D_4-1/noextension", false, false, NONE, L"S1000D_4-1\\noextension", false},
  };
  for (const SCase& c : cases) {
    // A new hub state and listener for each case, so that mvEvents[0] below belongs to this
    // location.
    CHubReset reset;
    CRecordingListener listener;
    CFileHead head(L"/in/dm.xml");
    std::wstring location = c.location;
    eModType type = NONE;
    EXPECT_EQ(head.oGetSchema(location, type, c.quiet), c.result) << location;
    EXPECT_EQ(type, c.type) << c.location;
    EXPECT_EQ(location, c.after) << c.location;
    EXPECT_EQ(listener.oHas(MSG_ERROR, pressel_msg::kSchemaNotSupported), c.message) << c.location;
    if (c.message) {
      // The message names the schema without its ending Schema and the input file without its
      // folder.
      EXPECT_EQ(listener.mvEvents[0].sText, L"Schema 'unknown' not supported. (dm.xml)");
    }
  }
}

TEST(SchemaIdentification, RunSchemaSuffixOnlyWhenTheSchemaExists) {
  CHubReset reset;
  CTempDir dir;
  CPubSettings settings;
  settings.rGetIniMain().SetDTDCatalog(sToWString(dir.sPath("cat")));
  settings.rGetIniTOC().AddToMandatorList(L"QOR_MUROK");
  settings.rGetIniTOC().SetMandator(L"QOR_MUROK", 1);
  // Asserted first because with an empty suffix the last check could not tell the two folders
  // apart.
  ASSERT_EQ(settings.rCGetIniTOC().sGetSchemaSuffix(), L"_qor");
  CFileHead head(L"/in/dm.xml", &settings);
  // Works on a copy, as oGetSchema rewrites its argument, so the same location can be passed
  // twice. The return value is ignored: only the path matters here.
  auto normalised = [&head](const wchar_t* text) {
    std::wstring location = text;
    eModType type = NONE;
    head.oGetSchema(location, type, false);
    return location;
  };
  const wchar_t* location = L"http://h/S1000D_4-1/xml_schema_flat/descript.xsd";
  // The catalogue folder does not exist yet, so the path must come back without the suffix.
  EXPECT_EQ(normalised(location), L"S1000D_4-1\\descript.xsd");
  std::filesystem::create_directories(dir.sPath("cat/S1000D-Schema/S1000D_4-1_qor"));
  // The content is no schema, which suffices because only the file's existence counts. The stream
  // is a temporary, closed at the end of this statement, before the next lookup.
  std::ofstream(dir.sPath("cat/S1000D-Schema/S1000D_4-1_qor/descript.xsd")) << "<x/>";
  // The same head gives another answer than before, so the existence must be checked at each call
  // and not remembered.
  EXPECT_EQ(normalised(location), L"S1000D_4-1_qor\\descript.xsd");
}

// Support is not a plain range: 2.3 and 4.1 are accepted while 3.0 between them is not. The text
// keeps one decimal, so 7.0 gives "7.0" and not "7".
TEST(SchemaIdentification, SupportedIssues) {
  struct SCase {
    double version;
    unsigned long major;
    const wchar_t* text;
    bool supported;
  } cases[] = {{4.1, 4, L"4.1", true}, {1.9, 1, L"1.9", true}, {2.3, 2, L"2.3", true}, {7.0, 7, L"7.0", true},
               {3.0, 3, L"3.0", false}, {8.0, 8, L"8.0", false}, {0.0, 0, L"0.0", false}};
  for (const SCase& c : cases) {
    CFileHead head = CFileHead::create(DESCRIPT, c.version);
    EXPECT_EQ(head.uGetSchemaMajor(), c.major) << c.version;
    EXPECT_EQ(head.rsGetSchemaVersion(), c.text) << c.version;
    EXPECT_EQ(head.oIsSchemaVersSupported(), c.supported) << c.version;
  }
}

}  // namespace schema_test
