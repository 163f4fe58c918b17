// The data-import readers and the review form over arbitrary XML text: a
// document that parses gives fields, file lists and codes without a crash,
// every dispatched name lands in exactly one list or is a dispatch note, and
// a form that loads saves a document that loads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fundel/exception.h"
#include "quillon/dialogs/data_import_core.h"
#include "quillon/dialogs/iprf_form.h"
#include "win/utf8.h"
#include "xml/error.h"

namespace {

using namespace quillon;

void ReadDeliveryFile(const std::wstring& text) {
  for (const eImportFile kind : {eImportFile::Ddn, eImportFile::InfoObject, eImportFile::PubModule}) {
    CDlg2XML binding;
    try {
      LoadImportDocument(binding, nullptr, kind, false, text);
    } catch (const CVXExceptionW&) {
      continue;
    }
    for (const SImportField& field : rvImportFields(kind)) sImportFieldText(binding, kind, field.muControlId);
    const SDdnFileLists lists = ReadDdnFileLists(binding);
    if (lists.mvModules.size() + lists.mvOthers.size() + lists.mvPubModules.size() > lists.mvAll.size()) std::abort();
    std::vector<std::wstring> codes;
    try {
      ReadModuleCodes(binding, kind, codes);
    } catch (const CXmlError&) {
    }
  }
}

void ReadAndSaveForm(const std::wstring& text) {
  wchar_t request[] = L"q", issue[] = L"001-00", date[] = L"2025-01-02";
  SIprfRecord record{};
  record.mpwText2 = request;
  record.mpwText9 = issue;
  record.mpwText10 = date;
  for (const int mode : {0, 4}) {
    CIprfForm form(record, record, mode);
    try {
      form.Load(text);
    } catch (const CVXExceptionW&) {
      return;
    }
    form.uValidate();
    std::wstring saved;
    try {
      saved = form.Save().msXml;
    } catch (const CXmlError&) {
      continue;  // a step the document cannot take, such as an attribute of text
    }
    CIprfForm again(record, record, 0);
    try {
      again.Load(saved);
    } catch (const CVXExceptionW&) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring text = sUtf8ToUtf16(std::string(reinterpret_cast<const char*>(data), size));
  ReadDeliveryFile(text);
  ReadAndSaveForm(text);
  return 0;
}
