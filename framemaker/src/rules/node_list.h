// The plug-in's owning singly linked list and the entries of the rules
// file reader.
#pragma once

#include <memory>
#include <optional>
#include <string>

class CNode {
 public:
  virtual ~CNode() = default;
  CNode* pNext() const { return mpNext; }

 private:
  friend class CNodeList;
  CNode* mpNext = nullptr;
};

// Owns its nodes; appends at the end; a position outside 0 to count - 1
// gives null.
class CNodeList {
 public:
  CNodeList() = default;
  virtual ~CNodeList();
  CNodeList(const CNodeList&) = delete;
  CNodeList& operator=(const CNodeList&) = delete;

  void Append(std::unique_ptr<CNode> node);
  CNode* pGet(int position) const;
  CNode* pFirst() const { return mpFirst; }
  int iCount() const { return miCount; }

 private:
  CNode* mpFirst = nullptr;
  CNode* mpLast = nullptr;
  int miCount = 0;
};

// A rule of a rules block: key and value (none for a key alone).
class CRuleEntry : public CNode {
 public:
  CRuleEntry(std::string key, std::optional<std::string> value) : msKey(std::move(key)), msValue(std::move(value)) {}
  const std::string& rsKey() const { return msKey; }
  const std::optional<std::string>& rsValue() const { return msValue; }

 private:
  std::string msKey;
  std::optional<std::string> msValue;
};

// A file named by an "Include" statement.
class CIncludeEntry : public CNode {
 public:
  explicit CIncludeEntry(std::string fileName) : msFileName(std::move(fileName)) {}
  const std::string& rsFileName() const { return msFileName; }

 private:
  std::string msFileName;
};
