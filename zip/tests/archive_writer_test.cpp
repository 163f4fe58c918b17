// The archive writer against minizip's writer: the same calls give the same
// bytes, for new archives and for archives appended to.
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <gtest/gtest.h>

#include "archive_writer.h"
#include "test_support.h"

using namespace packrat_test;
using packrat::CArchiveWriter;

namespace {

// One entry: its name, DOS date, attributes, whether its bytes are stored
// as they are (with the size and CRC given) or deflated by the writer, and
// its bytes in the writes they are given in.
struct SEntryCalls {
  std::string sName;
  zip_fileinfo info{};
  bool oRaw = false;
  // Reaches minizip as flag base 1 with no password, so the entry is marked as encrypted while its
  // bytes go in as given.
  bool oEncrypted = false;
  std::vector<std::string> writes;
  // This size and the CRC below are read only for raw entries. They need not fit the writes,
  // because a raw close records what it is told.
  std::uint64_t uRawSize = 0;
  unsigned long uRawCrc = 0;
};

// The calls that make one archive, replayed by oWriteByMinizip and oWriteHere alike. pcComment is
// not owned and must outlive the replay; null gives no comment of its own, which differs from an
// empty one when appending.
struct SArchiveCalls {
  std::vector<SEntryCalls> entries;
  const char* pcComment = nullptr;
};

// Text that deflates well, bytes that do not, or nothing.
std::string sContent(std::mt19937& random, std::size_t size) {
  std::string data;
  if (random() % 2 == 0) {
    while (data.size() < size) data += "<step>check the chain, item " + std::to_string(random() % 500) + "</step>\n";
    // The loop adds whole lines and may overshoot, so the cut makes the length exact; for size 0
    // it adds none.
    data.resize(size);
  } else {
    data.resize(size);
    for (char& c : data) c = static_cast<char>(random());
  }
  return data;
}

// Entries of all kinds: sizes around the writer's buffer, split into writes
// at random places, dates of 0 and attributes given.
SArchiveCalls RandomCalls(unsigned seed, std::size_t count) {
  // The seed fixes the whole sequence of draws, so a failing case repeats exactly. One draw more
  // or less changes everything generated after it.
  std::mt19937 random(seed);
  SArchiveCalls calls;
  const std::size_t sizes[] = {0, 1, 100, 70000, 128u << 10, (256u << 10) - 30, 256u << 10, 700000};
  for (std::size_t i = 0; i < count; ++i) {
    SEntryCalls entry;
    entry.sName = "Folder\\entry-" + std::to_string(seed) + "-" + std::to_string(i) + (random() % 5 == 0 ? "\\" : ".xml");
    // For a dosDate of 0 minizip works the date out from tmz_date, which is all zero here, so the
    // result does not depend on the clock.
    entry.info.dosDate = random() % 4 == 0 ? 0 : 0x5a8c4b20u + static_cast<std::uint32_t>(random() % 1000);
    entry.info.external_fa = random() % 2 == 0 ? 0x20 : 0x10;
    entry.info.internal_fa = random() % 3 == 0 ? 1 : 0;
    entry.oRaw = random() % 2 == 0;
    // The second draw happens only for raw entries, so deflated ones are never marked as
    // encrypted.
    entry.oEncrypted = entry.oRaw && random() % 2 == 0;
    const std::string data = sContent(random, sizes[random() % std::size(sizes)]);
    // Each part has 1 to 307200 bytes, so the loop always advances; 700000 bytes take at least
    // three writes. Empty data gives no write at all, leaving an entry that is opened and closed
    // at once.
    for (std::size_t at = 0; at < data.size();) {
      const std::size_t part = std::min<std::size_t>(data.size() - at, 1 + random() % (300u << 10));
      entry.writes.push_back(data.substr(at, part));
      at += part;
    }
    entry.uRawSize = random() % 1000000;
    entry.uRawCrc = random();
    calls.entries.push_back(std::move(entry));
  }
  return calls;
}

bool oWriteByMinizip(const std::string& path, bool append, const SArchiveCalls& calls) {
  zipFile archive = zipOpen64(path.c_str(), append ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE);
  if (archive == nullptr) return false;
  bool ok = true;
  for (const SEntryCalls& entry : calls.entries) {
    // After a first failure ok skips the remaining calls. The negative window bits select deflate
    // data without the zlib header, as zip entries hold it.
    ok = ok && zipOpenNewFileInZip4_64(archive, entry.sName.c_str(), &entry.info, nullptr, 0, nullptr, 0, nullptr,
                                       Z_DEFLATED, Z_DEFAULT_COMPRESSION, entry.oRaw ? 1 : 0, -MAX_WBITS, 8,
                                       Z_DEFAULT_STRATEGY, nullptr, 0, 0, entry.oEncrypted ? 1 : 0, 0) == ZIP_OK;
    for (const std::string& part : entry.writes)
      ok = ok && zipWriteInFileInZip(archive, part.data(), static_cast<unsigned>(part.size())) == ZIP_OK;
    ok = ok && (entry.oRaw ? zipCloseFileInZipRaw64(archive, entry.uRawSize, entry.uRawCrc)
                           : zipCloseFileInZip(archive)) == ZIP_OK;
  }
  // zipClose stands before ok so that it runs, and frees the handle, even after a failed entry.
  return zipClose(archive, calls.pcComment) == ZIP_OK && ok;
}

// Must make the same calls in the same order as oWriteByMinizip, or the byte comparison means
// nothing.
bool oWriteHere(const std::string& path, bool append, const SArchiveCalls& calls) {
  CArchiveWriter archive;
  if (!archive.oOpen(path, append)) return false;
  bool ok = true;
  for (const SEntryCalls& entry : calls.entries) {
    ok = ok && archive.oOpenEntry(entry.sName.c_str(), entry.info, entry.oRaw, entry.oEncrypted);
    for (const std::string& part : entry.writes) ok = ok && archive.oWrite(part.data(), part.size());
    ok = ok && (entry.oRaw ? archive.oCloseRawEntry(entry.uRawSize, entry.uRawCrc) : archive.oCloseEntry());
  }
  return archive.oClose(calls.pcComment) && ok;
}

}  // namespace

TEST(ArchiveWriter, WritesTheBytesOfMinizipsWriter) {
  CTempDir dir;
  struct Case {
    const char* what;
    unsigned seed;
    std::size_t entries;
    const char* comment;
  } cases[] = {
      {"no entry, no comment", 1, 0, nullptr},
      {"one entry, an empty comment", 2, 1, ""},
      {"entries of every kind", 3, 40, "a comment"},
      {"more entries", 4, 60, nullptr},
      {"more entries than the end record counts", 5, 0x10001, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SArchiveCalls calls = c.entries > 1000 ? SArchiveCalls{} : RandomCalls(c.seed, c.entries);
    // Only the large case enters this loop, as RandomCalls has already filled the others. Its
    // 65537 raw, empty entries exceed the 65535 that a 16-bit count can hold, yet stay quick to
    // write.
    for (std::size_t i = 0; calls.entries.size() < c.entries; ++i)
      calls.entries.push_back({std::to_string(i), {}, true, false, {}, 0, 0});
    calls.pcComment = c.comment;
    ASSERT_TRUE(oWriteByMinizip(dir / "minizip.zip", false, calls));
    // The folder is shared by the cases, so from the second one on this open must also discard the
    // previous archive.
    ASSERT_TRUE(oWriteHere(dir / "here.zip", false, calls));
    EXPECT_TRUE(sReadFile(dir / "here.zip") == sReadFile(dir / "minizip.zip"));
  }
}

TEST(ArchiveWriter, AppendsAsMinizipsWriterDoes) {
  // The archive appended to: written by minizip, with or without a comment
  // and bytes in front of it; the entries appended, with or without a new
  // comment (none keeps the old one).
  CTempDir dir;
  struct Case {
    const char* what;
    const char* oldComment;
    const char* newComment;
    std::string front;
    std::size_t entries;
  } cases[] = {
      {"the old comment kept", "the old comment", nullptr, "", 12},
      {"a new comment", "the old comment", "new", "", 5},
      {"no entry added", "a comment", nullptr, "", 0},
      {"bytes in front of the archive", nullptr, "c", std::string(1000, 'x'), 7},
  };
  unsigned seed = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SArchiveCalls old = RandomCalls(++seed, 9);
    old.pcComment = c.oldComment;
    ASSERT_TRUE(oWriteByMinizip(dir / "old.zip", false, old));
    // With 1000 bytes in front, the offsets stored in the old archive are 1000 less than the real
    // file positions, and the appending writer has to allow for that.
    const std::string start = c.front + sReadFile(dir / "old.zip");
    SArchiveCalls added = RandomCalls(++seed, c.entries);
    added.pcComment = c.newComment;
    // Each writer gets its own copy of the same starting bytes, since appending changes the file
    // in place.
    WriteFile(dir / "minizip.zip", start);
    WriteFile(dir / "here.zip", start);
    ASSERT_TRUE(oWriteByMinizip(dir / "minizip.zip", true, added));
    ASSERT_TRUE(oWriteHere(dir / "here.zip", true, added));
    EXPECT_TRUE(sReadFile(dir / "here.zip") == sReadFile(dir / "minizip.zip"));
  }
}

TEST(ArchiveWriter, RefusesToAppendToWhatIsNoArchive) {
  CTempDir dir;
  // The last content starts with the end record's signature and, at 26 bytes, is longer than the
  // 22-byte minimum, so neither signature nor length alone may decide.
  const std::string cases[] = {"", "short", std::string(100, '\0'), "PK\x05\x06 but not an end record"};
  for (const std::string& content : cases) {
    WriteFile(dir / "not.zip", content);
    CArchiveWriter archive;
    EXPECT_FALSE(archive.oOpen(dir / "not.zip", true)) << content.size();
    // Read while the writer still exists, so this shows that the refused open itself left the file
    // unchanged.
    EXPECT_EQ(sReadFile(dir / "not.zip"), content);
  }
}
