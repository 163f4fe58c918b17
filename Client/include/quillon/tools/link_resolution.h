// What the link server does with a link: the redirect of the query form, the
// resolution of a link id or a module link on the server, and the target's
// display in the client's lists.
#pragma once

#include <atomic>
#include <map>
#include <string>
#include <utility>

// A link target handed to the main frame (report code 30); it lives only
// during that synchronous report.
struct SZeranLinkTarget {
  bool mbDocument = false;  // false: a graphic
  int miLanguage = 0;
  int miFileId = 0;
  int miFolderId = 0;
  int miProjectId = 0;
  std::wstring msProjectName;
  std::wstring msFileName;

  // Selects the target in the lists; on the user-interface thread.
  void Show() const;
};

// What showing a target needs of the main frame and its lists; kind true:
// the documents-in-folders pane, false: the graphics-in-folders pane.
class IZeranLinkFrame {
 public:
  virtual ~IZeranLinkFrame() = default;
  // Raises the main window and waits until it is active, at most the time.
  virtual void BringToForeground(int timeoutMs) = 0;
  virtual int iCurrentProjectId() = 0;
  // Asks message 50401 with OK and Cancel; true for OK.
  virtual bool oConfirmProjectChange() = 0;
  // The folder the pane's list shows; -1 for none.
  virtual int iListFolderId(bool documents) = 0;
  virtual void ToggleFolderPane(bool documents) = 0;
  // Makes the project current (name, id, flags read again) and opens it.
  virtual bool oOpenProject(const std::wstring& name, int projectId) = 0;
  virtual void CloseProject() = 0;
  virtual void DeselectAll(bool documents) = 0;
  // Selects the folder in the pane's tree, which refills the list.
  virtual bool oSelectFolder(bool documents, int folderId) = 0;
  // File id to (file name, language); the id column's flag.
  virtual void MarkRows(bool documents, const std::map<int, std::pair<std::wstring, int>>& rows,
                        bool idColumn) = 0;
  // Gives the focus to the pane, when it is visible.
  virtual void FocusPane(bool documents) = 0;
};
// The frame that targets are shown in; null restores the client's own.
void SetZeranLinkFrame(IZeranLinkFrame* frame);
IZeranLinkFrame& rGetZeranLinkFrame();

// The id of the open data-module preview view, -1 for none.
extern std::atomic<int> giHtmlPrvwID;
void ResetHtmlPrvwID();
void SetHtmlPrvwID(int viewId);

// The link id of a query link: the text cipher of TypeDoc|Lang|DocList.
std::string sMakeLinkId(const std::string& typeDoc, const std::string& lang, const std::string& docList);

// Empties body and content type, adds the Location line; returns 301.
int iReplyRedirect(std::string& body, std::string& contentType, std::string& extraHeaders,
                   const std::string& location);
// Decodes the id and resolves its three parts; the HTTP status.
int iResolveLinkId(std::string& body, const std::string& id);
// Resolves a link on the server, shows it and appends the success content.
int iResolveLink(std::string& body, const std::string& typeDoc, const std::string& lang,
                 const std::string& docList);
// Resolves a link of the open preview view (DMC and RefDM in capitals).
int iResolveModuleLink(std::string& body, const std::string& dmc, const std::string& refDm);
