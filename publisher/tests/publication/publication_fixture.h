// A run object over a temporary installation for the output-step tests:
// job folder "job" with the input folder "Input", base-out folder "out",
// output folder "pub", re-publication store "repub".
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "pressel/run.h"
#include "temp_folder.h"

struct SPublicationJobHolder {
  SPublish mJob;
};

class CPublicationRun : private SPublicationJobHolder, public CPubMain {
 public:
  explicit CPublicationRun(eCreation kind, ePubEnviron environ = PUBENV_ZERAN, DWORD flags = 0)
      : CPubMain(mJob, eLangEnglish, nullptr, nullptr) {
    mJob.eType = kind;
    mJob.eEnviron = environ;
    SetUnitTestFlags(flags);
    CPubSettings& settings = *pCGetPubSetsNotConst();
    settings.rGetIniPath().SetBaseIn(mTemp.Wide("job"));
    settings.rGetIniPath().SetBaseOut(mTemp.Wide("out"));
    settings.rGetIniPath().SetInModul(L"Input");
    settings.rGetIniPath().SetInGraphic(L"Input");
    settings.rGetIniOutput().SetOutPath(mTemp.Wide("pub"));
    msProjName = L"P1";
    msProjLang = L"de";
    std::filesystem::create_directories(mTemp / "job/Input");
  }

  std::wstring sGetPathRePub() const override { return mTemp.Wide("repub"); }
  // The ids of the run's database writer as a real run gives them; the
  // fixture's own for tests without a writer.
  DWORD uGetPubID() const override { return oHasWriter() ? CPubMain::uGetPubID() : muPubId; }
  DWORD uGetPubVersID() const override { return oHasWriter() ? CPubMain::uGetPubVersID() : muVersId; }
  DWORD uGetPVRelID() const override { return oHasWriter() ? CPubMain::uGetPVRelID() : muRelId; }
  DWORD uGetPaketRelDate() override { return muRelDate; }
  DWORD uGetMaxSecClass() const override { return muSecClass; }
  DWORD uGetLifeCycle() const override { return muLifeCycle; }

  // Writes a file (folders created) below the temporary folder.
  void Put(const std::string& path, const std::string& content = "x") const {
    std::filesystem::path file = mTemp / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
  bool Has(const std::string& path) const { return std::filesystem::exists(mTemp / path); }
  std::string Read(const std::string& path) const {
    std::ifstream in(mTemp / path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  bool oHasWriter() const { return const_cast<CPublicationRun*>(this)->pCGetDBPublish() != nullptr; }

  CTempFolder mTemp;
  DWORD muPubId = 7, muVersId = 12, muRelId = 3, muRelDate = 0, muSecClass = 1, muLifeCycle = 20;
};
