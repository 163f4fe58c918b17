// The document run: sources laid out on the worker pool, pages numbered in
// source order, page numbers filled in; landscape sources and image folders.
#include <algorithm>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "folivo/document.h"
#include "folivo/helper.h"
#include "folivo/message_ids.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/machine.h"
#include "fundel/message_ids.h"
#include "fundel/strings.h"
#include "fundel/thread_pool.h"
#include "helper/attribute_text.h"
#include "layout/oper_lists.h"
#include "layout/operators.h"
#include "library/globals.h"
#include "library/messages.h"
#include "run/page_packing.h"
#include "run/run_steps.h"
#include "run/source_cost.h"
#include "run/source_load.h"
#include "xml/element_index.h"
#include "xml/error.h"

namespace folivo_run {

std::string sFileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The pool's callback. A source whose layout fails is reported by its file
// name (38324) and the cause (an XML layer error as 39035 "ThreadPool: ...");
// the other sources are still laid out and the pages made so far stay. A stop
// request passes on.
void ReportSourceFailure(const CPDFSource& source, MsgId id, const std::string& p1, const std::string& p2 = {},
                         const std::string& p3 = {}, const std::string& p4 = {}) {
  const CPDFMain& doc = source.rCGetDoc();
  const std::wstring file = sToWString(sFileName(source.rsGetFile()));
  doc.LogIntern("Layout of " + source.rsGetFile() + " failed");
  if (!doc.oWriteRunMessage(MSG_ERROR, folivo_msg::kPageSourceCouldNotLaid, file, L"", L"", L""))
    CPDFMessage::rCGetInst().Write(MSG_ERROR, folivo_msg::kPageSourceCouldNotLaid, file.c_str(), L"", L"", L"");
  if (!doc.oWriteRunMessage(MSG_ERROR, id, sToWString(p1), sToWString(p2), sToWString(p3), sToWString(p4)))
    CPDFMessage::rCGetInst().Write(MSG_ERROR, id, sToWString(p1).c_str(), sToWString(p2).c_str(),
                                   sToWString(p3).c_str(), sToWString(p4).c_str());
}

void RunSource(CPDFSource* source) {
  try {
    source->oProcess();
  } catch (const CXmlError& e) {
    const std::string text = sToString(e.rsGetText());
    ReportSourceFailure(*source, fundel_msg::kThreadPoolFailure, text.empty() ? std::string("COM error") : text);
  } catch (const CVXExceptionA& e) {
    ReportSourceFailure(*source, e.uGetErrID(), e.rsGetParam1(), e.rsGetParam2(), e.rsGetParam3(), e.rsGetParam4());
  }
}

bool oRunSource(CPDFSource* source) {
  RunSource(source);
  return true;
}

// The page numbers of one page-number list, on the pool.
struct SPageNumWork {
  CPDFObjOperPageNum* pList = nullptr;
  double dSize = 0;
  const CPDFObjFont* pFont = nullptr;
  CPDFMain* pDoc = nullptr;
};

bool oOutPageNums(SPageNumWork* work) {
  work->pList->OutPageNums(work->dSize, work->pFont, *work->pDoc);
  return true;
}

// Whether no content is the target of two of the lists, nor one of the
// others: then each list may write its targets on a thread of its own.
bool oTargetsApart(const std::vector<CPDFObjOperPageNum*>& lists, const std::vector<const CPDFObjContent*>& others = {}) {
  std::unordered_set<const CPDFObjContent*> seen(others.begin(), others.end());
  for (const CPDFObjOperPageNum* list : lists)
    for (const CPDFObjContent* target : list->rvGetTargets())
      if (!seen.insert(target).second) return false;
  return true;
}

}  // namespace folivo_run

// With several workers: a worker done with its source packs the pages the
// others handed over, and once every source has had a worker it stays for
// them until the last source is done.
bool CPDFSource::oRunOnPool(CPDFSource* source) {
  CPDFMain& doc = source->mrCDoc;
  CFolivoPagePacking& packing = *doc.mpPagePacking;
  packing.SourceStarted();
  {
    struct SFinished {
      CFolivoPagePacking& rPacking;
      ~SFinished() { rPacking.SourceFinished(); }
    } finished{packing};
    folivo_run::RunSource(source);
  }
  const auto print = [&doc](CPDFObjPage* page) { doc.PrintPageNow(page); };
  if (packing.oAllStarted())
    packing.Help(print);
  else
    packing.PackWaiting(print);
  return true;
}

CFolivoThreadMapping::CFolivoThreadMapping(CPDFMain& doc, CPDFSource* source) : mrCDoc(doc) { doc.AddThread(source); }
CFolivoThreadMapping::~CFolivoThreadMapping() { mrCDoc.DeleteThread(); }

CXmlDocument FolivoNewSourceDom() {
  CXmlDocument dom = pCXMLCreateInstanceW();
  dom.SetValidateOnParse(false);
  dom.SetPreserveWhiteSpace(true);
  dom.SetProhibitDTD(false);
  dom.SetResolveExternals(false);
  return dom;
}

std::string sFolivoOutlineTitle(const CXmlNode& root) {
  // The first element in document order whose id is DocTitle.
  CXmlNode title;
  for (const CXmlNode& element : vXmlElementsWithAttribute(root, L"id"))
    if (folivo_attributes::sAttribText(element, "id") == "DocTitle") {
      title = element;
      break;
    }
  if (!title) return {};
  std::wstring text = sXMLGetNodeText(title, L".");
  std::replace(text.begin(), text.end(), L'\u2013', L'-');
  ShrinkWhitespaces(text);
  return sToString(sCollapseBlanks(std::move(text)));
}

void CPDFSource::TurnLandscape() {
  if (mSPageSize.uHeight < mSPageSize.uWidth) return;
  std::swap(mSPageSize.uWidth, mSPageSize.uHeight);
  moRotated = !moRotated;
  CPDFMain::SetStandardDims(mSPageSize, mSDimParam);
}

bool CPDFSource::oProcess() {
  CPDFRender render(mrCDoc, *this);
  RenderFile(render);
  return true;
}

void CPDFSource::RenderFile(CPDFRender& render) {
  CPDFHelper::logDebug("PDF Engine Rendering File.....: \"" + folivo_run::sFileName(msFile) + "\"",
                       static_cast<std::size_t>(-1), static_cast<std::size_t>(-1));
  CFolivoThreadMapping mapping(mrCDoc, this);
  CXmlDocument dom = FolivoNewSourceDom();
  if (!oFolivoLoadSource(dom, msFile, msText)) XMLThrowParserErrorA(dom, msFile);
  const CXmlNode root = dom.documentElement();
  CXmlNode body = root ? root.selectSingleNode(L"body") : CXmlNode();
  if (!body) throw CVXExceptionA(folivo_msg::kHTMLDocumentNoBodyElement, nullptr, nullptr, nullptr, nullptr);
  mrCDoc.ParseStyles(root);
  mrCDoc.AppendNotesToBody(dom, body);
  // The title is read first: the layout frees the elements it has laid out.
  const std::string title = mrCDoc.isDocumentOutlineEnabled() ? sFolivoOutlineTitle(root) : std::string();
  render.SetFreesLaidOutElements();
  FolivoLayoutBody(render, root);
  for (CPDFObjPage* page : mvPages) mrCDoc.PrintPage(page);
  if (mrCDoc.isDocumentOutlineEnabled() && !mvPages.empty()) mvPages.front()->SetTocEntry(title);
}

void CPDFMain::GoFiles(const std::vector<std::string>& styleFiles, const std::vector<std::string>& sourceFiles,
                       IMessageWriter* writer, std::vector<std::string>* sourceTexts) {
  if (!styleFiles.empty()) {
    std::pair<unsigned long, unsigned long> counter(1, styleFiles.size());
    ParseStyles(styleFiles, writer, &counter);
  }
  GoFiles(sourceFiles, writer, sourceTexts);
}

void CPDFMain::GoFiles(const std::vector<std::string>& sourceFiles, IMessageWriter* writer,
                       std::vector<std::string>* sourceTexts) {
  for (std::size_t i = 0; i < sourceFiles.size(); ++i) {
    CPDFSource* source = pCAddSource(sourceFiles[i]);
    if (sourceTexts != nullptr && i < sourceTexts->size()) source->SetText(std::move((*sourceTexts)[i]));
  }
  ProcessFiles(writer, true);
  SortPages();
  ProcessPageNums();
}

// Each run has a relay of its own; the named steps of the workers write
// through it under the pool's lock.
void CPDFMain::ProcessFiles(IMessageWriter* writer, bool createFileLinks) {
  std::vector<CPDFSource*> items;
  {
    CCritSect lock(&rSGetFolivoGlobals().mCSDocument);
    items.assign(mvSources.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(muSourcesDone, mvSources.size())),
                 mvSources.end());
  }
  CThreadPool<CPDFSource> pool(items);
  const DWORD threads = std::min<DWORD>(muUsedCores, uGetNumberOfProcessors());
  pool.SetMaxThreads(threads);
  // With several workers the costliest sources (by their text and the
  // pictures they draw) start first, so that none of them starts late and
  // leaves the others waiting at the end; one worker keeps the given order.
  // The bytes read for the costs are kept for the layout.
  std::vector<DWORD> order;
  if (threads > 1) {
    std::vector<std::uint64_t> costs;
    costs.reserve(items.size());
    for (CPDFSource* source : items) {
      if (source->rsGetText().empty()) {
        std::string text;
        ReadFile(source->rsGetFile().c_str(), text);
        source->SetText(std::move(text));
      }
      costs.push_back(uFolivoSourceTextCost(*this, source->rsGetText()));
    }
    order = vLargestFirst(costs);
    pool.SetHandOutOrder(order);
  }
  CPDFMessage relay(writer);
  if (writer) pool.SetNextListener(&relay);
  CFolivoPagePacking packing(items.size());
  struct SRunState {
    CPDFMain& rCDoc;
    ~SRunState() {
      rCDoc.mpCRunRelay = nullptr;
      rCDoc.mpRunLock = nullptr;
      rCDoc.mpPagePacking = nullptr;
      rCDoc.EndPicturesAhead();
    }
  } state{*this};
  mpCRunRelay = &relay;
  mpRunLock = &pool.rGetLock();
  if (threads > 1 && items.size() > 1) {
    mpPagePacking = &packing;
    StartPicturesAhead(items, order);
    pool.Run(&CPDFSource::oRunOnPool);
  } else {
    pool.Run(&folivo_run::oRunSource);
  }
  muSourcesDone += items.size();
  if (createFileLinks) CreateFileLinks();
}

bool CPDFMain::oWriteRunMessage(eMessageType type, MsgId id, const std::wstring& text) const {
  return oWriteRunMessage(type, id, text, L"", L"", L"");
}

bool CPDFMain::oWriteRunMessage(eMessageType type, MsgId id, const std::wstring& p1, const std::wstring& p2,
                                const std::wstring& p3, const std::wstring& p4) const {
  if (!mpCRunRelay || !mpRunLock) return false;
  CCritSect lock(mpRunLock);
  mpCRunRelay->Write(type, id, p1.c_str(), p2.c_str(), p3.c_str(), p4.c_str());
  return true;
}

void CPDFMain::NumberPages(CPDFSource& source, std::uint64_t& counter) {
  for (CPDFObjPage* page : source.rvGetPages()) page->SetPageNum(++counter);
}

void CPDFMain::SortPages() {
  std::uint64_t counter = 0;
  for (CPDFSource* source : mvSources) NumberPages(*source, counter);
}

// The page-number contents are emptied first, so a later run writes each
// field once.
void CPDFMain::ProcessPageNums() {
  const CPDFObjFont* font = pCAddFont(CPDFObjFont::eHelvetica);
  const double size = mSDimParam.dHeaderFontSize;
  {
    CCritSect lock(&rSGetFolivoGlobals().mCSDocument);
    for (CPDFObjContent* master : mvMasters)
      if (auto* numbers = dynamic_cast<CPDFObjPageNum*>(master)) numbers->EmptyContent();
  }
  std::vector<CPDFObjOperPageNum*> lists;
  for (CPDFObjBase* list : mvPageNumOps)
    if (auto* numbers = dynamic_cast<CPDFObjOperPageNum*>(list)) lists.push_back(numbers);
  // After the last sources the lists are filled on the pool that makes the
  // closing streams, beside the pictures and the other masters.
  if (moLastSources && std::min<DWORD>(muUsedCores, uGetNumberOfProcessors()) > 1) {
    std::vector<const CPDFObjContent*> fields;
    fields.reserve(mvLinkPageFields.size());
    for (const SLinkPageField& field : mvLinkPageFields) fields.push_back(field.pCContent);
    std::vector<std::function<void()>> tasks;
    if (folivo_run::oTargetsApart(lists, fields)) {
      tasks.reserve(lists.size() + 1);
      for (CPDFObjOperPageNum* numbers : lists)
        tasks.emplace_back([this, numbers, size, font] { numbers->OutPageNums(size, font, *this); });
      tasks.emplace_back([this, size, font] { FillLinkPageFields(size, font); });
    } else {
      tasks.emplace_back([this, &lists, size, font] {
        for (CPDFObjOperPageNum* numbers : lists) numbers->OutPageNums(size, font, *this);
        FillLinkPageFields(size, font);
      });
    }
    MakeClosingStreamsAhead(tasks);
    return;
  }
  // With several cores the lists that share no target are written on the
  // pool (each measures and shapes the numbers of its pages). A list takes
  // a few tens of microseconds: each worker gets a dozen at the least.
  const std::size_t threads = uWorkersForItems(
      lists.size(), 12, static_cast<DWORD>(std::min<std::size_t>(muUsedCores, uGetNumberOfProcessors())));
  if (threads > 1 && folivo_run::oTargetsApart(lists)) {
    std::vector<folivo_run::SPageNumWork> work;
    work.reserve(lists.size());
    for (CPDFObjOperPageNum* list : lists) work.push_back({list, size, font, this});
    std::vector<folivo_run::SPageNumWork*> items;
    items.reserve(work.size());
    for (folivo_run::SPageNumWork& item : work) items.push_back(&item);
    CThreadPool<folivo_run::SPageNumWork> pool(items);
    pool.SetMaxThreads(static_cast<DWORD>(threads));
    pool.Run(&folivo_run::oOutPageNums);
  } else {
    for (CPDFObjOperPageNum* numbers : lists) numbers->OutPageNums(size, font, *this);
  }
  FillLinkPageFields(size, font);
}

void CPDFMain::AddPageNum(CPDFObjBase* list) {
  CCritSect lock(&rSGetFolivoGlobals().mCSDocument);
  mvPageNumOps.push_back(list);
}

void CPDFMain::AddImagePath(const std::string& folder) {
  if (folder.empty() || folder == "-") return;
  if (msImagePath.empty() || msImagePath == ".") {
    msImagePath = folder;
    return;
  }
  if (folder == msImagePath) return;
  if (msImagePathAlt.empty() || msImagePathAlt == ".") {
    msImagePathAlt = folder;
    return;
  }
  if (folder == msImagePathAlt) return;
  throw CVXExceptionA(fundel_msg::kFeatureNotImplementedYet, "PDFEngine with multiple image paths (n>2)");
}
