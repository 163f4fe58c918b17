/*
 * Opens one docx document, replaces text in it and saves it, working through dispatch drivers that
 * hold the application and the document. oStart has to come before oOpen, and oFindRepl and
 * oSaveAs return false until a document is attached.
 */
#include "word/word_application.h"

#include "dispatch/objects.h"

void _WordApplication::Quit() {
  // Documents close with their last reference; nothing is saved.
  calvo::rObject<calvo::CWordObject>(m_lpDispatch, L"The application").oQuit = true;
}

CWordAppl::~CWordAppl() {
  if (moStarted && m_lpDispatch != nullptr) {
    try {
      if (auto* document = dynamic_cast<calvo::CDocumentObject*>(mDocument.m_lpDispatch)) document->oSaved = true;
      Quit();
    } catch (...) {
      // The destructor never ends the process.
    }
  }
  // The references go in the order document, documents, application, and this happens even when
  // Quit threw, because the catch ends before these lines.
  mDocument.ReleaseDispatch();
  mDocuments.ReleaseDispatch();
  ReleaseDispatch();
}

bool CWordAppl::oStart() {
  AttachDispatch(new calvo::CWordObject());
  moStarted = true;
  return true;
}

bool CWordAppl::oOpen(const std::wstring& path) {
  if (m_lpDispatch == nullptr) return false;
  try {
    // The file is read before anything is attached, so a failed open keeps the document opened
    // earlier.
    auto document = ooxml::CDocument::pOpen(path);
    auto* object = new calvo::CDocumentObject();
    object->pDocument = std::move(document);
    mDocuments = COleDispatchDriver(static_cast<const COleDispatchDriver&>(*this));
    mDocument.AttachDispatch(object);
    return true;
  } catch (const ooxml::COfficeError&) {
    return false;
  }
}

bool CWordAppl::oFindRepl(const std::wstring& find, const std::wstring& replacement) {
  auto* document = dynamic_cast<calvo::CDocumentObject*>(mDocument.m_lpDispatch);
  if (document == nullptr) return false;
  document->pDocument->uReplaceAll(find, replacement);
  return true;
}

bool CWordAppl::oSaveAs(const std::wstring& path) {
  auto* document = dynamic_cast<calvo::CDocumentObject*>(mDocument.m_lpDispatch);
  if (document == nullptr) return false;
  try {
    return document->pDocument->oSave(path);
  } catch (const ooxml::COfficeError&) {
    return false;
  }
}
