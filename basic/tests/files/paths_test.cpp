/*
 * Tests the path functions of fundel/paths.h. The text functions run through tables of cases that
 * need no disk, with both narrow and wide strings. The PathsOnDisk tests need real files below a
 * CTempFolder, or ask about the running program and its folders. Output variables often start with
 * a marker value, so that a call that wrongly leaves them alone, or wrongly changes them, is
 * noticed.
 */
#include "fundel/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "temp_folder.h"

TEST(SplitPath, CutsFolderNameAndExtensionWithBothSeparators) {
  // The columns folder, name and ext belong to the call with three outputs, fileName to the call
  // without an extension output. The extension starts at the last dot of the last part:
  // "archive.tar.gz" gives "archive.tar" and "gz", while the dot in "/a.b/c" belongs to the
  // folder. A closing dot is dropped even from fileName, so "/dir/name." yields "name".
  struct {
    const char* path;
    const char* folder;
    const char* name;
    const char* ext;
    const char* fileName;
  } cases[] = {
      {"/dir/sub/file.txt", "/dir/sub", "file", "txt", "file.txt"},
      {"\\dir\\sub\\file.txt", "\\dir\\sub", "file", "txt", "file.txt"},
      {"/dir\\mixed/file.txt", "/dir\\mixed", "file", "txt", "file.txt"},
      {"/dir/", "/dir", "", "", ""},
      {"/dir//", "/dir", "", "", ""},
      {"/file.txt", "/", "file", "txt", "file.txt"},
      {"/", "/", "", "", ""},
      {"file.txt", "", "file", "txt", "file.txt"},
      {"/a.b/c", "/a.b", "c", "", "c"},
      {"archive.tar.gz", "", "archive.tar", "gz", "archive.tar.gz"},
      {"/dir/name.", "/dir", "name", "", "name"},
      {".profile", "", "", "profile", ".profile"},
  };
  for (const auto& c : cases) {
    // Preset to "x" because many cases expect empty text: an output that SplitPath didn't write
    // would otherwise pass unnoticed.
    std::string folder = "x", name = "x", ext = "x", fileName = "x";
    SplitPath(c.path, &folder, &name, &ext);
    EXPECT_EQ(folder, c.folder) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
    EXPECT_EQ(ext, c.ext) << c.path;
    // With no extension output, the name keeps its extension. The folder may be null if it isn't
    // wanted.
    SplitPath(std::string(c.path), nullptr, &fileName);
    EXPECT_EQ(fileName, c.fileName) << c.path;
    // Widening byte by byte is enough here because the paths in the table are plain ASCII.
    std::wstring wide(c.path, c.path + strlen(c.path)), wfolder;
    SplitPath(wide, &wfolder);
    EXPECT_EQ(std::string(wfolder.begin(), wfolder.end()), c.folder) << c.path;
  }
}

TEST(PathTexts, NormalizeJoinAndRemoveBase) {
  // A ".." removes the folder before it, and backslashes become slashes. Text stays as it is where
  // ".." has nothing to remove, where the path is relative, where ".." ends the path, and for a
  // single ".".
  struct {
    const char* in;
    const char* out;
  } normal[] = {
      {"/a/b/../c", "/a/c"},     {"/a/b/../../c", "/c"},   {"\\a\\..\\b", "/b"},
      {"/../b", "/../b"},        {"a/../b", "a/../b"},     {"/a/b/..", "/a/b/.."},
      {"/a/./b", "/a/./b"},
  };
  for (const auto& c : normal) EXPECT_EQ(sNormalizeFilePath(std::string(c.in)), c.out) << c.in;
  EXPECT_EQ(sNormalizeFilePath(std::wstring(L"/a/b/../c")), L"/a/c");

  EXPECT_EQ(sAddBaseToPath("/base", "sub/f.txt"), "/base/sub/f.txt");
  // A path that starts with either separator is absolute and replaces the base. Otherwise a slash
  // is put between the two without looking at the end of the base, which is why "/base/" and "x"
  // give "/base//x". If one side is empty, the other is returned alone.
  EXPECT_EQ(sAddBaseToPath("/base", "/x"), "/x");
  EXPECT_EQ(sAddBaseToPath("/base", "\\x"), "\\x");
  EXPECT_EQ(sAddBaseToPath("", "x"), "x");
  EXPECT_EQ(sAddBaseToPath("/base", ""), "/base");
  EXPECT_EQ(sAddBaseToPath(L"/base/", L"x"), L"/base//x");

  // Matching ignores case and treats both separators as equal, but compares whole folder names.
  // The base itself leaves empty text; an empty base, or one deeper than the path, leaves the path
  // unchanged.
  struct {
    const char* base;
    const char* path;
    const char* out;
  } remove[] = {
      {"/Base", "/base/sub/f.txt", "sub/f.txt"},
      {"/Base", "/base", ""},
      {"/a", "/ab/x", "/ab/x"},  // "/a" is no parent folder of "/ab"
      {"/a/", "/a/x", "x"},
      {"\\a", "/a\\x", "x"},
      {"", "/a/x", "/a/x"},
      {"/a/b", "/a", "/a"},
  };
  for (const auto& c : remove) EXPECT_EQ(sRemoveBaseFromPath(c.base, c.path), c.out) << c.base << " " << c.path;
  EXPECT_EQ(sRemoveBaseFromPath(std::wstring(L"/a"), std::wstring(L"/ab/x")), L"/ab/x");
}

TEST(PathTexts, ValidityCleaningAndExecutables) {
  // The column plain holds the result without wildcards, wild the result with them allowed. A
  // valid path starts with a separator and, apart from "/" alone, doesn't end with one. Wildcards
  // are accepted in the last part only, so "/di*r/a.txt" fails either way.
  struct {
    const char* path;
    bool plain;
    bool wild;
  } valid[] = {
      {"/temp/a.txt", true, true}, {"/", true, true},           {"/temp/", false, false},
      {"temp", false, false},      {"/a*b", false, true},       {"/dir/*.txt", false, true},
      {"/di*r/a.txt", false, false}, {"/a\tb", false, false}, {"/a:b", false, false},
      {"\\dir\\a.txt", true, true},  {"/dir/a|*.txt", false, false},
  };
  for (const auto& c : valid) {
    EXPECT_EQ(oIsPathValid(c.path, false), c.plain) << c.path;
    EXPECT_EQ(oIsPathValid(std::string(c.path), true), c.wild) << c.path;
  }
  // The byte 0xE4 is refused in narrow text, while the same letter as a wide character is valid.
  // ReplaceInvalidFileChar below makes the same distinction.
  EXPECT_FALSE(oIsPathValid("/caf\xE4", false));
  EXPECT_TRUE(oIsPathValid(L"/caf\u00E4", false));

  // The argument is a file name, not a path, so separators are replaced too. Each bad character
  // becomes one underscore and the length stays the same.
  std::string name = "a:b/c?.txt\x01\xE4";
  ReplaceInvalidFileChar(name);
  EXPECT_EQ(name, "a_b_c_.txt__");
  std::wstring wide = L"a\\b*\u00E4";
  ReplaceInvalidFileChar(wide);
  EXPECT_EQ(wide, L"a_b_\u00E4");

  EXPECT_TRUE(oIsExecutable(std::string("run.EXE")));
  EXPECT_TRUE(oIsExecutable(std::wstring(L"/x/tool.cmd")));
  // Only the last extension counts, and its case doesn't matter.
  EXPECT_FALSE(oIsExecutable(std::string("run.exe.txt")));
  EXPECT_FALSE(oIsExecutable(std::string("run")));
}

TEST(PathsOnDisk, LongNamesRealNamesAndTempFiles) {
  CTempFolder tmp;
  PutFile(tmp / "Program Files/ReadMe.txt", "x");
  std::string out = "unchanged";
  // The folder and file names are found without regard to case and returned as they are spelled on
  // disk.
  ASSERT_TRUE(oGetLongFileName((tmp.Path() + "/program files/README.TXT").c_str(), out));
  EXPECT_EQ(out, tmp.Path() + "/Program Files/ReadMe.txt");
  EXPECT_FALSE(oGetLongFileName((tmp.Path() + "/missing/readme.txt").c_str(), out));
  EXPECT_FALSE(oGetLongFileName("relative/x", out));
  // A closing separator fails although the folder exists. None of the three failures may touch
  // out, which still holds the earlier result.
  EXPECT_FALSE(oGetLongFileName((tmp.Path() + "/Program Files/").c_str(), out));
  EXPECT_EQ(out, tmp.Path() + "/Program Files/ReadMe.txt");

  std::wstring real = L"kept";
  EXPECT_TRUE(oGetRealFileName(tmp.Wide("Program Files/*.txt"), real));
  EXPECT_EQ(real, L"ReadMe.txt");
  real = L"kept";
  // No match is also reported as true and leaves the text alone, so a caller can't tell from the
  // return value whether a file was found.
  EXPECT_TRUE(oGetRealFileName(tmp.Wide("nothing*"), real));
  EXPECT_EQ(real, L"kept");

  std::string xml = sGetTempFilename(tmp.Path().c_str(), "abcdef", "xml");
  ASSERT_FALSE(xml.empty());
  // Searching backwards from position 0 can match only at the start, so this asks whether the path
  // begins with the folder and "abc".
  EXPECT_EQ(xml.rfind(tmp.Path() + "/abc", 0), 0u) << xml;
  EXPECT_EQ(xml.substr(xml.size() - 4), ".xml");
  struct stat st {};
  // The call creates the file and doesn't merely invent a name: it must exist, be empty, and be
  // readable and writable by its owner alone.
  ASSERT_EQ(stat(xml.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Without an extension the file ends in ".tmp"; the loop below shows that "tmp" in any of these
  // spellings is written in lower case.
  std::wstring tmpName = sGetTempFilename(tmp.Wide().c_str(), L"z", nullptr);
  EXPECT_EQ(tmpName.substr(tmpName.size() - 4), L".tmp");
  for (const char* ext : {"tmp", "TMP", "Tmp"}) {
    std::string named = sGetTempFilename(tmp.Path().c_str(), "z", ext);
    EXPECT_EQ(named.substr(named.size() - 4), ".tmp") << ext;
  }
  // The first file still exists, so the same arguments must lead to another name. A missing folder
  // gives empty text instead of an exception.
  EXPECT_NE(sGetTempFilename(tmp.Path().c_str(), "z", "xml"), xml);
  EXPECT_EQ(sGetTempFilename((tmp.Path() + "/missing").c_str(), "z", "xml"), "");
}

TEST(PathsOnDisk, ProgramAndSpecialFolders) {
  std::string exe = sGetExeFilenameA();
  EXPECT_NE(exe.find("Fundel_tests"), std::string::npos);
  std::string folder;
  SplitPath(exe, &folder);
  EXPECT_EQ(sGetExePathA(), folder);
  EXPECT_FALSE(sGetCurrentDirW().empty());
  std::string temp = sGetTempPathA();
  EXPECT_FALSE(temp.empty());
  // The path comes without a closing slash, unless it is the root folder itself.
  EXPECT_TRUE(temp.size() == 1 || temp.back() != '/');
  std::string share;
  EXPECT_EQ(sResolveNetShareAlias("share"), "");
}
