// The DTD table, the DTD kind table and the schema-name table.
#include "input/schema_tables.h"

namespace pressel_input {
namespace {
// Holds the tables that lead from a DTD reference or a schema name to a module type. The rows pair
// a pattern for a DTD file name with issue, name and suffix; vBuildDtdSchemas compiles them once,
// and uFindDtdRow searches them in order for a line. The name of the row found is then a key: for
// issues 2.0, 2.2 and 2.3 into gmapSchemaModTypes, for the older ones into gmapDtdKinds. A new row
// therefore needs a matching key in the right map.
struct SDtdRow {
  // ECMAScript regex for the file name, with its dots escaped; the condition on what stands before
  // it is added when the rows are compiled.
  const char* pcPattern;
  // Written with a dot. oGetSchemaOfDtd makes the schema folder from it, "2.3" giving
  // "S1000D_2-3", and also chooses the map by it, so the spelling must match the strings compared
  // there.
  const char* pcIssue;
  // A schema base name such as "descript" for the 2.x issues, a kind such as "Description" for 1.7
  // to 1.9. Kinds are looked up with their exact case and blanks.
  const char* pcName;
  // Put before ".xsd" in the schema file name, and read only for the issues that go by kind; empty
  // for no suffix.
  const char* pcSuffix;
};

// In order: the first row found decides.
const SDtdRow kDtdRows[] = {
    {R"(S1000D_2-3/.*/brex\.dtd)", "2.3", "brex", ""},
    {R"(S1000D_2-3/.*/crew\.dtd)", "2.3", "crew", ""},
    {R"(S1000D_2-3/.*/container\.dtd)", "2.3", "container", ""},
    {R"(S1000D_2-3/.*/descript\.dtd)", "2.3", "descript", ""},
    {R"(S1000D_2-3/.*/fault\.dtd)", "2.3", "fault", ""},
    {R"(S1000D_2-3/.*/ipd\.dtd)", "2.3", "ipd", ""},
    {R"(S1000D_2-3/.*/proced\.dtd)", "2.3", "proced", ""},
    {R"(S1000D_2-3/.*/prdcrossreftable\.dtd)", "2.3", "prdcrossreftable", ""},
    {R"(S1000D_2-3/.*/process\.dtd)", "2.3", "process", ""},
    {R"(S1000D_2-3/.*/schedul\.dtd)", "2.3", "schedul", ""},
    {R"(S1000D_2-3/.*/techcondcrossreftable\.dtd)", "2.3", "techcondcrossreftable", ""},
    {R"(S1000D_2-3/.*/techrep\.dtd)", "2.3", "techrep", ""},
    {R"(S1000D_2-3/.*/wrngdata\.dtd)", "2.3", "wrngdata", ""},
    {R"(S1000D_2-3/.*/wrngflds\.dtd)", "2.3", "wrngflds", ""},
    {R"(dm_aecma_(age|avee)_af_170\.dtd)", "1.7", "Air Fault", ""},
    {R"(dm_aecma_(age|avee)_c_170\.dtd)", "1.7", "AirCrew", ""},
    {R"(dm_aecma_(age|avee)_d_170\.dtd)", "1.7", "Description", ""},
    {R"(dm_aecma_(age|avee)_i_170\.dtd)", "1.7", "IPD", ""},
    {R"(dm_aecma_(age|avee)_p_170\.dtd)", "1.7", "Procedural", ""},
    {R"(dm_aecma_(age|avee)_sch_170\.dtd)", "1.7", "Schedule", ""},
    {R"(dm_dasa_aecma_17_ext_(age|avee)_c(_[0-9]+)?\.dtd)", "1.7", "AirCrew", "-ext"},
    {R"(dm_dasa_aecma_17_ext_(age|avee)_d(_[0-9]+)?\.dtd)", "1.7", "Description", "-ext"},
    {R"(dm_dasa_aecma_17_ext_(age|avee)_p(_[0-9]+)?\.dtd)", "1.7", "Procedural", "-ext"},
    {R"(dm_aecma_(age|avee)_af_18[01]\.dtd)", "1.8", "Air Fault", ""},
    {R"(dm_aecma_(age|avee)_c_18[01]\.dtd)", "1.8", "AirCrew", ""},
    {R"(dm_aecma_(age|avee)_d_18[01]\.dtd)", "1.8", "Description", ""},
    {R"(dm_aecma_(age|avee)_i_18[01]\.dtd)", "1.8", "IPD", ""},
    {R"(dm_aecma_(age|avee)_p_18[01]\.dtd)", "1.8", "Procedural", ""},
    {R"(dm_aecma_(age|avee)_sch_18[01]\.dtd)", "1.8", "Schedule", ""},
    {R"(dm_aecma_(age|avee)_af_190\.dtd)", "1.9", "Air Fault", ""},
    {R"(dm_aecma_(age|avee)_c_190\.dtd)", "1.9", "AirCrew", ""},
    {R"(dm_aecma_(age|avee)_d_190\.dtd)", "1.9", "Description", ""},
    {R"(dm_aecma_(age|avee)_i_190\.dtd)", "1.9", "IPD", ""},
    {R"(dm_aecma_(age|avee)_p_190\.dtd)", "1.9", "Procedural", ""},
    {R"(dm_aecma_(age|avee)_sch_190\.dtd)", "1.9", "Schedule", ""},
    {R"(dm_aecma_(age|avee)_d_190_ext(_[0-9]+)?\.dtd)", "1.9", "Description", ""},
    {R"(dm_aecma_(age|avee)_p_190_ext(_[0-9]+)?\.dtd)", "1.9", "Procedural", ""},
    {R"(airfault\.dtd)", "1.9", "Air Fault", ""},
    {R"(aircrew\.dtd)", "1.9", "AirCrew", ""},
    {R"(descript\.dtd)", "1.9", "Description", ""},
    {R"(ipd\.dtd)", "1.9", "IPD", ""},
    {R"(proced\.dtd)", "1.9", "Procedural", ""},
    {R"(schedul\.dtd)", "1.9", "Schedule", ""},
    {R"(dm_aecma_crew_200\.dtd)", "2.0", "crew", ""},
    {R"(dm_aecma_descript_200\.dtd)", "2.0", "descript", ""},
    {R"(dm_aecma_fault_200\.dtd)", "2.0", "fault", ""},
    {R"(dm_aecma_ipd_200\.dtd)", "2.0", "ipd", ""},
    {R"(dm_aecma_proced_200\.dtd)", "2.0", "proced", ""},
    {R"(dm_aecma_process_200\.dtd)", "2.0", "process", ""},
    {R"(dm_aecma_schedul_200\.dtd)", "2.0", "schedul", ""},
    {R"(dm_aecma_wrngdata_200\.dtd)", "2.0", "wrngdata", ""},
    {R"(dm_aecma_wrngflds_200\.dtd)", "2.0", "wrngflds", ""},
    {R"(b_220\.dtd)", "2.2", "brex", ""},
    {R"(c_220\.dtd)", "2.2", "crew", ""},
    {R"(d_220\.dtd)", "2.2", "descript", ""},
    {R"(f_220\.dtd)", "2.2", "fault", ""},
    {R"(i_220\.dtd)", "2.2", "ipd", ""},
    {R"(p_220\.dtd)", "2.2", "proced", ""},
    {R"(ps_220\.dtd)", "2.2", "process", ""},
    {R"(sch_220\.dtd)", "2.2", "schedul", ""},
    {R"(wd_220\.dtd)", "2.2", "wrngdata", ""},
    {R"(wf_220\.dtd)", "2.2", "wrngflds", ""},
    {R"(b_230\.dtd)", "2.3", "brex", ""},
    {R"(c_230\.dtd)", "2.3", "crew", ""},
    {R"(co_230\.dtd)", "2.3", "container", ""},
    {R"(d_230\.dtd)", "2.3", "descript", ""},
    {R"(f_230\.dtd)", "2.3", "fault", ""},
    {R"(i_230\.dtd)", "2.3", "ipd", ""},
    {R"(p_230\.dtd)", "2.3", "proced", ""},
    {R"(pct_230\.dtd)", "2.3", "prdcrossreftable", ""},
    {R"(ps_230\.dtd)", "2.3", "process", ""},
    {R"(sch_230\.dtd)", "2.3", "schedul", ""},
    {R"(tct_230\.dtd)", "2.3", "techcondcrossreftable", ""},
    {R"(tr_230\.dtd)", "2.3", "techrep", ""},
    {R"(wd_230\.dtd)", "2.3", "wrngdata", ""},
    {R"(wf_230\.dtd)", "2.3", "wrngflds", ""},
};

// A row's name must begin a file or folder name: at the line's start or
// after "/", "\", a quote or a blank. Without this, "wd_230.dtd" would hit
// the row of "d_230.dtd".
std::vector<SDtdSchema> vBuildDtdSchemas() {
  std::vector<SDtdSchema> rows;
  // Room for all rows at once, so that no compiled regex has to be moved while the vector grows.
  rows.reserve(std::size(kDtdRows));
  // The rows keep their order, because the search takes the first hit. The group in front consumes
  // the separator: in "x/d_230.dtd" the match starts at "/", whereas in "wd_230.dtd" the "w"
  // before "d" is no separator and the row fails.
  for (const SDtdRow& row : kDtdRows)
    rows.push_back(SDtdSchema{std::regex(std::string(R"((?:^|[/\\"' \t]))") + row.pcPattern, std::regex::ECMAScript),
                              row.pcIssue, row.pcName, row.pcSuffix});
  return rows;
}
}  // namespace

std::size_t uFindDtdRow(const std::string& line) {
  const std::vector<SDtdSchema>& rows = rvGetDtdSchemas();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (std::regex_search(line, rows[i].mRegex)) return i + 1;
  return 0;
}
}  // namespace pressel_input

// The regexes are compiled on the first call, not at program start, and the result is shared from
// then on. The initialisation of a local static is thread-safe, and the vector is const, so
// threads can search it at the same time without a lock. The reference stays valid until the
// process ends.
const std::vector<SDtdSchema>& rvGetDtdSchemas() {
  static const std::vector<SDtdSchema> rows = pressel_input::vBuildDtdSchemas();
  return rows;
}

// Module type and schema file for the kinds of issues 1.7 to 1.9. Each file name has to end in
// ".xsd", since oGetSchemaOfDtd cuts off the last four characters to insert a suffix. Like the
// maps below, this is a global object filled before main starts; initialisers of globals in other
// source files can't count on it being ready.
const std::map<std::string, std::pair<eModType, std::wstring>> gmapDtdKinds = {
    {"Air Fault", {FAULT, L"airfault.xsd"}},     {"AirCrew", {ACRW, L"aircrew.xsd"}},
    {"Description", {DESCRIPT, L"descript.xsd"}}, {"IPD", {IPC, L"ipd.xsd"}},
    {"Procedural", {PROCED, L"proced.xsd"}},     {"Schedule", {SCHEDULE, L"schedule.xsd"}},
};

// Keys are in lower case and without a trailing "schema", as both lookups lower the name and cut
// that ending first; a key written otherwise would not be found. Several names may share a type:
// "crew" and "aircrew" both give ACRW, "schedul" and "schedule" both give SCHEDULE.
const std::map<std::string, eModType> gmapSchemaModTypes = {
    {"appliccrossreftable", APPLICCROSSREFTABLE},
    {"brdoc", BRDOC},
    {"brex", BREX},
    {"checklist", CHECKLIST},
    {"comrep", COMREP},
    {"condcrossreftable", CONDCROSSREFTABLE},
    {"container", CONTAINER},
    {"crew", ACRW},
    {"aircrew", ACRW},
    {"descript", DESCRIPT},
    {"fault", FAULT},
    {"airfault", FAULT},
    {"frontmatter", FRONTMATTER},
    {"ipd", IPC},
    {"learning", LEARNING},
    {"prdcrossreftable", PRDCROSSREFTABLE},
    {"proced", PROCED},
    {"process", PROCESS},
    {"sb", SB},
    {"schedul", SCHEDULE},
    {"schedule", SCHEDULE},
    {"techcondcrossreftable", TECHCONDCROSSREFTABLE},
    {"techrep", TECHREP},
    {"wrngdata", WRNGDATA},
    {"wrngflds", WRNGFLDS},
    {"scocontent", SCOCONTENT},
    {"scormcontentpackage", SCORMCONTENTPACKAGE},
    {"update", UPDATE},
    {"pm", PM},
    {"io", IO},
    {"comment", COMMENT},
    {"iprf", IPRF},
    {"loap", LOAP},
    {"ddn", DDN},
    {"dml", DML},
    {"icnmetadata", ICNMETADATA},
    {"icnmetadatafile", ICNMETADATA},
    {"dc", DC},
    {"rdf", RDF},
    {"xlink", XLINK},
    {"xcf", XCF},
};

// Not every type of the map above has a name here: PM, DML and DDN, for instance, have none. A
// lookup must allow for a miss, as at() would throw. NONE has a name although no schema leads to
// it.
const std::map<eModType, std::wstring> gmapModTypeNames = {
    {NONE, L"NONE"},
    {ACRW, L"ACRW"},
    {BREX, L"BREX"},
    {CONTAINER, L"CONTAINER"},
    {DESCRIPT, L"DESCRIPT"},
    {FAULT, L"FAULT"},
    {IPC, L"IPC"},
    {PRDCROSSREFTABLE, L"PRDCROSSREFTABLE"},
    {PROCED, L"PROCED"},
    {PROCESS, L"PROCESS"},
    {SCHEDULE, L"SCHEDULE"},
    {TECHCONDCROSSREFTABLE, L"TECHCONDCROSSREFTABLE"},
    {TECHREP, L"TECHREP"},
    {WRNGDATA, L"WRNGDATA"},
    {WRNGFLDS, L"WRNGFLDS"},
    {APPLICCROSSREFTABLE, L"APPLICCROSSREFTABLE"},
    {CHECKLIST, L"CHECKLIST"},
    {COMREP, L"COMREP"},
    {FRONTMATTER, L"FRONTMATTER"},
    {LEARNING, L"LEARNING"},
    {SB, L"SB"},
    {SCOCONTENT, L"SCOCONTENT"},
    {BRDOC, L"BRDOC"},
    {CONDCROSSREFTABLE, L"CONDCROSSREFTABLE"},
    {SCORMCONTENTPACKAGE, L"SCORMCONTENTPACKAGE"},
    {UPDATE, L"UPDATE"},
};

// Folder below the base output folder that takes the rewritten copies of input files. When a file
// name is already taken there, the copy goes into a numbered subfolder.
const std::wstring gsTmpFolder = L"__Tmp";
