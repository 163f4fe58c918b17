// Helpers of the clear-text and listing tests: a file parsed from bytes in
// a temporary folder, its listing, and the element of a type.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../cgm_test_support.h"
#include "metafold/file.h"
#include "temp_folder.h"

struct CCgmTextParsed {
  CTempFolder Folder;
  std::set<std::string> Messages;
  std::unique_ptr<CFileCGM> File;
  SThrown Thrown;
  explicit CCgmTextParsed(const std::string& bytes, CStructCGM::eOutput output = CStructCGM::eOutSaveSvg) {
    const std::string path = Folder / "f.cgm";
    PutFile(path, bytes);
    File = std::make_unique<CFileCGM>(path);
    Thrown = SThrownBy([&] { File->Parse(output, &Messages); });
  }
  std::vector<eCGMElem> Types() const {
    std::vector<eCGMElem> types;
    for (const CStructCGM* e : File->rGetElements()) types.push_back(e->eGetType());
    return types;
  }
  bool Has(const std::string& text) const { return Messages.count(text) > 0; }
  // The first element of the type, or null.
  const CStructCGM* Find(eCGMElem type) const {
    for (const CStructCGM* e : File->rGetElements())
      if (e->eGetType() == type) return e;
    return nullptr;
  }
  template <class T>
  const T* Get(eCGMElem type) const {
    return dynamic_cast<const T*>(Find(type));
  }
  // Every element's listing line; the file start only for binary files.
  std::string Listing(int flags) const {
    std::string text;
    const char* start = File->oIsBinary() ? File->pcGetFileBeg() : nullptr;
    for (const CStructCGM* e : File->rGetElements())
      CStructCGM::OutStruct(e, static_cast<CStructCGM::eOutput>(flags), start, text);
    return text;
  }
  // The parameter text of the first element of the type.
  std::string Params(eCGMElem type) const {
    std::string text;
    if (const CStructCGM* e = Find(type)) e->Out(CStructCGM::eOutListParams, nullptr, text);
    return text;
  }
};

// A clear-text file around the body.
inline std::string sCgmTextFile(const std::string& body, const std::string& head = "") {
  return "BEGMF 'm'; MFVERSION 1; " + head + "BEGPIC 'p'; BEGPICBODY; " + body + " ENDPIC; ENDMF;";
}
