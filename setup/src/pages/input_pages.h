// The wizard's input pages: each shows setup variables in its fields and
// writes them back on Next through the checks of page_checks.h.
#pragma once

#include <string>
#include <vector>

#include "pages/page_checks.h"
#include "pages/wizard_frame.h"

class CEditDrop;
class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListWidget;
class QModelIndex;
class QRadioButton;
class QToolButton;
class QTreeView;

// The page of a row of the page-name table that is one of these; null for
// another class.
CDlgBase* pCreateInputPage(const SPageKind& kind);

// A choice of fixed values for one variable: each radio button stores its
// value at once, Next checks nothing.
class CDlgRadioChoice : public CDlgBase {
 public:
  struct SOption {
    std::string sValue, sCaptionKey, sTextKey;
  };
  CDlgRadioChoice(std::string varName, std::vector<SOption> options);
  QRadioButton& rRadio(std::size_t index) const { return *mvRadios.at(index); }
  QLabel& rExplanation(std::size_t index) const { return *mvTexts.at(index); }
  void OnChoice(std::size_t index);

 protected:
  void InitPage() override;

 private:
  std::string msVarName;
  std::vector<SOption> mvOptions;
  std::vector<QRadioButton*> mvRadios;
  std::vector<QLabel*> mvTexts;
};

// Workstation, client or server (InstType).
class CDlgInstallType : public CDlgRadioChoice {
 public:
  CDlgInstallType();
};
// Hard disk or CD (CDSetup).
class CDlgCDSetup : public CDlgRadioChoice {
 public:
  CDlgCDSetup();
};
// Two or three options with the page name's texts ("<page>Radio1", ...).
class CDlgSelectOpts : public CDlgRadioChoice {
 public:
  CDlgSelectOpts(const std::string& pageName, const std::string& varName, const std::vector<std::string>& options);
};

// The folder of InstPath or DataPath with the free and needed space of the
// local file systems; Next refused while one lacks space.
class CDlgTargetDir : public CDlgBase {
 public:
  CDlgTargetDir(std::string varName, std::string textPrefix);
  void OnChange();
  void OnNext() override;
  QLabel& rPath() const { return *mpPath; }
  QListWidget& rSpaceList() const { return *mpSpace; }
  QLabel& rSpaceHeading() const { return *mpSpaceHeading; }
  const std::vector<SMountSpace>& rMounts() const { return mvMounts; }

 protected:
  void InitPage() override;

 private:
  // The mounts read anew into the list, under their column headings.
  void FillSpaceList();

  std::string msVarName, msTextPrefix;
  QLabel* mpText2;
  QLabel* mpPath;
  QLabel* mpText4;
  QToolButton* mpChange;
  QLabel* mpSpaceHeading;
  QListWidget* mpSpace;
  std::vector<SMountSpace> mvMounts;
};

// A tree of the folders from "/" and the path field it fills.
class CDlgFolderTreePage : public CDlgBase {
 public:
  explicit CDlgFolderTreePage(const std::string& nextKey);
  QLineEdit& rPathField() const { return *mpPath; }
  QTreeView& rTree() const { return *mpTree; }
  // Reads the folder's subfolders into the tree (once).
  void FillTree(const std::string& folder);
  std::string GetActPath(const QModelIndex& index) const;
  // Expands the tree down to the folder and selects it.
  void ExpandToPath(const std::string& path);

 protected:
  QFileSystemModel* mpModel;
  QTreeView* mpTree;
  QLineEdit* mpPath;
  bool moTrackSel = false;
};

// The change-folder page of InstPath or DataPath: OK stores the folder and
// the product's own sub-folder.
class CDlgSelectTargetDir : public CDlgFolderTreePage {
 public:
  CDlgSelectTargetDir(std::string varName, std::string keyPrefix);
  void OnNext() override;

 protected:
  void InitPage() override;

 private:
  std::string msVarName, msKeyPrefix;
};

// The folder of an existing installation, which must hold FileHost.
class CDlgPathClient : public CDlgFolderTreePage {
 public:
  CDlgPathClient();
  void OnNext() override;
  QLabel& rText2() const { return *mpText2; }

 protected:
  void InitPage() override;

 private:
  QLabel* mpText2;
};

// Server, port, database name, user and password with its repetition.
class CDlgDatabaseConf : public CDlgBase {
 public:
  CDlgDatabaseConf();
  void OnNext() override;
  QLineEdit& rServer() const { return *mpServer; }
  QLineEdit& rPort() const { return *mpPort; }
  QLineEdit& rName() const { return *mpName; }
  QLineEdit& rUser() const { return *mpUser; }
  QLineEdit& rPassword() const { return *mpPassword; }
  QLineEdit& rRepeat() const { return *mpRepeat; }

 protected:
  void InitPage() override;

 private:
  QLineEdit *mpServer, *mpPort, *mpName, *mpUser, *mpPassword, *mpRepeat;
  QLabel *mpUserBox, *mpPasswordBox, *mpRepeatLabel;
};

// The server's TCP port from a list of free ports or typed.
class CDlgChPortS : public CDlgBase {
 public:
  CDlgChPortS();
  void OnNext() override;
  QComboBox& rPort() const { return *mpPort; }
  // The port of the first visit is kept from the first confirmed Next on.
  static void ResetPortMemory();

 protected:
  void InitPage() override;

 private:
  QComboBox* mpPort;
  QLabel* mpInfo;
};

// The web server's host with its HTTP and HTTPS ports; with the check,
// ports in use on this computer are refused.
class CDlgHttpConfig : public CDlgBase {
 public:
  explicit CDlgHttpConfig(bool checkPorts);
  void OnNext() override;
  QLineEdit& rHost() const { return *mpHost; }
  QLineEdit& rHttpPort() const { return *mpHttpPort; }
  QLineEdit& rHttpsPort() const { return *mpHttpsPort; }

 protected:
  void InitPage() override;

 private:
  bool moCheckPorts;
  QLineEdit *mpHost, *mpHttpPort, *mpHttpsPort;
};

// The address of the product's server: picked from this computer's names
// (154, "DlgIpHost") or typed (155, "DlgIpClient").
class CDlgIpAddress : public CDlgBase {
 public:
  static constexpr int giHostTemplate = 154, giClientTemplate = 155;
  explicit CDlgIpAddress(int templateId);
  void OnNext() override;
  QComboBox* pChoices() const { return mpChoices; }
  QLineEdit* pAddress() const { return mpAddress; }

 protected:
  void InitPage() override;

 private:
  int miTemplate;
  QComboBox* mpChoices = nullptr;
  QLineEdit* mpAddress = nullptr;
  QLabel *mpText2, *mpText3, *mpText4;
};

// A file the installation needs, typed, dropped or chosen.
class CDlgFilename : public CDlgBase {
 public:
  explicit CDlgFilename(std::string fileVar);
  void OnNext() override;
  void OnChange();
  CEditDrop& rFile() const { return *mpFile; }

 protected:
  void InitPage() override;
  std::string msFileVar;
  QLabel* mpText2;
  CEditDrop* mpFile;
  QToolButton* mpChange;
};

// The file and its password with the repetition.
class CDlgFilenamePassw : public CDlgFilename {
 public:
  CDlgFilenamePassw(std::string fileVar, std::string passwordVar);
  void OnNext() override;
  QLineEdit& rPassword() const { return *mpPassword; }
  QLineEdit& rRepeat() const { return *mpRepeat; }

 protected:
  void InitPage() override;

 private:
  std::string msPasswordVar;
  QLabel *mpText4, *mpText5;
  QLineEdit *mpPassword, *mpRepeat;
};

// The server address and port a client connects to (suffix "" or "2").
class CDlgSelPortCL : public CDlgBase {
 public:
  explicit CDlgSelPortCL(std::string suffix);
  void OnNext() override;
  QLineEdit& rHost() const { return *mpHost; }
  QLineEdit& rPort() const { return *mpPort; }

 protected:
  void InitPage() override;

 private:
  std::string msSuffix;
  QLineEdit *mpHost, *mpPort;
};

// A user name and a password typed twice.
class CDlgSelUserPassw : public CDlgBase {
 public:
  CDlgSelUserPassw();
  void OnNext() override;
  QLineEdit& rUser() const { return *mpUser; }
  QLineEdit& rPassword() const { return *mpPassword; }
  QLineEdit& rRepeat() const { return *mpRepeat; }

 protected:
  void InitPage() override;

 private:
  QLabel *mpUserBox, *mpPasswordBox, *mpRepeatLabel;
  QLineEdit *mpUser, *mpPassword, *mpRepeat;
};
