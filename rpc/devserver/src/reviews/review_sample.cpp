/*
 * Fills an existing sample project with attachments, review entries, review imports and one
 * deactivated module, partly as database rows and partly as files below "Files" in the data
 * folder. Each attachment row is inserted before its content is placed, because the store path
 * contains the row's id; Store then writes path and size back to the row. The files the
 * attachments hang on are looked up, not made, so the project's files have to be there first.
 */
#include "reviews/review_sample.h"

#include "junctor/names.h"

#include <fstream>
#include <string>

namespace devserver {

namespace {

// The SQL has to be an INSERT, as the id returned is that of the connection's last inserted row.
std::int64_t iAddRow(CServerDatabase& database, const char* sql, const auto&... values) {
  CStatement(database, sql).Bind(values...).Run();
  return database.iLastInsertId();
}

// Gives 0 when the issue has no English row; the caller uses the result as file_id without a
// check.
std::int64_t iEnglishRow(CServerDatabase& database, std::int64_t projectId, int fileId, int issue) {
  CStatement row(database, "SELECT id FROM files WHERE project_id = ? AND file_id = ? AND issue = ? AND language_id = 1033");
  return row.Bind(projectId, fileId, issue).oStep() ? row.iColumn(0) : 0;
}

// Stores the content as the attachment's file and its path on the row.
void Store(CServerDatabase& database, const std::filesystem::path& dataDir, std::int64_t projectId,
           std::int64_t attachmentId, const std::string& name, const std::string& content) {
  // The server path of a name without a folder step; a hostile name is only a row.
  std::wstring store = sGetProjPath(std::wstring(name.begin(), name.end()), static_cast<DWORD>(projectId), L"Attach",
                                    static_cast<DWORD>(attachmentId));
  // Narrows character by character, which keeps the text intact for plain ASCII names like the
  // sample's.
  std::string path(store.begin(), store.end());
  // The row takes the path as sGetProjPath built it; backslashes are turned into slashes
  // afterwards, for the local file alone.
  CStatement(database, "UPDATE attachments SET store_path = ?, size = ? WHERE id = ?")
      .Bind(path, static_cast<std::int64_t>(content.size()), attachmentId)
      .Run();
  // Leaves after the UPDATE: "../x" keeps a row with a store path and size 7 ("outside"), but no
  // file is written for it.
  if (name.find('/') != std::string::npos) return;
  for (char& c : path)
    if (c == '\\') c = '/';
  const std::filesystem::path local = dataDir / "Files" / path;
  std::filesystem::create_directories(local.parent_path());
  // Binary mode keeps line ends as they are, so the file's length equals the size stored on the
  // row.
  std::ofstream(local, std::ios::binary) << content;
}

// Arguments go into the XML unescaped, so they must already be valid there; codeAttribute is a
// whole attribute such as cage="K0001". With seqnum "0007", FormFields in reviews.cpp would read
// the code "ZS-2025-0007" from this form.
std::string sForm(const char* codeAttribute, const char* type, const char* seqnum, const char* from, const char* to,
                  const char* title) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ipr><iprstat><adress>"
                     "<iprcode modelic=\"ZS\" ") + codeAttribute + " year=\"2025\" seqnum=\"" + seqnum +
         "\"/><iprtype type=\"" + type + "\"/></adress><status><security class=\"2\"/><priority plevel=\"urgent\"/>"
         "<iprfrm>" + from + "</iprfrm><iprto>" + to + "</iprto><iprdate year=\"2025\" month=\"03\" day=\"04\"/>"
         "<prcstat type=\"open\"/><dmc>ZS-A-00-40-00-00A-040A-A</dmc><issno issno=\"001\"/>"
         "<dmtitle><techname>Engine</techname></dmtitle></status></iprstat>"
         "<content><ipritem><ititle/><para0><title>" + title + "</title>"
         "<para>First line\nSecond line</para></para0></ipritem></content></ipr>\n";
}

}  // namespace

// Nothing looks for rows of an earlier call, so calling it twice for a project inserts the sample
// twice.
std::int64_t FillSampleReviews(CServerDatabase& database, const std::filesystem::path& dataDir,
                               std::int64_t projectId, std::int64_t userId, double now) {
  const std::int64_t manual = iAddRow(database, "INSERT INTO attachment_types (name, description, project_id) VALUES (?, ?, ?)",
                                   "Manual", "Handbooks\nand guides", projectId);
  const std::int64_t photo = iAddRow(database, "INSERT INTO attachment_types (name, description, project_id) VALUES (?, '', ?)",
                                  "Photo", projectId);
  const std::int64_t first = iEnglishRow(database, projectId, 1101, 1), second = iEnglishRow(database, projectId, 1101, 2);
  CStatement graphic(database, "SELECT id FROM files WHERE project_id = ? AND file_id = 2101");
  // The query names neither issue nor language, so the first row found stands for the graphic.
  const std::int64_t picture = graphic.Bind(projectId).oStep() ? graphic.iColumn(0) : 0;
  struct SAttach {
    std::int64_t row;
    std::int64_t type;
    const char* name;
    int flags;
    std::string content;
  };
  // The ELF head is split into two literals because E is a hex digit: in one literal the escape
  // would run on as \x7fE. The length 4 covers the byte and the three letters.
  const SAttach attachments[] = {
      {first, manual, "manual.pdf", 0, "%PDF-1.4\n"},
      {first, photo, "retired.txt", 1, "retired\n"},
      {first, manual, "tool.exe", 0, "MZ"},
      {first, manual, "plain.bin", 0, std::string("\x7f" "ELF", 4) + "rest"},
      {first, manual, "../x", 0, "outside"},
      {second, photo, "photo.png", 0, "PNG"},
      {picture, photo, "diagram.svg", 0, "<svg/>"},
  };
  for (const SAttach& a : attachments) {
    const std::int64_t id = iAddRow(database,
                                 "INSERT INTO attachments (file_id, type_id, name, description, flags, user_id, created)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?)",
                                 a.row, a.type, std::string(a.name), std::string("About ") + a.name, a.flags, userId, now);
    Store(database, dataDir, projectId, id, a.name, a.content);
  }
  struct SReview {
    std::int64_t row;
    const char* type;
    std::string form;
  };
  // By iReviewClass in reviews.cpp, "q" and "5" are class 1 and "i" is class 2, so a list filtered
  // for class 4 finds none of these.
  const SReview reviews[] = {
      {first, "q", sForm("cage=\"K0001\"", "q", "0007", "Engineering", "Documentation", "Torque value")},
      {first, "i", sForm("ncage=\"K0002\"", "i", "0008", "Documentation", "Engineering", "Checking")},
      {second, "5", sForm("ncage=\"K0003\"", "5", "0009", "Workshop", "Documentation", "Figure missing")},
  };
  for (const SReview& r : reviews) {
    const std::int64_t attachment = iAddRow(database,
                                         "INSERT INTO attachments (file_id, name, user_id, created) VALUES (?, 'IPR.xml', ?, ?)",
                                         r.row, userId, now);
    Store(database, dataDir, projectId, attachment, "IPR.xml", r.form);
    // Code, title and departments are the same fixed texts for all three entries; what differs,
    // such as seqnum "0008" or the title "Checking", stands only in the stored form.
    const std::int64_t entry = iAddRow(database,
                                    "INSERT INTO iprfs (file_id, created, code, type, title, from_department, to_department,"
                                    " state, content, attachment_id) VALUES (?, ?, 'ZS-2025-0007', ?, 'Review', 'A', 'B',"
                                    " 'open', ?, ?)",
                                    r.row, now, std::string(r.type), std::string("First line\nSecond line"), attachment);
    // The number equals the row's id, which is known only after the insert, hence the second
    // statement.
    CStatement(database, "UPDATE iprfs SET form_number = id WHERE id = ?").Bind(entry).Run();
  }
  // A deactivated module for the reactivation list.
  CStatement(database, "UPDATE files SET deactivated = ? WHERE project_id = ? AND file_id = 1104").Bind(now, projectId).Run();
  // Each import is dated one day further back: "IMP-1" is from now - 1, "IMP-4" from now - 4.
  for (int i = 1; i <= 4; ++i)
    iAddRow(database, "INSERT INTO iprf_imports (project_id, created, code, user_id) VALUES (?, ?, ?, ?)", projectId,
         now - i, "IMP-" + std::to_string(i), userId);
  return manual;
}

}  // namespace devserver
