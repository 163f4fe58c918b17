// The metadata definition dialog without widgets: the extraction keywords on
// offer, the name rows (one per project language, or one language-neutral
// name), the refusal of reserved and duplicate names, and the checks of OK.
#pragma once

#include <string>
#include <vector>

#include "quillon/admin/meta_defs.h"

// What the dialog asks of the definition list that owns it.
class IMetaDefOwner {
 public:
  virtual ~IMetaDefOwner() = default;
  // Another definition (not id), deleted ones included, has the extraction rule.
  virtual bool oNameExists(int id, const std::wstring& rule) const = 0;
  // Another definition (not id, not deleted) has the name (slot -1: neutral).
  virtual bool oValueExists(int id, int slot, const std::wstring& name) const = 0;
};

// The predefined extraction keywords, in the order they are offered.
const std::vector<std::wstring>& rvMetaKeywords();
// A name equal to a built-in list column's title in German or English, any case.
bool oIsReservedMetaName(const std::wstring& name);

// The outcome of a finished name edit.
enum class eNameEdit { kStored, kReserved, kDuplicate };

class CMetaEditCore {
 public:
  CMetaEditCore(const IMetaDefOwner& owner, bool extractionEditable, bool keywordsAllowed);

  // Set by the owner before the dialog runs: names hold one slot per
  // project language and a last one for the language-neutral name.
  int miId = 0;
  bool mbDocuments = true;
  bool mbNeutral = false;
  std::wstring msExtraction;
  std::vector<std::wstring> mvNames;
  // The project languages' texts, in the server's order.
  std::vector<std::wstring> mvLanguages;

  // Start of the dialog: a new definition (id 0) becomes language-neutral;
  // the slots are made to fit the languages.
  void Init();
  bool oExtractionEnabled() const { return mbDocuments && mbExtractionEditable; }
  // The keywords no other definition uses (none when keywords are not allowed).
  std::vector<std::wstring> vOfferedKeywords() const;
  // The rows: (language text, name); one row "language-neutral" when neutral.
  std::vector<std::pair<std::wstring, std::wstring>> vRows() const;
  void SetNeutral(bool neutral) { mbNeutral = neutral; }
  // A keyword picked while language-neutral names the definition ("%DMC%": "DMC").
  void ChooseKeyword(const std::wstring& keyword);
  // The end of a name edit on a row (trimmed); next is the row whose edit
  // opens afterwards (-1: none).
  eNameEdit eEndNameEdit(int row, const std::wstring& text, int& next);
  // The checks of OK on the extraction text (trimmed into msExtraction):
  // warns 50239, shows the rule's error or 39144; true when the dialog closes.
  bool oCheckOK(const std::wstring& extraction);
  // The definition into the owner's entry.
  void GetDefinition(SMetaDefEntry& entry) const;

 private:
  std::wstring& rSlot(int row);

  const IMetaDefOwner& mrOwner;
  bool mbExtractionEditable;
  bool mbKeywordsAllowed;
};
