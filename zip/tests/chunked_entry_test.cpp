// Large entries deflated in pieces on several threads: sizes around the
// threshold and the piece edges, encryption, a failing piece.
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <gtest/gtest.h>

#include "compress_ahead.h"
#include "entry_deflate.h"
#include "packrat/unzipper.h"
#include "packrat/zipper.h"
#include "test_support.h"

using namespace packrat_test;
using packrat::kChunkBytes;
using packrat::kChunkThreshold;
using Names = std::vector<std::string>;

namespace {

// Per member, read with Python's zipfile (which checks each CRC): name, size,
// CRC recomputed, compressed size, the stored bytes' SHA-1, whether they are
// zlib's raw deflate stream of the content at level 6 in one go, the text
// flag, the size of that zlib stream.
const char* kPythonMembers =
    "import sys, zipfile, zlib, hashlib, struct\n"
    "path = sys.argv[1]\n"
    "raw = open(path, 'rb').read()\n"
    "z = zipfile.ZipFile(path)\n"
    "for i in z.infolist():\n"
    "  data = z.read(i)\n"
    "  n, m = struct.unpack('<HH', raw[i.header_offset + 26:i.header_offset + 30])\n"
    "  start = i.header_offset + 30 + n + m\n"
    "  stored = raw[start:start + i.compress_size]\n"
    "  c = zlib.compressobj(6, zlib.DEFLATED, -15, 8)\n"
    "  whole = c.compress(data) + c.flush()\n"
    "  print(i.filename, len(data), zlib.crc32(data) == i.CRC, i.compress_size,\n"
    "        hashlib.sha1(stored).hexdigest(), stored == whole, i.internal_attr, len(whole))\n";

struct SMember {
  std::size_t size = 0;
  bool crcOk = false;
  std::size_t compressed = 0;
  std::string sha;
  bool oneStream = false;  // the stored bytes are one deflate stream of the whole content
  int internal = 0;        // internal attributes: 1 marks text
  std::size_t zlibSize = 0;  // zlib's stream of the whole content
};

std::map<std::string, SMember> mMembers(const std::string& zip) {
  std::vector<std::string> args = {zip};
  std::string output;
  std::map<std::string, SMember> members;
  if (iPython(kPythonMembers, args, &output) != 0) {
    members["python failed"] = {};
    return members;
  }
  std::istringstream lines(output);
  std::string name, crcOk, oneStream;
  SMember member;
  while (lines >> name >> member.size >> crcOk >> member.compressed >> member.sha >> oneStream >> member.internal >>
         member.zlibSize) {
    member.crcOk = crcOk == "True";
    member.oneStream = oneStream == "True";
    members[name] = member;
  }
  return members;
}

// Sets the failing piece for one scope.
class CFailPiece {
 public:
  explicit CFailPiece(long index) { packrat::giFailPieceForTests = index; }
  ~CFailPiece() { packrat::giFailPieceForTests = -1; }
  CFailPiece(const CFailPiece&) = delete;
  CFailPiece& operator=(const CFailPiece&) = delete;
};

class ChunkedEntryTest : public testing::Test {
 protected:
  void SetUp() override {
    std::mt19937 random(11);
    auto add = [&](const std::string& name, std::string data) {
      mFiles.push_back(name);
      mSizes[name] = data.size();
      WriteFile(mRoot + "/" + name, data);
      // A fixed time: archives written at different moments compare equal.
      struct utimbuf times {1600000000, 1600000000};
      ASSERT_EQ(utime((mRoot + "/" + name).c_str(), &times), 0);
    };
    add("empty.bin", "");
    add("below.bin", sSampleData(kChunkThreshold - 1, 1));
    add("at.bin", sSampleData(kChunkThreshold, 2));
    add("small.txt", "a small entry between the large ones");
    add("above.bin", sSampleData(kChunkThreshold + 1, 3));
    add("six-1.bin", sSampleData(6 * kChunkBytes - 1, 4));
    add("six.bin", sSampleData(6 * kChunkBytes, 5));
    add("six+1.bin", sSampleData(6 * kChunkBytes + 1, 6));
    std::string noise(5u << 20, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    add("random.bin", noise);
    // Long matches across every piece edge.
    std::string repeated;
    for (int line = 0; repeated.size() < (5u << 20); ++line)
      repeated += "<para>maintenance step " + std::to_string(line % 97) + " of the procedure</para>\n";
    repeated.resize(5u << 20);
    add("repeated.xml", repeated);
  }

  // Writes the files into zip on that many threads; CloseZip's answer.
  bool oWrite(unsigned threads, const char* password, const std::string& zip) {
    CZipper zipper;
    zipper.SetCompressionThreads(threads);
    EXPECT_TRUE(zipper.OpenZip(zip.c_str(), mRoot.c_str(), false));
    for (const std::string& file : mFiles) EXPECT_TRUE(zipper.AddFileToZip(file.c_str(), false, password)) << file;
    Z_FileInfo info{};
    zipper.GetFileInfo(info);
    EXPECT_EQ(info.iFiles, static_cast<int>(mFiles.size()));
    return zipper.CloseZip();
  }

  void ExpectExtractedHere(const std::string& zip, const char* password) {
    CTempDir out;
    CUnzipper reader(zip.c_str());
    ASSERT_TRUE(reader.UnzipTo(out.path().c_str(), false, password));
    for (const std::string& file : mFiles)
      EXPECT_TRUE(sReadFile(out / file) == sReadFile(mRoot + "/" + file)) << file;
  }

  void ExpectUnzipTests(const std::string& zip, const char* password) {
    std::vector<std::string> test = {"unzip", "-t", "-q"};
    if (password != nullptr) test.insert(test.end(), {"-P", password});
    test.push_back(zip);
    EXPECT_EQ(iRun(test), 0);
  }

  // An archive whose entry was compressed early: the entries, their content
  // and, unencrypted, the bytes of the archive written without the early
  // start into plain (else unzip's test with the password).
  void ExpectAsWithoutTheEarlyStart(const std::string& early, const char* password, const std::string& plain) {
    EXPECT_EQ(vEntryNames(early), mFiles);
    ExpectExtractedHere(early, password);
    if (password == nullptr) {
      ASSERT_TRUE(oWrite(4, nullptr, plain));
      EXPECT_TRUE(sReadFile(early) == sReadFile(plain)) << "the same bytes as without the early start";
    } else {
      ExpectUnzipTests(early, password);
    }
  }

  CTempDir mDir;
  std::string mRoot = mDir / "root";
  std::string mZip = mDir / "out.zip";
  Names mFiles;
  std::map<std::string, std::size_t> mSizes;
};

}  // namespace

TEST_F(ChunkedEntryTest, PiecesReadBackAsOneStream) {
  ASSERT_TRUE(oWrite(4, nullptr, mZip));
  EXPECT_EQ(vEntryNames(mZip), mFiles) << "entries in the order added";
  ExpectExtractedHere(mZip, nullptr);
  ExpectUnzipTests(mZip, nullptr);
  const auto four = mMembers(mZip);
  ASSERT_EQ(four.size(), mFiles.size());

  // One thread: each entry deflated whole by libdeflate.
  const std::string single = mDir / "single.zip";
  ASSERT_TRUE(oWrite(1, nullptr, single));
  const auto one = mMembers(single);
  ASSERT_EQ(one.size(), mFiles.size());
  for (const std::string& file : mFiles) {
    SCOPED_TRACE(file);
    const SMember& a = four.at(file);
    const SMember& b = one.at(file);
    EXPECT_EQ(a.size, mSizes[file]);
    EXPECT_TRUE(a.crcOk);
    EXPECT_TRUE(b.crcOk);
    std::vector<unsigned char> whole;
    const std::string content = sReadFile(mRoot + "/" + file);
    ASSERT_TRUE(packrat::oDeflateWhole(reinterpret_cast<const unsigned char*>(content.data()), content.size(), 0, whole));
    EXPECT_EQ(b.compressed, whole.size()) << "one thread deflates whole";
    EXPECT_EQ(a.internal, b.internal) << "text flag";
    if (mSizes[file] > kChunkThreshold) {
      EXPECT_NE(a.sha, b.sha) << "deflated in pieces";
      EXPECT_FALSE(a.oneStream);
      // The pieces' restarts cost a little against the whole stream of one
      // thread: under 1 % and some hundred bytes a piece (their history).
      EXPECT_LT(a.compressed, b.compressed + b.compressed / 100 + 512 * packrat::uPieceCount(a.size));
    } else {
      EXPECT_EQ(a.sha, b.sha) << "deflated whole, as on one thread";
    }
  }
  EXPECT_EQ(four.at("repeated.xml").internal, 1) << "text";
  EXPECT_EQ(four.at("random.bin").internal, 0) << "binary";
  EXPECT_EQ(one.at("repeated.xml").internal, 1) << "text on one thread";
}

TEST_F(ChunkedEntryTest, SmallEntriesAreTheSameOnSeveralThreads) {
  // Only the entries up to the threshold: the whole archive is byte-equal.
  mFiles = {"empty.bin", "below.bin", "at.bin", "small.txt"};
  ASSERT_TRUE(oWrite(4, nullptr, mZip));
  const std::string four = sReadFile(mZip);
  ASSERT_TRUE(oWrite(1, nullptr, mZip));
  EXPECT_TRUE(sReadFile(mZip) == four);
}

TEST_F(ChunkedEntryTest, EncryptedPiecesReadBackWithThePassword) {
  const char* password = "S3cret!";
  ASSERT_TRUE(oWrite(4, password, mZip));
  EXPECT_EQ(vEntryNames(mZip), mFiles);
  ExpectExtractedHere(mZip, password);
  // unzip checks each CRC (Python decrypts too slowly for 20 MiB).
  ExpectUnzipTests(mZip, password);
  CTempDir out;
  CUnzipper reader(mZip.c_str());
  ASSERT_TRUE(reader.GotoFile("random.bin", false));
  EXPECT_FALSE(reader.UnzipFile(out.path().c_str(), false, "wrong")) << "the password matters";
}

TEST_F(ChunkedEntryTest, AFailedPieceFailsTheArchive) {
  // The first, a middle and the last piece of random.bin (20 pieces).
  for (const char* password : {static_cast<const char*>(nullptr), "pw"}) {
    for (long piece : {0L, 7L, 19L}) {
      SCOPED_TRACE(std::string(password ? "encrypted, piece " : "piece ") + std::to_string(piece));
      mFiles = {"small.txt", "random.bin", "at.bin"};
      const std::string folder = mDir / ("fail-" + std::to_string(piece) + (password ? "-pw" : ""));
      const std::string fresh = folder + "/new.zip";
      const std::string old = folder + "/old.zip";
      std::filesystem::create_directories(folder);
      ASSERT_TRUE(oWrite(1, nullptr, old));
      const std::string before = sReadFile(old);
      {
        CFailPiece fail(piece);
        EXPECT_FALSE(oWrite(4, password, fresh));
        EXPECT_FALSE(oWrite(4, password, old));
      }
      EXPECT_FALSE(oExists(fresh)) << "no archive written";
      EXPECT_TRUE(sReadFile(old) == before) << "the old archive stays";
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file left";
      // With the fault gone the same writer works again.
      EXPECT_TRUE(oWrite(4, password, fresh));
      ExpectExtractedHere(fresh, password);
    }
  }
}

TEST_F(ChunkedEntryTest, AnEntryCompressedEarlyIsWrittenInItsPlace) {
  // What happens to six.bin between its early compression and its add; the
  // archive must hold the file as it is at the add, in the order added.
  struct Case {
    const char* what;
    const char* earlyPassword;
    const char* password;
    bool rewrite;  // the same size and modification time, other bytes
    bool added;
  } cases[] = {
      {"unchanged", nullptr, nullptr, false, true},
      {"unchanged, encrypted", "pw", "pw", false, true},
      {"rewritten in between", nullptr, nullptr, true, true},
      {"another password at the add", "early", "pw", false, true},
      {"encrypted early, plain at the add", "pw", nullptr, false, true},
      {"never added", nullptr, nullptr, false, false},
  };
  const Names order = {"small.txt", "above.bin", "random.bin", "six.bin", "at.bin"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = mRoot + "/six.bin";
    WriteFile(path, sSampleData(6 * kChunkBytes, 5));
    struct utimbuf times {1600000000, 1600000000};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
    mFiles = order;
    if (!c.added) mFiles.erase(std::find(mFiles.begin(), mFiles.end(), "six.bin"));
    const std::string plain = mDir / "plain.zip";
    const std::string early = mDir / "early.zip";
    {
      CZipper zipper;
      zipper.SetCompressionThreads(4);
      ASSERT_TRUE(zipper.OpenZip(early.c_str(), mRoot.c_str(), false));
      EXPECT_TRUE(zipper.AddFileToZip("small.txt", false, c.password));
      EXPECT_TRUE(zipper.CompressEarly("six.bin", c.earlyPassword));
      if (c.rewrite) {
        std::string other = sReadFile(path);
        std::reverse(other.begin(), other.end());
        WriteFile(path, other);
        ASSERT_EQ(utime(path.c_str(), &times), 0);
      }
      for (std::size_t i = 1; i < mFiles.size(); ++i)
        EXPECT_TRUE(zipper.AddFileToZip(mFiles[i].c_str(), false, c.password)) << mFiles[i];
      Z_FileInfo info{};
      zipper.GetFileInfo(info);
      EXPECT_EQ(info.iFiles, static_cast<int>(mFiles.size()));
      ASSERT_TRUE(zipper.CloseZip());
    }
    ExpectAsWithoutTheEarlyStart(early, c.password, plain);
  }
  // A file removed after its early start is not written, and the archive closes.
  {
    WriteFile(mRoot + "/gone.bin", sSampleData(3 * kChunkBytes, 8));
    CZipper zipper;
    zipper.SetCompressionThreads(4);
    ASSERT_TRUE(zipper.OpenZip(mZip.c_str(), mRoot.c_str(), false));
    EXPECT_TRUE(zipper.CompressEarly("gone.bin", "pw"));
    ASSERT_EQ(std::remove((mRoot + "/gone.bin").c_str()), 0);
    EXPECT_TRUE(zipper.AddFileToZip("small.txt", false, "pw"));
    EXPECT_FALSE(zipper.AddFileToZip("gone.bin", false, "pw"));
    EXPECT_TRUE(zipper.CloseZip());
    EXPECT_EQ(vEntryNames(mZip), Names{"small.txt"});
  }
  CZipper one;
  ASSERT_TRUE(one.OpenZip(mZip.c_str(), mRoot.c_str(), false));
  EXPECT_FALSE(one.CompressEarly("six.bin", nullptr)) << "one thread writes as it adds";
  one.SetCompressionThreads(4);
  EXPECT_FALSE(one.CompressEarly("missing.bin", nullptr));
  EXPECT_TRUE(one.CloseZip());
}

TEST_F(ChunkedEntryTest, ACompressionStartedBeforeOpenIsTakenOverOnlyForTheSameFile) {
  // What happens between CompressBeforeOpen and the archive's CompressEarly
  // of six.bin; the archive must hold the file as it is at the add.
  struct Case {
    const char* what;
    const char* startPassword;
    const char* password;
    unsigned startThreads;
    bool rewrite;  // the same size and modification time, other bytes
    bool drop;     // DropCompressionBeforeOpen before the archive opens
  } cases[] = {
      {"taken over", nullptr, nullptr, 4, false, false},
      {"taken over, encrypted", "pw", "pw", 4, false, false},
      {"rewritten before the archive", nullptr, nullptr, 4, true, false},
      {"another password", "start", "pw", 4, false, false},
      {"taken over from fewer workers", nullptr, nullptr, 3, false, false},
      {"dropped", nullptr, nullptr, 4, false, true},
  };
  mFiles = {"small.txt", "above.bin", "random.bin", "six.bin", "at.bin"};
  const std::string path = mRoot + "/six.bin";
  const std::string plain = mDir / "plain.zip";
  const std::string early = mDir / "early.zip";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(path, sSampleData(6 * kChunkBytes, 5));
    struct utimbuf times {1600000000, 1600000000};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
    EXPECT_TRUE(CZipper::CompressBeforeOpen(path.c_str(), c.startPassword, c.startThreads));
    if (c.rewrite) {
      std::string other = sReadFile(path);
      std::reverse(other.begin(), other.end());
      WriteFile(path, other);
      ASSERT_EQ(utime(path.c_str(), &times), 0);
    }
    if (c.drop) CZipper::DropCompressionBeforeOpen();
    {
      CZipper zipper;
      zipper.SetCompressionThreads(4);
      ASSERT_TRUE(zipper.OpenZip(early.c_str(), mRoot.c_str(), false));
      EXPECT_TRUE(zipper.CompressEarly("six.bin", c.password));
      for (const std::string& file : mFiles) EXPECT_TRUE(zipper.AddFileToZip(file.c_str(), false, c.password)) << file;
      ASSERT_TRUE(zipper.CloseZip());
    }
    ExpectAsWithoutTheEarlyStart(early, c.password, plain);
  }
  // A start left to the process's end, and starts that cannot be made.
  EXPECT_TRUE(CZipper::CompressBeforeOpen(path.c_str(), nullptr, 4));
  EXPECT_FALSE(CZipper::CompressBeforeOpen(path.c_str(), nullptr, 1)) << "one thread writes as it adds";
  EXPECT_FALSE(CZipper::CompressBeforeOpen((mRoot + "/missing.bin").c_str(), nullptr, 4));
  EXPECT_FALSE(CZipper::CompressBeforeOpen(nullptr, nullptr, 4));
}

TEST_F(ChunkedEntryTest, FilesCompressedBeforeOpenAreWrittenOnlyWhenAddedUnchanged) {
  // Further files compressed before open beside six.bin: one is rewritten
  // after the start (the same size and modification time), one is missing,
  // one is never added; the archive holds each file as it is at the add.
  mFiles = {"small.txt", "above.bin", "random.bin", "six.bin", "at.bin", "empty.bin"};
  const std::vector<std::string> further = {mRoot + "/small.txt", mRoot + "/missing.bin", mRoot + "/random.bin",
                                            mRoot + "/below.bin", mRoot + "/at.bin",      mRoot + "/above.bin",
                                            mRoot + "/empty.bin"};
  const std::string plain = mDir / "plain.zip";
  const std::string early = mDir / "early.zip";
  for (const char* password : {static_cast<const char*>(nullptr), "pw"}) {
    SCOPED_TRACE(password != nullptr ? "encrypted" : "plain");
    EXPECT_TRUE(CZipper::CompressBeforeOpen((mRoot + "/six.bin").c_str(), further, password, 4));
    const std::string random = mRoot + "/random.bin";
    std::string other = sReadFile(random);
    std::reverse(other.begin(), other.end());
    WriteFile(random, other);
    struct utimbuf times {1600000000, 1600000000};
    ASSERT_EQ(utime(random.c_str(), &times), 0);
    {
      CZipper zipper;
      zipper.SetCompressionThreads(4);
      ASSERT_TRUE(zipper.OpenZip(early.c_str(), mRoot.c_str(), false));
      EXPECT_TRUE(zipper.CompressEarly("six.bin", password));
      for (const std::string& file : mFiles) EXPECT_TRUE(zipper.AddFileToZip(file.c_str(), false, password)) << file;
      ASSERT_TRUE(zipper.CloseZip());
    }
    ExpectAsWithoutTheEarlyStart(early, password, plain);
  }
  EXPECT_FALSE(CZipper::CompressBeforeOpen((mRoot + "/missing.bin").c_str(), further, nullptr, 4))
      << "nothing without the file the archive takes it over by";
}
