// The numbered cascades of descriptive, crew, front-matter, learning and
// condition cross-reference modules, and their element numbers in the output.
#include "module/mod_types.h"
#include "tags/tag_proc.h"
#include "xml/node.h"

CModCascades::~CModCascades() {
  for (CTagCascade* cascade : mvp) delete cascade;
}

namespace pressel_mod_types {
// Levelled paragraphs of the content element, numbered level by level.
constexpr unsigned kParagraphs = 34;
constexpr unsigned kNoWrapper = 390;
}  // namespace pressel_mod_types

void CModCrew::ParseCascade(const CXmlNode& typeElement) {
  if (!typeElement) return;
  const std::wstring name = typeElement.sBaseName();
  if (name == CTag::rsGet(CTag::eRelPath(63), mpCFileHead)) {
    AddCasc(typeElement, CTag::eName(74), nullptr, 0, eXREFPara, mCascade.mvp, false);
  } else if (name == CTag::rsGet(CTag::eRelPath(64), mpCFileHead)) {
    AddCasc(typeElement, CTag::eName(76), nullptr, 0, eXREFPara, mCascade.mvp, true);
    AddCasc(typeElement, CTag::eName(77), nullptr, 0, eXREFPara, mCascade.mvp, true);
    AddCasc(typeElement, CTag::eName(78), nullptr, 0, eXREFStep, mCascade.mvp, true);
  }
}
void CModCrew::WriteExtended(CXmlDocument document, CXmlNode node) { WriteCascs(document, node, mCascade.mvp); }

void CModDesc::ParseCascade(const CXmlNode& typeElement) {
  using namespace pressel_mod_types;
  if (!typeElement) return;
  AddCascRec(typeElement, CTag::eName(kParagraphs), CTag::eName(kNoWrapper), const_cast<CTagElement*>(pGetRoot()), 0,
             std::wstring(), eXREFPara, mCascade.mvp);
}
void CModDesc::WriteExtended(CXmlDocument document, CXmlNode node) { WriteCascs(document, node, mCascade.mvp); }

void CModFront::ParseCascade(const CXmlNode& typeElement) {
  using namespace pressel_mod_types;
  if (!typeElement) return;
  AddCascRec(typeElement, CTag::eName(kParagraphs), CTag::eName(kNoWrapper), const_cast<CTagElement*>(pGetRoot()), 0,
             std::wstring(), eXREFPara, mCascade.mvp);
}
void CModFront::WriteExtended(CXmlDocument document, CXmlNode node) { WriteCascs(document, node, mCascade.mvp); }

void CModLearn::ParseCascade(const CXmlNode& typeElement) {
  using namespace pressel_mod_types;
  if (!typeElement) return;
  AddCascRec(typeElement, CTag::eName(kParagraphs), CTag::eName(kNoWrapper), const_cast<CTagElement*>(pGetRoot()), 0,
             std::wstring(), eXREFPara, mCascade.mvp);
}
void CModLearn::WriteExtended(CXmlDocument document, CXmlNode node) { WriteCascs(document, node, mCascade.mvp); }

void CModTechCondCRT::ParseCascade(const CXmlNode& typeElement) {
  if (!typeElement) return;
  AddCasc(typeElement, CTag::eName(79), const_cast<CTagElement*>(pGetRoot()), 0, eXREFPara, mCascade.mvp, true);
}
void CModTechCondCRT::WriteExtended(CXmlDocument document, CXmlNode node) {
  WriteCascs(document, node, mCascade.mvp);
}
