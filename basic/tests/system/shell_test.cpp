/*
 * Builds a small desktop in a temporary folder and points PATH and the XDG variables at it, so
 * lookups of types, programs and icons do not depend on the machine. The tests ask for programs by
 * extension, open files and pages, and resolve names, icons and environment references. Started
 * programs are shell scripts that write their arguments to a file, which vReceived waits for,
 * reads and deletes; this lets a test compare exactly what arrived. Tests may rewrite the
 * desktop's files midway, and later calls are expected to see the new content.
 */
#include "fundel/shell.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fundel/exception.h"
#include "thrown_id.h"
#include "win/utf8.h"

namespace {

// A desktop of our own: MIME globs, desktop entries, mimeapps.list and
// programs that record the arguments they receive.
class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zeran-shell-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    msRoot = tmpl;
    for (const char* dir : {"/data/mime", "/data/applications", "/config", "/cache", "/bin", "/docs"})
      std::filesystem::create_directories(msRoot + dir);
    // Four extensions get a type, but text/x-none has no desktop entry and text/x-bad has just one
    // whose command is refused. They lead to different errors further down.
    Write("/data/mime/globs2",
          "# weight:type:glob\n50:application/xml:*.xml\n50:text/x-zrn:*.zrn\n50:text/x-none:*.none\n"
          "50:text/x-bad:*.bad\n");
    Program("edit tool");
    Program("viewer-prog");
    Program("chromium");
    // The program's name contains a blank, so the Exec line has to quote it. %f marks the place of
    // the file.
    Entry("editor.desktop", "Zeran Editor", "\"" + msRoot + "/bin/edit tool\" --open %f", "application/xml;text/x-zrn;");
    Entry("viewer.desktop", "Viewer", "viewer-prog %U", "application/xml;");
    // The program of this entry does not exist. It must be left out of lists, and gives an error
    // of its own when it is the default.
    Entry("broken.desktop", "Broken", "missing-program %f", "application/xml;");
    Entry("rundll.desktop", "Old", "rundll32 shell32.dll", "text/x-bad;");
    Entry("browser.desktop", "Browser", msRoot + "/bin/chromium %U", "x-scheme-handler/https;");
    Write("/config/mimeapps.list",
          "[Default Applications]\napplication/xml=viewer.desktop\n"
          "[Added Associations]\napplication/xml=editor.desktop;broken.desktop;\n");
    mOldPath = getenv("PATH") ? getenv("PATH") : "";
    // The test's own folder comes first, so its chromium and other scripts win over installed
    // programs of the same name.
    setenv("PATH", (msRoot + "/bin:" + mOldPath).c_str(), 1);
    setenv("XDG_DATA_HOME", (msRoot + "/data").c_str(), 1);
    // The folder "none" is never created, so the system's own desktop entries and types cannot mix
    // in.
    setenv("XDG_DATA_DIRS", (msRoot + "/none").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (msRoot + "/config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (msRoot + "/none").c_str(), 1);
    setenv("XDG_CACHE_HOME", (msRoot + "/cache").c_str(), 1);
    // Started programs inherit this variable, and their script reads from it where to write.
    setenv("ZRN_ARGS_OUT", (msRoot + "/args").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", mOldPath.c_str(), 1);
    for (const char* var : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_CACHE_HOME",
                            "ZRN_ARGS_OUT"})
      unsetenv(var);
    std::filesystem::remove_all(msRoot);
  }
  // Replaces a file that is already there. The stream is a temporary, so the text is on disk when
  // the call returns.
  void Write(const std::string& path, const std::string& text) { std::ofstream(msRoot + path) << text; }
  void Entry(const std::string& id, const std::string& name, const std::string& exec, const std::string& types) {
    Write("/data/applications/" + id,
          "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\nMimeType=" + types + "\n");
  }
  // A program that writes its arguments, each ended by a null byte, to $ZRN_ARGS_OUT.
  void Program(const std::string& name) {
    std::string path = msRoot + "/bin/" + name;
    // The script writes to a second name and then renames the file. The result thus appears
    // complete or not at all, and a reader waiting for it cannot catch half of the arguments. An
    // argument cannot contain a null byte, which makes that byte a sure separator.
    std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$ZRN_ARGS_OUT.tmp\"\n"
                           "mv \"$ZRN_ARGS_OUT.tmp\" \"$ZRN_ARGS_OUT\"\n";
    chmod(path.c_str(), 0755);
  }
  // The arguments the started program received.
  std::vector<std::string> vReceived() {
    std::string file = msRoot + "/args";
    // The program runs on its own after the call that started it, so its output may take a while.
    // After 30 seconds without a file the result is an empty list.
    for (int i = 0; i < 3000 && access(file.c_str(), F_OK) != 0; ++i) usleep(10000);
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> args;
    // The null byte ends an argument rather than separating two, so the last one adds no empty
    // item, while an argument that is really empty is kept.
    for (std::string arg; std::getline(in, arg, '\0');) args.push_back(arg);
    // Without this the next call would return the old arguments at once, and checks that nothing
    // was started would find the file.
    std::filesystem::remove(file);
    return args;
  }
  std::string msRoot, mOldPath;
};

TEST_F(Shell, DefaultProgramOfAnExtension) {
  char path[MAX_PATH];
  // The extension may come with or without its dot and in either case: "xml" here and ".XML" below
  // name the same type.
  GetAppPath("xml", path);
  EXPECT_EQ(std::string(path), msRoot + "/bin/viewer-prog");
  wchar_t wide[MAX_PATH];
  GetAppPath(L".XML", wide);
  EXPECT_EQ(std::wstring(wide), std::wstring(path, path + std::strlen(path)));
  GetAppPath(".zrn", path);
  // The path is taken from inside the quotes, and the option --open is dropped.
  EXPECT_EQ(std::string(path), msRoot + "/bin/edit tool");

  // Three ways to have no program: no type for the extension, a type without a program, and an
  // entry whose command is refused.
  struct SCase { const char* extension; DWORD id; } cases[] = {
      {".unknown", 39026}, {"none", 39041}, {".bad", 39024},
  };
  for (const auto& c : cases) EXPECT_EQ(uThrownId([&] { GetAppPath(c.extension, path); }), c.id) << c.extension;
  // The new default names a missing program. The editor also handles this type, but the call does
  // not fall back to it and reports 39025.
  Write("/config/mimeapps.list", "[Default Applications]\ntext/x-zrn=broken.desktop\n");
  EXPECT_EQ(uThrownId([&] { GetAppPath(L"zrn", wide); }), 39025u);
}

TEST_F(Shell, ProgramsOfferedForAnExtension) {
  // The preset items show that results are appended, and that names and paths stay in step.
  std::vector<std::string> names{"kept"}, paths{"kept"};
  GetAppPaths(".xml", names, paths);
  // The default comes first, then the added associations. The viewer and the editor appear once
  // although both the list and their own entries name them, and the broken entry is dropped.
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "Viewer", "Zeran Editor"}));
  EXPECT_EQ(paths, (std::vector<std::string>{"kept", msRoot + "/bin/viewer-prog", msRoot + "/bin/edit tool"}));
  std::vector<std::wstring> wideNames, widePaths;
  GetAppPaths(L".unknown", wideNames, widePaths);
  EXPECT_TRUE(wideNames.empty());
}

TEST_F(Shell, ProgramsByNameOrPathAsAShellFindsThem) {
  const std::string cwd = std::filesystem::current_path().string();
  std::filesystem::current_path(msRoot + "/docs");
  Write("/docs/plain.txt", "not a program\n");
  // A name with a slash is resolved from the working folder and merely has to exist, so
  // "./plain.txt" is found without being executable. A name without a slash is sought along PATH,
  // so "plain.txt" is not found though it lies in the working folder. Found paths come back
  // absolute, with "." and ".." removed.
  struct SCase {
    std::string program;
    std::string found;  // empty: none
  } cases[] = {
      {"viewer-prog", msRoot + "/bin/viewer-prog"},        // along PATH
      {"edit tool", msRoot + "/bin/edit tool"},
      {"../bin/viewer-prog", msRoot + "/bin/viewer-prog"},  // from the working folder
      {"./plain.txt", msRoot + "/docs/plain.txt"},
      {msRoot + "/bin/./chromium", msRoot + "/bin/chromium"},
      {"plain.txt", ""},  // a name is not looked for in the working folder
      {"missing-program", ""},
      {"../bin/missing", ""},
      {"../bin", msRoot + "/bin"},  // a folder: the start refuses it
      {"", ""},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(sFindProgramFile(c.program), c.found) << c.program;
    EXPECT_EQ(sFindProgramFile(sUtf8ToUtf16(c.program)), sUtf8ToUtf16(c.found)) << c.program;
  }
  // The working folder belongs to the whole test process, and this one is about to be deleted by
  // TearDown.
  std::filesystem::current_path(cwd);
}

// A default program that shows itself only in a terminal is said to be one,
// and is started in the desktop's terminal; without a terminal there is no
// program for the kind.
TEST_F(Shell, ATerminalProgramIsStartedInTheDesktopsTerminal) {
  Program("term-editor");
  // The second group sets Terminal to false. Keys of an action group must not override those of
  // the main group, so the program still counts as one for a terminal.
  Write("/data/applications/term.desktop", "[Desktop Entry]\nType=Application\nName=Term\nExec=term-editor %f\n"
                                           "Terminal=true\nMimeType=text/x-zrn;\n[Desktop Action x]\nTerminal=false\n");
  Write("/config/mimeapps.list", "[Default Applications]\ntext/x-zrn=term.desktop\napplication/xml=viewer.desktop\n");
  EXPECT_TRUE(oDefaultAppRunsInTerminal(L".zrn"));
  EXPECT_TRUE(oDefaultAppRunsInTerminal(L"zrn"));
  EXPECT_FALSE(oDefaultAppRunsInTerminal(L".xml"));
  EXPECT_FALSE(oDefaultAppRunsInTerminal(L".unknown"));
  const std::string file = msRoot + "/docs/a.zrn";
  std::ofstream(file) << "x";
  Program("x-terminal-emulator");
  OpenAppWithFile(file);
  // The terminal gets -e, then the program's full path, then the file as an argument of its own.
  EXPECT_EQ(vReceived(), (std::vector<std::string>{"-e", msRoot + "/bin/term-editor", file}));
  std::filesystem::remove(msRoot + "/bin/x-terminal-emulator");
  // PATH is cut down to the test's folder, since a terminal installed on the machine would
  // otherwise be found.
  setenv("PATH", (msRoot + "/bin").c_str(), 1);
  EXPECT_EQ(uThrownId([&] { OpenAppWithFile(file); }), 39041u);
  EXPECT_FALSE(std::filesystem::exists(msRoot + "/args"));
}

TEST_F(Shell, StartedProgramReceivesExactlyItsArguments) {
  // The name holds quotes, blanks, a semicolon and a command substitution. Passed through a shell
  // it would be split or partly executed; it has to arrive as one unchanged argument.
  std::string file = msRoot + "/docs/my \"quoted\" file; $(touch x).zrn";
  std::ofstream(file) << "x";
  OpenAppWithFile(file);
  EXPECT_EQ(vReceived(), (std::vector<std::string>{"--open", file}));

  // The extension is whatever follows the last dot of the whole path, folders included. A file
  // without a dot below "docs.v2" therefore has an unknown extension (39026), while a path without
  // any dot has none (39012).
  std::string inDottedFolder = msRoot + "/docs.v2";
  std::filesystem::create_directories(inDottedFolder);
  EXPECT_EQ(uThrownId([&] { OpenAppWithFile(std::string(msRoot + "/docs/noext")); }), 39012u);
  EXPECT_EQ(uThrownId([&] { OpenAppWithFile(inDottedFolder + "/file"); }), 39026u) << "the extension is '.v2/file'";
  EXPECT_EQ(uThrownId([&] { OpenAppWithFile(std::wstring(L"/nowhere/missing.zrn")); }), 0u) << "nothing started";
  EXPECT_FALSE(std::filesystem::exists(msRoot + "/args"));
}

TEST_F(Shell, BrowserGetsAPrivateProfileAndNoFileAccessFromFiles) {
  ASSERT_TRUE(oOpenWithBrowser(std::string("https://example.invalid/page"), true));
  std::string profile = msRoot + "/cache/zeran/browser-profile";
  EXPECT_EQ(vReceived(), (std::vector<std::string>{"--user-data-dir=" + profile, "--disable-popup-blocking",
                                                   "--app=https://example.invalid/page"}));
  struct stat info;
  ASSERT_EQ(stat(profile.c_str(), &info), 0);
  // The browser's profile folder is created by the call, with access for its owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  std::string page = msRoot + "/docs/log.xml";
  std::ofstream(page) << "<log/>";
  // No file of this full name exists: the part from the question mark on is left aside when
  // looking for the file, yet is still passed to the browser.
  ASSERT_TRUE(oOpenWithBrowser(sUtf8ToUtf16(page + "?view=1"), false));
  EXPECT_EQ(vReceived().back(), page + "?view=1");
  // The scheme is compared with its case, so this text is taken for a file path and nothing is
  // opened.
  EXPECT_FALSE(oOpenWithBrowser(std::string("HTTPS://example.invalid/"), false)) << "a missing local file";
}

TEST_F(Shell, FriendlyNames) {
  std::string name = "before";
  // A desktop entry that starts this program supplies its Name.
  EXPECT_TRUE(oGetFriendlyName(std::string("edit tool"), msRoot + "/bin/edit tool", name));
  EXPECT_EQ(name, "Zeran Editor");
  // No entry starts this program, so the name is the file's own as written on disk, found here
  // although the case differs.
  std::ofstream(msRoot + "/bin/Tool.BIN") << "";
  EXPECT_TRUE(oGetFriendlyName(std::string("tool.bin"), msRoot + "/bin/tool.bin", name));
  EXPECT_EQ(name, "Tool.BIN");
  std::wstring wide = L"before";
  // With neither entry nor file the call still returns true and leaves the name as it was, so true
  // does not mean a name was found.
  EXPECT_TRUE(oGetFriendlyName(std::wstring(L"x"), std::wstring(L"/nowhere/x"), wide));
  EXPECT_EQ(wide, L"before");
}

TEST_F(Shell, EnvironmentReferences) {
  setenv("ZRN_VAR", "value", 1);
  // In the last case the first two percent signs enclose an unset name, so that text stays. The
  // second sign may then open a new reference: "%ZRN_UNSET" is kept and "%ZRN_VAR%" becomes
  // "value".
  struct SCase { std::string text, expected; } cases[] = {
      {"%ZRN_VAR%/x", "value/x"}, {"a % b", "a % b"}, {"%ZRN_UNSET%", "%ZRN_UNSET%"},
      {"", ""},                   {"%ZRN_UNSET%ZRN_VAR%", "%ZRN_UNSETvalue"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    resolveEnvVars(text);
    EXPECT_EQ(text, c.expected) << c.text;
  }
  std::wstring wide = L"%ZRN_VAR%\u0416";
  resolveEnvVars(wide);
  EXPECT_EQ(wide, L"value\u0416");
  unsetenv("ZRN_VAR");
}

}  // namespace

TEST_F(Shell, IconOfAFileType) {
  std::filesystem::create_directories(msRoot + "/data/icons/hicolor/48x48/mimetypes");
  std::filesystem::create_directories(msRoot + "/data/icons/hicolor/32x32/mimetypes");
  std::filesystem::create_directories(msRoot + "/data/icons/Other/16x16/mimetypes");
  Write("/data/icons/hicolor/48x48/mimetypes/text-x-zrn.png", "png");
  Write("/data/icons/hicolor/32x32/mimetypes/text-x-zrn.png", "png");
  Write("/data/icons/Other/16x16/mimetypes/text-x-generic.svg", "svg");
  // Gives text/x-none a generic icon name, used as no image is named after the type itself.
  Write("/data/mime/generic-icons", "text/x-none:text-x-generic\n");
  struct Case { const char* extension; std::string image; };
  const Case cases[] = {
      {".zrn", msRoot + "/data/icons/hicolor/32x32/mimetypes/text-x-zrn.png"},  // nearest the large size
      {".ZRN", msRoot + "/data/icons/hicolor/32x32/mimetypes/text-x-zrn.png"},
      {".none", msRoot + "/data/icons/Other/16x16/mimetypes/text-x-generic.svg"},  // the generic icon
      {".xml", ""},                                                                 // registered, no image
      {".unknown", ""},
  };
  for (const auto& c : cases) {
    HICON icon = hGetDefaultIcon(c.extension);
    EXPECT_EQ(sGetIconFile(icon), c.image) << c.extension;
    // Where no image was found, destroying the icon is expected to report failure.
    EXPECT_EQ(DestroyIcon(icon), !c.image.empty()) << c.extension;
    HICON wide = hGetDefaultIcon(std::wstring(c.extension, c.extension + strlen(c.extension)).c_str());
    EXPECT_EQ(sGetIconFile(wide), c.image) << c.extension;
    DestroyIcon(wide);
  }
  EXPECT_EQ(hGetDefaultIcon(static_cast<const char*>(nullptr)), nullptr);
}

TEST_F(Shell, DesktopProgramsListing) {
  // NoDisplay keeps a program in the list with a flag set, whereas Hidden, in the next entry,
  // removes it.
  Write("/data/applications/quiet.desktop",
        "[Desktop Entry]\nType=Application\nName=Quiet\nExec=viewer-prog\nIcon=quiet-icon\nNoDisplay=true\n");
  Write("/data/applications/gone.desktop", "[Desktop Entry]\nType=Application\nName=Gone\nExec=viewer-prog\nHidden=true\n");
  Write("/data/applications/link.desktop", "[Desktop Entry]\nType=Link\nName=Link\nURL=https://example.org\n");
  std::vector<SDesktopProgram> programs = vGetDesktopPrograms();
  std::vector<std::wstring> ids;
  for (const SDesktopProgram& program : programs) ids.push_back(program.sId);
  // broken (missing program), rundll (refused command), gone (hidden) and link (no application) are left out.
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"browser.desktop", L"editor.desktop", L"quiet.desktop", L"viewer.desktop"}));
  // The places used here follow from the order by id checked above: 1 is the editor, 2 the quiet
  // entry.
  EXPECT_EQ(programs[1].sProgram, sUtf8ToUtf16(msRoot + "/bin/edit tool"));
  EXPECT_EQ(programs[1].sName, L"Zeran Editor");
  EXPECT_FALSE(programs[1].oNoDisplay);
  EXPECT_TRUE(programs[2].oNoDisplay);
  EXPECT_EQ(programs[2].sIcon, L"quiet-icon");
}
