/*
 * Inserts named publication rows into a project, each with a kind, a set of content flags and the
 * XML format. Both public functions only supply a list; InsertPublications turns each entry into
 * an SPublication and hands it to iInsertPublication.
 */
#include "sample/publication_sample.h"

#include "publish/publication_rows.h"

#include <initializer_list>
#include <string>

namespace devserver {

namespace {

constexpr std::int32_t kStructure = 1, kDispatchNote = 3, kTocExport = 5, kViewer = 9;
constexpr std::int32_t kXml = 2;
// Bits to be joined with |: all three together give 7, documents with graphics give 3.
constexpr std::int32_t kDocuments = 0x1, kGraphics = 0x2, kSubTocs = 0x4;

struct SSamplePublication {
  const wchar_t* pcName;
  std::int32_t iKind;
  std::int32_t iFlags;
};

void InsertPublications(CServerDatabase& database, std::int64_t project,
                        std::initializer_list<SSamplePublication> samples) {
  for (const SSamplePublication& sample : samples) {
    // The record holds a pointer to writable text, not the text itself, so this copy has to live
    // until the insert has returned.
    std::wstring name = sample.pcName;
    SPublication record{};
    record.mpwText1 = name.data();
    record.miNumber2 = sample.iKind;
    record.miNumber3 = kXml;
    record.miNumber5 = sample.iFlags;
    iInsertPublication(database, project, record);
  }
}

}  // namespace

void FillSamplePublications(CServerDatabase& database, std::int64_t project) {
  InsertPublications(database, project,
                     {{L"Data dispatch note", kDispatchNote, kDocuments | kGraphics},
                      {L"Structure export", kStructure, kDocuments | kGraphics | kSubTocs},
                      {L"TOC export", kTocExport, kDocuments | kGraphics | kSubTocs}});
}

void FillS1000DSamplePublications(CServerDatabase& database, std::int64_t project) {
  InsertPublications(database, project, {{L"Viewer and print edition", kViewer, kDocuments | kGraphics | kSubTocs}});
}

}  // namespace devserver
