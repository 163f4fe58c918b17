// The conversion entry and its launcher, with every message.
#include <sys/wait.h>

#include <cstdio>

#include "convert/convert.h"
#include "kit_fixtures.h"
#include "pictavo/image_api.h"

using kittest::CTempDir;

namespace {

// Tests the conversion in two ways: by calling convert directly with both output streams captured,
// and by running the launcher through a shell. Input files are written into a temporary directory,
// and tables pair each command line with its expected result and text. Some converted files are
// then opened again to confirm that they hold an image.
struct SRun {
  bool result;
  std::string out;
  std::string err;
};

// convert takes a mutable, null-terminated string, so the command line is copied into a vector
// with a zero added.
SRun RunConvert(const std::string& commandLine) {
  std::vector<char> text(commandLine.begin(), commandLine.end());
  text.push_back(0);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  bool result = convert(nullptr, nullptr, text.data(), 0);
  // Reading a captured stream also ends its capture, so both must be fetched before the next run
  // can start one.
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  return {result, out, err};
}

// Type 4 makes the content PNG whatever the path says, which lets callers build files with a
// misleading extension.
void WritePng(const std::string& path) {
  CxImageAPI image(6, 4, 24, 0);
  image.SetPixel(1, 1, RGB(200, 10, 10));
  // A failed ASSERT leaves this helper alone; the calling test carries on.
  ASSERT_TRUE(image.Save(path.c_str(), 4));
}

}  // namespace

TEST(Convert, EveryMessage) {
  CTempDir dir;
  const std::string in = dir.sFile("in.png");
  WritePng(in);
  WritePng(dir.sFile("pic.bmp"));  // PNG content under a bitmap name
  WritePng(dir.sFile("photo.jpeg"));
  // Six bytes that match no image format, under a name that passes the extension check.
  kittest::WriteFile(dir.sFile("junk.png"), {'j', 'u', 'n', 'k', '!', '!'});
  std::filesystem::create_directories(dir.sFile("my pics"));
  WritePng(dir.sFile("my pics/a.png"));
  // A valid small code stream whose header declares 12000 x 12000 pixels.
  kittest::WriteFile(dir.sFile("huge.jpc"), kittest::vPatchedCodeStream(12000, 12000, 12000, 12000));
  const std::string usage = "Usage: rundll32 Pictavo64.dll,convert [InputFile] [OutputFile]\n";
  struct SCase {
    std::string commandLine;
    bool result;
    std::string out;
    std::string err;
  };
  // The result is not a success flag: it is false for usage, equal names and unknown extensions,
  // but true once loading is tried, even if that or the conversion fails. The name comparison is
  // case-sensitive, so "x.bmp X.bmp" gets as far as loading. A dot in a directory name is no
  // extension, and a third word is ignored.
  const SCase cases[] = {
      {"", false, "", usage},
      {"a.png", false, "", usage},
      {"   a.png   ", false, "", usage},
      {"x.bmp x.bmp", false, "", "Wrong Parameters! Source File must not equal Destination file\n"},
      {"x.bmp X.bmp", true, "", "Error: Could not load image file: x.bmp\n"},
      {in + " out.xyz", false, "", "Unknown File Format (Destination File):\nout.xyz\n"},
      {"in.xyz out.png", false, "", "Unknown File Format (Source File):\nin.xyz\n"},
      {"/pics.old/file out.png", false, "", "Unknown File Format (Source File):\n/pics.old/file\n"},
      {in + " " + dir.sFile("out.jpg"), true, "OK\n", ""},
      {"\"" + dir.sFile("my pics/a.png") + "\" " + dir.sFile("b.tif"), true, "OK\n", ""},
      {dir.sFile("pic.bmp") + " " + dir.sFile("c.gif"), true, "OK\n", ""},
      {dir.sFile("photo.jpeg") + " " + dir.sFile("d.bmp") + " ignored", true, "OK\n", ""},
      {dir.sFile("junk.png") + " " + dir.sFile("e.bmp"), true, "",
       "Error: Could not load image file: " + dir.sFile("junk.png") + "\n\nDetails: unknown image format\n"},
      {in + " " + dir.sFile("no/such/dir/f.png"), true, "", "Error: Could not convert image: " + in + "\n"},
      {dir.sFile("huge.jpc") + " " + dir.sFile("h.png"), true, "",
       "Error: Could not load image file: " + dir.sFile("huge.jpc") +
           "\n\nDetails: the declared size 12000 x 12000 x 1 (144000000 samples) is above the decoding limit of "
           "100000000 samples\n"},
      {in + " " + dir.sFile("g.ska"), true, "",
       "Error: Could not convert image: " + in + "\n\nDetails: the SKA format is not supported\n"},
  };
  for (const SCase& c : cases) {
    SRun run = RunConvert(c.commandLine);
    EXPECT_EQ(run.result, c.result) << c.commandLine;
    EXPECT_EQ(run.out, c.out) << c.commandLine;
    EXPECT_EQ(run.err, c.err) << c.commandLine;
  }
  // The outputs must be real files of the format their names ask for. The GIF is opened with type
  // 0 and has to report type 2.
  EXPECT_TRUE(CxImageAPI(dir.sFile("b.tif").c_str(), 6).IsValid());
  EXPECT_EQ(CxImageAPI(dir.sFile("c.gif").c_str(), 0).GetType(), 2u);
  // A quoted name runs to the next quote or the end; an empty quoted name counts.
  EXPECT_EQ(RunConvert("\"\" b.png").err, "Unknown File Format (Source File):\n\n");
  // The unclosed quote swallows the rest of the line, leaving one name and so the usage text.
  EXPECT_EQ(RunConvert("\"a b.png").err, usage);
  // RunConvert cannot pass a null command line, so this case captures stderr by itself.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(convert(nullptr, nullptr, nullptr, 0));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), usage);
}

TEST(Convert, LauncherExitsZeroOnlyAfterOk) {
  CTempDir dir;
  WritePng(dir.sFile("in put.png"));
  struct SCase {
    std::string args;
    int code;
    std::string firstLine;
  };
  // The single quotes are for the shell, which would otherwise split "in put.png" into two
  // arguments.
  const SCase cases[] = {
      {"'" + dir.sFile("in put.png") + "' '" + dir.sFile("out.tga") + "'", 0, "OK"},
      {"'" + dir.sFile("in put.png") + "'", 1, "Usage: rundll32 Pictavo64.dll,convert [InputFile] [OutputFile]"},
      {"'" + dir.sFile("missing.png") + "' '" + dir.sFile("x.png") + "'", 1,
       "Error: Could not load image file: " + dir.sFile("missing.png")},
  };
  for (const SCase& c : cases) {
    // popen reads stdout alone; the redirection brings error messages into the same pipe.
    std::string command = std::string(PICTAVO_CONVERT) + " " + c.args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buf[256];
    while (std::fgets(buf, sizeof(buf), pipe)) output += buf;
    int status = pclose(pipe);
    // pclose returns a wait status, from which the exit code has to be extracted.
    EXPECT_EQ(WEXITSTATUS(status), c.code) << c.args;
    // Compares the first line, so details after a load error do not matter; output without a
    // newline is compared whole.
    EXPECT_EQ(output.substr(0, output.find('\n')), c.firstLine) << c.args;
  }
  EXPECT_TRUE(CxImageAPI(dir.sFile("out.tga").c_str(), 7).IsValid());
}
