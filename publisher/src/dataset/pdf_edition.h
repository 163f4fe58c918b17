// Pieces of the PDF edition and the FrameMaker output of a run, open to the
// tests.
#pragma once

#include <functional>
#include <future>
#include <string>
#include <vector>

#include "helpers/file_hashes.h"
#include "module/pdf_transform.h"

class CGraph;
class CMod;
class CPubMainBase;
class CTOCFile;

// The PDF edition's state of one run, kept by the run's context: what the
// modules' transformation reads, the work started ahead for the edition
// while the modules are parsed, checked and written, which the edition waits
// for at its end, and the run's own work started as the pages' layout begins
// (the modules are transformed and their page sources taken then), to run
// beside it.
struct SPdfEditionState {
  SPdfTransformContext transform;
  std::future<void> ahead;
  std::future<void> sheetsRelease;
  std::function<void()> besideLayout;
};

namespace pressel_dataset {
// The file version of a loaded library, found by the file name it
// registered; empty when it is not loaded as a file of its own or has no
// version.
std::wstring sLoadedLibraryVersion(const char* windowsName);
// The language code of the run's own texts in lower case, "de" or "en"
// ("de" without a TOC file): the style sheet's language.
std::wstring sPdfLanguageCode(const CTOCFile* toc);
// The edition's file name without extension: "Pub_" and the publication's
// language code ("Pub_de" without a TOC file).
std::wstring sPdfEditionName(const CTOCFile* toc);
// The print date of the edition (OLE dates, UTC): the run's time now on the
// release day or without one (0), another release day as that day.
double dPdfPrintDate(DWORD releaseDay, double now);
// Every "$$lang$$" of the path replaced by the language code.
std::wstring sReplaceLangPlaceholder(const std::wstring& path, const std::wstring& lang);
// The style files of the edition (from the second name on in a viewer
// preview) as paths in the style folder, sorted by bytes.
std::vector<std::string> vPdfStyleFiles(const std::wstring& styleFolder, const std::vector<std::wstring>& names,
                                        bool preview);
bool oAllPdfModsWiring(const std::vector<CMod*>& mods);
// With several used cores of the run and a print edition to make: compiles
// copies of the edition's style sheet into the modules' sheet cache and,
// beside them, reads the fonts' faces, on threads of their own, so that
// neither waits for the other steps (called when the modules are parsed). A
// sheet that fails here is compiled again, and its failure told, by the
// transformation.
void StartPdfEditionAhead(SPdfEditionState& edition, CPubMainBase* run, const std::vector<CMod*>& mods);
// Transforms the modules for the PDF edition on the run's worker pool, the
// larger input files first.
void TransformModulesForPdf(const CPubMainBase* run, const std::vector<CMod*>& mods,
                            const SPdfTransformContext& transform);
// The text whose MD5 is the edition's fingerprint: the engine's and the
// libraries' versions, the style sheet and style files, the print index, the
// module page sources of the draft or release folder (placeholder pages left
// out) and the used images, one piece a line.
std::wstring sPdfFingerprintText(const std::wstring& engineVersion, bool draft, const std::wstring& styleSheet,
                                 const std::vector<std::string>& styleFiles,
                                 const std::vector<std::string>& indexFiles, const std::vector<CGraph*>& graphs,
                                 const std::wstring& work, const std::wstring& graphicsIn, TFileHashPair& hashes);
// By source of the layout (the print index first, then the module page
// sources by name), the bytes of the module's PDF transformation, taken
// from the modules (every module's bytes are taken); empty where there are
// none (the print index, a placeholder page, a failed transformation), so
// that the layout reads the file.
std::vector<std::string> vTakePdfTexts(const std::vector<CMod*>& mods, const std::vector<std::string>& indexFiles);

// The copies of the FrameMaker output: each name's file from the source
// folder into the target folder, replacing. A name that is absolute or has
// a ".." step is not copied. The first failure writes Critical 39106.
void CopyFMFiles(const std::vector<std::wstring>& names, const std::wstring& source, const std::wstring& target);
}  // namespace pressel_dataset
