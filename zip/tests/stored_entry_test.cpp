// Sources compressed already are stored as they are (method 0), on every
// path an entry takes: one thread, the workers (whole and above the piece
// threshold), and the compression started before the archive opens.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "packrat/unzipper.h"
#include "packrat/zipper.h"
#include "test_support.h"

using namespace packrat_test;

namespace {

std::string sRandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string data(size, '\0');
  for (char& c : data) c = static_cast<char>(random() & 0xFF);
  return data;
}

struct SSource {
  const char* name;
  std::string data;
  int method;  // expected: 0 stored, 8 deflated
};

// Heads of real formats before bytes that do not compress, and the sources
// that look alike but are to be deflated.
std::vector<SSource> vSources() {
  const std::string noise = sRandomBytes(300000, 3);
  const std::string text = sSampleData(300000, 4);
  std::string operators;
  while (operators.size() < 300000) operators += "0.5 0 0 0.5 10 20 cm 0 0 m 100 0 l 100 50 l h S\n";
  return {
      {"figure.png", "\x89PNG\r\n\x1A\n" + noise, 0},
      {"photo.jpg", "\xFF\xD8\xFF\xE0" + noise, 0},
      {"scan.jp2", std::string("\0\0\0\x0CjP  \r\n\x87\n", 12) + noise, 0},
      {"anim.gif", "GIF89a" + noise, 0},
      {"movie.swf", "CWS\x0A" + noise, 0},
      {"clip.mp4", std::string("\0\0\0\x20" "ftypisom", 12) + noise, 0},
      {"inner.zip", "PK\x03\x04" + noise, 0},
      // Above the size deflated in pieces by the workers.
      {"big.png", "\x89PNG\r\n\x1A\n" + sRandomBytes(5u << 18, 5), 0},
      {"print.pdf", "%PDF-1.7\n" + noise + "\ntrailer\n%%EOF\n", 0},
      // A PDF whose page streams are not compressed, a SWF that is not
      // compressed, a WAV that holds raw samples, a name that lies, a head
      // cut short.
      {"plain.pdf", "%PDF-1.4\n" + operators, 8},
      {"flash.swf", "FWS\x0A" + text, 8},
      {"sound.wav", "RIFF\x10\0\0\0WAVEfmt " + text, 8},
      {"named.png", text, 8},
      {"short.gif", "GIF8", 8},
      {"module.xml", text, 8},
      {"big.txt", sSampleData(5u << 18, 6), 8},
      {"empty.bin", "", 8},
  };
}

// Each entry's method and whether its bytes are those of its source (the
// CRC checked by the read), by Python's reader.
const char* kPythonMethods =
    "import os, sys, zipfile\n"
    "z = zipfile.ZipFile(sys.argv[1])\n"
    "pwd = sys.argv[3].encode() if len(sys.argv) > 3 else None\n"
    "for i in z.infolist():\n"
    "  same = z.read(i, pwd) == open(os.path.join(sys.argv[2], i.filename), 'rb').read()\n"
    "  print(i.filename, i.compress_type, same)\n";

class StoredEntryTest : public testing::Test {
 protected:
  void SetUp() override {
    mSources = vSources();
    for (const SSource& source : mSources) WriteFile(mDir / ("src/" + std::string(source.name)), source.data);
  }

  void ExpectMethods(const std::string& zip, const char* password) {
    std::string expected;
    for (const SSource& source : mSources)
      expected += std::string(source.name) + " " + std::to_string(source.method) + " True\n";
    std::vector<std::string> args = {zip, mDir / "src"};
    if (password != nullptr) args.push_back(password);
    std::string output;
    ASSERT_EQ(iPython(kPythonMethods, args, &output), 0);
    EXPECT_EQ(output, expected);
    std::vector<std::string> test = {"unzip", "-t", "-q"};
    if (password != nullptr) test.insert(test.end(), {"-P", password});
    test.push_back(zip);
    EXPECT_EQ(iRun(test), 0);
    // Read back here as the viewer reads packages.
    CTempDir out;
    CUnzipper unzipper(zip.c_str());
    ASSERT_TRUE(unzipper.UnzipTo(out.path().c_str(), false, password));
    for (const SSource& source : mSources) EXPECT_EQ(sReadFile(out / source.name), source.data) << source.name;
  }

  std::vector<SSource> mSources;
  CTempDir mDir;
};

}  // namespace

TEST_F(StoredEntryTest, CompressedSourcesAreStoredOnEveryPath) {
  struct Case {
    const char* what;
    unsigned threads;
    const char* password;
    bool beforeOpen;  // the PDF and the large PNG compressed before the archive opens
  } cases[] = {
      {"one thread", 1, nullptr, false},
      {"one thread, encrypted", 1, "pw", false},
      {"workers", 4, nullptr, false},
      {"workers, encrypted", 4, "pw", false},
      {"before open", 4, nullptr, true},
      {"before open, encrypted", 4, "pw", true},
  };
  const std::string root = mDir / "src";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.beforeOpen) {
      ASSERT_TRUE(CZipper::CompressBeforeOpen((root + "/print.pdf").c_str(), {root + "/big.png", root + "/big.txt"},
                                              c.password, c.threads));
    }
    const std::string zip = mDir / "out.zip";
    {
      CZipper zipper;
      zipper.SetCompressionThreads(c.threads);
      ASSERT_TRUE(zipper.OpenZip(zip.c_str(), root.c_str(), false));
      if (c.beforeOpen) {
        EXPECT_TRUE(zipper.CompressEarly("print.pdf", c.password));
      }
      for (const SSource& source : mSources) EXPECT_TRUE(zipper.AddFileToZip(source.name, false, c.password));
      ASSERT_TRUE(zipper.CloseZip());
    }
    ExpectMethods(zip, c.password);
  }
}
