// The job files: PubInfo.xml and PubInfo_Parts.xml.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "library/message_ids.h"
#include "fundel/exception.h"
#include "fundel/machine.h"
#include "pressel/run.h"
#include "pressel/settings.h"
#include "pressel_test_helpers.h"
#include "temp_folder.h"

namespace {
// Collects the reference parameters of ReadExternal. The defaults are the values passed in, so a
// field that still holds its default may simply not have been reached before an abort.
struct SJobResult {
  bool debug = false;
  eCreation kind = CREA_NONE;
  std::string version;
  bool existing = false;
  DWORD abort = 0;
  std::wstring folder;
};

// Reads the job text as PubInfo.xml of a fresh job folder for a run object
// of the environment and flags.
SJobResult ReadJob(CTempFolder& temp, CPubSettings& settings, const std::string& text,
                   ePubEnviron environ = PUBENV_ZERAN) {
  PutFile(temp / "job/PubInfo.xml", text);
  SJobResult r;
  // ReadExternal takes the folder by reference and may replace it, so the result keeps its own
  // copy.
  r.folder = temp.Wide("job");
  // The kind is left unset in the job, since it has to come from the type attribute of the file.
  SPublish job;
  job.eEnviron = environ;
  CPubMain run(job, eLangEnglish, nullptr, nullptr);
  settings.SetRun(&run);
  try {
    // Parameters assigned before an abort keep their values. The table relies on this to test the
    // kind in the rows that end with 36179.
    settings.ReadExternal(r.folder, r.debug, r.kind, r.version, r.existing);
  } catch (const CVXAbort& abort) {
    r.abort = abort.uGetErrID();
  }
  // The run is local to this function while settings belongs to the caller, so the pointer has to
  // be cleared before the run is destroyed.
  settings.SetRun(nullptr);
  return r;
}
}  // namespace

TEST(JobFile, KindsMandatorsAndFolders) {
  CHubReset reset;
  CTempFolder temp;
  CRecordingListener listener;
  // The type ignores case, but a leading blank makes it unknown. The forms suspend and suspendX
  // give the same kind and differ only in the existing flag. Both 36179 rows lack one half of the
  // source: the first has no mainToc, the second has no pubFolder.
  struct SCase {
    const char* text;
    eCreation kind;
    bool existing;
    DWORD abort;
  } kinds[] = {
      {"<publish type='suspendX' version='1'><TOCStructFlag>TOCCODE</TOCStructFlag></publish>", CREA_SUSPEND, false, 0},
      {"<publish type='suspend' version='1'><TOCStructFlag>TOCCODE</TOCStructFlag></publish>", CREA_SUSPEND, true, 0},
      {"<publish type='Draft' version='1'><mainToc>t.xml</mainToc></publish>", CREA_DRAFT, false, 0},
      {"<publish type=' draft' version='1'/>", CREA_NONE, false, 36780},
      {"<publish type='check' version='1'><TOCStructFlag>toc</TOCStructFlag></publish>", CREA_CHECK, false, 36179},
      {"<publish type='check' version='1'><pubFolderDoc>d</pubFolderDoc><mainToc>t</mainToc></publish>", CREA_CHECK,
       false, 36179},
      {"<job type='check'/>", CREA_NONE, false, 36153},
  };
  for (const SCase& c : kinds) {
    CPubSettings settings;
    SJobResult r = ReadJob(temp, settings, c.text);
    EXPECT_EQ(r.abort, c.abort) << c.text;
    // The kind is compared only if it was read before the run ended. With 36179 the type is
    // already known, while 36780 and 36153 stop at the type or the root element.
    if (c.abort == 0 || c.abort == 36179) {
      EXPECT_EQ(r.kind, c.kind) << c.text;
      EXPECT_EQ(r.existing, c.existing) << c.text;
    }
  }

  // The mandator 3.4 is normalised, written back and saved with a version.
  CPubSettings settings;
  // Here debug='YES' counts as true, whereas publish.xml accepts only the exact word yes.
  SJobResult r = ReadJob(temp, settings,
                         "<publish type='check' mandator='3.4' debug='YES'><pubFolder>P</pubFolder>"
                         "<pubFolderDoc>D</pubFolderDoc><mainToc>t.xml</mainToc></publish>");
  EXPECT_EQ(r.abort, 0u);
  EXPECT_TRUE(r.debug);
  EXPECT_EQ(settings.rCGetIniTOC().rsGetMandator(), L"PLV_3.4.0");
  std::string saved = GetFile(temp / "job/PubInfo.xml");
  // The input uses single quotes, so the double quotes show that the file was really written anew.
  EXPECT_NE(saved.find("mandator=\"PLV_3.4.0\""), std::string::npos) << saved;
  EXPECT_EQ(settings.rCGetIniPath().rsGetInModul(), L"P") << "pubFolder wins";
  // The TOC path is put together from the job folder, pubFolder and mainToc.
  EXPECT_EQ(settings.rCGetIniTOC().rsGetTocFile(), temp.Wide("job/P/t.xml"));

  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp / "job"), {}), 1) << "no staging file left";

  // A rewrite that cannot be staged beside the file leaves the file whole.
  if (geteuid() != 0) {
    std::string job = "<publish type='check' mandator='3.4'><mainToc>t.xml</mainToc></publish>";
    PutFile(temp / "job/PubInfo.xml", job);
    // Without write permission on the folder the existing file can still be read, but no new file
    // can be created beside it. The failure thus comes from the rewrite and not from the reading.
    std::filesystem::permissions(temp / "job", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    CPubSettings locked;
    std::wstring folder = temp.Wide("job");
    bool debug = false, existing = false;
    eCreation kind = CREA_NONE;
    std::string version;
    EXPECT_THROW(locked.ReadExternal(folder, debug, kind, version, existing), CVXExceptionW);
    // Restored before anything else, because files in a folder without write permission cannot be
    // deleted. EXPECT_THROW does not leave the test, so this line is reached even if it fails.
    std::filesystem::permissions(temp / "job", std::filesystem::perms::owner_all);
    EXPECT_EQ(GetFile(temp / "job/PubInfo.xml"), job);
  }

  // The version is present and the mandator already has its full form, so neither reason for a
  // rewrite applies. The text must stay the same down to its single quotes.
  std::string unchanged = "<publish type='check' version='1.0' mandator='PLV_3.4.0'><mainToc>t.xml</mainToc></publish>";
  ReadJob(temp, settings, unchanged);
  EXPECT_EQ(GetFile(temp / "job/PubInfo.xml"), unchanged) << "nothing to rewrite";

  // The listener has recorded since the start of the test. Clearing it ties the warning below to
  // the next read.
  listener.mvEvents.clear();
  CPubSettings lower;
  ReadJob(temp, lower, "<publish type='check' version='1' mandator='plv_3.4.0'><mainToc>t</mainToc></publish>");
  // The short form 3.4 is completed, but a full name in the wrong case is not corrected: it falls
  // back to AUTO with a warning.
  EXPECT_TRUE(lower.rCGetIniTOC().oIsMandantAUTO());
  EXPECT_TRUE(listener.oHas(MSG_WARN, pressel_msg::kMandatorUnknown));
}

TEST(JobFile, ValuesOverridesAndReparsedWords) {
  CHubReset reset;
  CTempFolder temp;
  CRecordingListener listener;
  DWORD processors = uGetNumberOfProcessors();
  CPubSettings s;
  // Set to a value other than 0 beforehand, so that keeping it can be told from storing the 0 of
  // the job file.
  s.rGetIniConfig().SetUsedCores(1);
  ReadJob(temp, s,
          "<publish type='fm' version='1'><mainToc>t</mainToc><UsedCores>0</UsedCores>"
          "<FeatFlags>IcnKeyFull, IcnKeyStd, Bogus</FeatFlags><FMNumAppendix>a1a2a3</FMNumAppendix>"
          "<CreatePDF>YES</CreatePDF><OptimizeSVG>yes</OptimizeSVG><LogTime>yes </LogTime>"
          "<model modelic='abc' restricted='TRUE'/></publish>");
  EXPECT_EQ(s.rCGetIniConfig().uGetUsedCores(), 1u) << "0 keeps the value";
  // The order of the two words decides: IcnKeyFull before IcnKeyStd sets the flag, while the
  // reverse order in the next job leaves it off. The unknown word only causes a warning.
  EXPECT_TRUE(s.rCGetIniConfig().oHasFeatFlagIcnKey());
  EXPECT_TRUE(listener.oHas(MSG_WARN, pressel_msg::kInitialisingFeatFlagUnknown));
  EXPECT_FALSE(s.rCGetIniTOC().oIsTocFMNumAppendixA1A2A3());
  EXPECT_FALSE(s.rCGetIniConfig().oIsCreatePDF()) << "a FrameMaker run makes no PDF";
  EXPECT_FALSE(s.rCGetIniConfig().oOptimizeSVG());
  EXPECT_FALSE(s.rCGetIniConfig().oIsLogTime()) << "\"yes \" is not yes";
  EXPECT_EQ(s.rCGetIniTOC().rsGetMIRoot(), L"ABC");
  EXPECT_EQ(s.rCGetIniTOC().rsGetMIRestrict(), L"");

  CPubSettings t;
  ReadJob(temp, t,
          "<publish type='check' version='1'><mainToc>t</mainToc><UsedCores>1000</UsedCores>"
          "<FeatFlags>IcnKeyStd,IcnKeyFull</FeatFlags><DelInput>yes</DelInput></publish>");
  // 1000 is cut to the number of processors, which presumes a machine with no more than 1000 of
  // them.
  EXPECT_EQ(t.rCGetIniConfig().uGetUsedCores(), processors);
  EXPECT_FALSE(t.rCGetIniConfig().oHasFeatFlagIcnKey());
  EXPECT_TRUE(t.rCGetIniConfig().oIsDelInput()) << "a later DelInput switches it on again";

  // KORLA metadata: an empty material number counts, a missing file name is an error.
  CPubSettings k;
  listener.mvEvents.clear();
  ReadJob(temp, k,
          "<publish type='check' version='1'><mainToc>t</mainToc><TocMeta>"
          "<TocFile fileName='a.xml' materialNo='' printCode='P1' techregCode='R'/><TocFile title='x'/>"
          "</TocMeta></publish>",
          PUBENV_KORLA);
  // Asserted rather than expected, because the next line dereferences the result. The name is
  // found in either case, and the entry survives the error raised for its neighbour.
  ASSERT_NE(k.rCGetIniTOC().pFindTocMeta(L"A.XML"), nullptr);
  EXPECT_EQ(k.rCGetIniTOC().pFindTocMeta(L"a.xml")->sMaterialNo, L"");
  EXPECT_TRUE(listener.oHas(MSG_ERROR, pressel_msg::kIncompleteTocMetaDefinitionNoFilename));
}

TEST(JobFile, RePublicationDraftFolderAndParts) {
  CHubReset reset;
  CTempFolder temp;
  CRecordingListener listener;
  CPubSettings s;
  // The job file lies only in the Draft subfolder, while the folder passed in is its parent.
  // ReadExternal has to find it and put the new folder into the variable.
  PutFile(temp / "pub/job/Draft/PubInfo.xml", "<publish type='draft' version='1'><mainToc>t</mainToc></publish>");
  std::wstring folder = temp.Wide("pub/job");
  bool debug = false, existing = false;
  eCreation kind = CREA_NONE;
  std::string version;
  SPublish job;
  // The flags must be set before the run is constructed, since the job is handed to its
  // constructor.
  job.uFlags = 2;
  CPubMain run(job, eLangEnglish, nullptr, nullptr);
  s.SetRun(&run);
  s.ReadExternal(folder, debug, kind, version, existing);
  EXPECT_EQ(folder, temp.Wide("pub/job/Draft"));
  EXPECT_EQ(kind, CREA_DRAFT);
  // The output base is derived from the folder above the job, so it lies beside job and not inside
  // Draft.
  EXPECT_EQ(s.rCGetIniPath().rsGetBaseOut(), temp.Wide("pub/__Temp"));

  // Number 2 occurs twice with number 1 in between. The reader must go through all parts, join the
  // files of both matches in file order and drop the empty File element.
  PutFile(temp / "parts.xml",
          "<publishParts><Part num='2' type='suspendpart'><PubTocCode>C</PubTocCode><PubTocLang>de</PubTocLang>"
          "<Files><File>a.xml</File><File></File></Files></Part><Part num='1' type='applic'/>"
          "<Part num='2' type='suspendpart'><Files><File>b.xml</File></Files></Part></publishParts>");
  CPubSettings p;
  // Starts as the general part kind, and ReadParts replaces it with the one named by the type of
  // the part.
  eCreation partKind = CREA_Part;
  p.ReadParts(temp.Wide("parts.xml"), 2, partKind);
  EXPECT_EQ(partKind, CREA_SUSPEND_Part);
  EXPECT_EQ(p.rCGetIniTOC().rsGetPubTocCode(), L"C");
  EXPECT_EQ(p.rCGetIniPath().rvsGetInFiles(), (std::vector<std::wstring> {L"a.xml", L"b.xml"}));
  try {
    p.ReadParts(temp.Wide("missing.xml"), 2, partKind);
    ADD_FAILURE() << "missing parts file";
  } catch (const CVXAbort& abort) {
    EXPECT_EQ(abort.uGetErrID(), 39014u);
  }
}
