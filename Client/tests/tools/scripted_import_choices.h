// The choices of the import commands answered from a script, with a record
// of what the commands asked and handed over.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "quillon/tools/data_import.h"

namespace import_test {

// Plays the user and the import machinery for the import commands: questions are answered from the
// script fields, and the arguments are appended to the record vectors. A test fills the script,
// runs a command and then compares the record. Each vector keeps its own call order, but nothing
// records the order between different vectors.
class CScriptedChoices : public IImportChoices {
 public:
  struct SFolderAsk {
    DWORD uTitle;
    std::wstring sStart;
    DWORD uIcon;
  };
  struct SImport {
    bool oDocuments;
    std::wstring sFolder;
    std::vector<std::wstring> vNames;
    std::wstring sSecondFolder;
  };
  struct SDialog {
    bool oSchema;
    std::wstring sText;
  };

  bool oChooseFile(DWORD titleId, DWORD filterId, std::wstring& path) override {
    mvFileAsks.emplace_back(titleId, filterId);
    // The path is filled in even when moFileOk is false, so a cancelled choice is told apart by
    // the return value alone.
    path = msFile;
    return moFileOk;
  }
  bool oChooseFolder(DWORD titleId, const std::wstring& start, DWORD iconId, std::wstring& folder) override {
    mvFolderAsks.push_back({titleId, start, iconId});
    // Title 50528 gets the graphics folder, any other title the documents folder.
    folder = titleId == 50528 ? msGraphicsFolder : msDocumentsFolder;
    return moFolderOk;
  }
  bool oConfirm(const std::wstring& param) override {
    mvConfirmed.push_back(param);
    return moConfirmOk;
  }
  bool oReadDdn(bool schema, const std::wstring& text, const std::wstring&, SDdnLists& lists) override {
    mvDialogs.push_back({schema, text});
    // Runs after the dialog is recorded and before the lists are copied, so the hook can inspect
    // the record or still change mLists for this answer.
    if (mOnDialog) mOnDialog();
    lists = mLists;
    return moDialogOk;
  }
  bool oReadInfoObject(const std::wstring& path, std::vector<std::wstring>& codes) override {
    // Shares script and record with oReadPubModule: in mvCodeDialogs the two differ only by the
    // path.
    return oReadCodes(path, codes);
  }
  bool oReadPubModule(const std::wstring& path, std::vector<std::wstring>& codes) override {
    return oReadCodes(path, codes);
  }
  void ImportFileList(bool documents, const std::wstring& folder, const std::vector<std::wstring>& names,
                      const std::wstring& second) override {
    mvImports.push_back({documents, folder, names, second});
  }
  void ImportTocFile(const std::wstring& path, int kind) override { mvTocFiles.emplace_back(path, kind); }
  // The arguments come in the opposite order to ImportTocFile, but both records store the path
  // first.
  void ImportToc(int kind, const std::wstring& path) override { mvTocImports.emplace_back(path, kind); }
  // Differs from the scripted /in folders, so a test can tell a list folder from a chosen one.
  std::wstring sDocumentListFolder() override { return L"/p/Docs"; }
  std::wstring sGraphicListFolder() override { return L"/p/Img"; }
  void ClearNotes() override { ++miClears; }
  void RefillLists() override { ++miRefills; }

  // The script.
  std::wstring msFile;
  bool moFileOk = true;
  std::wstring msDocumentsFolder = L"/in/docs", msGraphicsFolder = L"/in/img";
  bool moFolderOk = true;
  bool moConfirmOk = true;
  SDdnLists mLists;
  std::vector<std::wstring> mvCodes;
  // Answers the DDN dialog and both code dialogs alike.
  bool moDialogOk = true;
  std::function<void()> mOnDialog;

  // The record.
  std::vector<std::pair<DWORD, DWORD>> mvFileAsks;
  std::vector<SFolderAsk> mvFolderAsks;
  std::vector<std::wstring> mvConfirmed;
  std::vector<SDialog> mvDialogs;
  std::vector<std::wstring> mvCodeDialogs;
  std::vector<SImport> mvImports;
  std::vector<std::pair<std::wstring, int>> mvTocFiles, mvTocImports;
  int miClears = 0, miRefills = 0;

 private:
  bool oReadCodes(const std::wstring& path, std::vector<std::wstring>& codes) {
    mvCodeDialogs.push_back(path);
    codes = mvCodes;
    return moDialogOk;
  }
};

}  // namespace import_test
