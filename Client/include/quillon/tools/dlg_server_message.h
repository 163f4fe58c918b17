// The server's messages for the user: a list of date, project and message,
// an icon by the message's kind, the Delete key to delete marked messages,
// and on closing every shown message acknowledged in one call.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "fenestra/lists.h"
#include "rpcmain/records_session.h"

class QPushButton;
class CSortListView;

// One message of the server.
struct SServerMessageRow {
  std::int32_t miId = 0;
  std::int32_t miKind = 0;
  std::int32_t miProjectId = 0;
  std::wstring msProject;
  std::wstring msText;
  double mdTime = 0;  // OLE day number
};
std::vector<SServerMessageRow> vServerMessageRows(const SServerMessageList* list);

// Sends the ids (read or deleted messages) and receives the messages left.
using FnServerMessageCall = std::function<bool(const std::vector<std::int32_t>& ids,
                                               std::vector<SServerMessageRow>& messages)>;
// The client's call of the server's messages procedure.
bool oCallServerMessages(const std::vector<std::int32_t>& ids, std::vector<SServerMessageRow>& messages);

// The list without widgets: its columns, its rows and the ids of its rows.
class CServerMessageList : public CSortListCtrl {
 public:
  enum eCell { kText = 0, kDate = 1, kProject = 2, kId = 3, kTime = 4 };
  void InitColumns();
  // One row per message (image 0 for a kind of the set, else 1), sorted by
  // the message text descending.
  void Fill(const std::vector<SServerMessageRow>& messages, const std::set<std::int32_t>& firstIconKinds);
  std::vector<std::int32_t> vGetIds(bool selectedOnly) const;
};

class CDlgServerMessage : public CDialogVX {
  Q_OBJECT
 public:
  CDlgServerMessage(std::vector<SServerMessageRow>* messages, const std::set<std::int32_t>* firstIconKinds,
                    FnServerMessageCall call = oCallServerMessages);
  // The view goes before the list it shows.
  ~CDlgServerMessage() override;

  // Project id -> name of every message whose kind is in the set.
  static void GetTexts(const std::vector<SServerMessageRow>& messages, const std::set<std::int32_t>& kinds,
                       std::map<std::int32_t, std::wstring>& projects);

  void OnOK() override {}
  // Acknowledges every shown message, then closes.
  void OnCancel() override;
  // The Delete key: asks once, then deletes the marked messages.
  void OnDeleteKey();

  CServerMessageList& rGetList() { return mList; }
  CSortListView* pGetView() const { return mpView; }
  QPushButton* pGetDeleteButton() const { return mpDelete; }

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Refill();

  std::vector<SServerMessageRow>* mpMessages;
  const std::set<std::int32_t>* mpFirstIconKinds;
  FnServerMessageCall mfnCall;
  CServerMessageList mList;
  CSortListView* mpView = nullptr;
  QPushButton* mpDelete = nullptr;
};
