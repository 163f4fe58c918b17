// The files through which the client hands a viewer publishing run to the
// publishing library: the job file PubInfo.xml of a job folder, the entry of
// its main TOC, and the configuration publish.xml of the publisher's working
// folder, filled from its template and kept in line with the installed viewer.
#pragma once

#include <cstdint>
#include <string>

class CXmlNode;

// The options of one job file.
struct SPubInfoOptions {
  std::uint8_t mbCreatePDF = 0;
  std::uint8_t mbCreateElectric = 0;
  std::uint8_t mbCreateSVG = 0;
  std::uint8_t mbCreatePackets = 0;
  std::uint8_t mbDebug = 0;
  std::uint8_t mbSixth = 0;  // chosen in the viewer folder dialog; not written
  std::uint32_t muUsedCores = 0;
  std::uint32_t muSymScale = 100;
};

// The job folder's subfolder of the TOC files: the server names the main TOC
// "TOC\<file>", and the job file names the same folder (the publisher on a
// file system that tells case apart finds it only so).
inline constexpr char kJobTocFolder[] = "TOC";

// The options of a check, a module preview and the deletion of all publications.
SPubInfoOptions PubInfoFixedOptions(bool createSvg);

// The run kinds of the job file (the publishing library's kinds of run).
inline constexpr int kRunRelease = 1;
inline constexpr int kRunDeleteAll = 5;
inline constexpr int kRunCheck = 6;
inline constexpr int kRunPreviewHtml = 7;

// The text of the job file for the run kind; empty for a kind without job file.
std::string sPubInfoText(int kind, bool refPursuit, const SPubInfoOptions& options);
// Writes folder/PubInfo.xml (UTF-8, no mark); 50262 for a project with an
// XML DTD, 39035 with the exception's text when the file cannot be written.
bool oWritePubInfo(const std::wstring& folder, int kind, bool refPursuit, const SPubInfoOptions& options);
// Enters the main TOC's file name into the job file; false when the file has
// no "mainToc". Broken XML raises the publishing library's parser error.
bool oSetPubInfoMainToc(const std::wstring& folder, const std::wstring& mainToc);

// Fills the template in place: the DTD catalogue and the computer's name,
// and with an installation folder the database, the HTTP port and the
// output folder. False without message when the root or an element is missing.
bool oPreparePublisherConfig(const std::wstring& templatePath, const std::wstring& installFolder);
// Corrects database, port and output folder of an existing configuration;
// saves only when a text changed.
bool oCheckPublisherConfig(const std::wstring& configPath, const std::wstring& installFolder);
// False when the path selects no node; else writes the text (UTF-8) when it
// differs and sets changed.
bool oSetNodeTextIfChanged(const CXmlNode& node, const std::wstring& xpath, const std::string& text, bool& changed);

// The configuration's texts of this machine.
std::wstring sPublisherDtdCatalogue();
std::wstring sPublisherDatabase(const std::wstring& installFolder);
std::wstring sPublisherOutPath(const std::wstring& installFolder);
