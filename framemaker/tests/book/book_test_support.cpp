#include "book/book_test_support.h"

namespace {

std::string sNumbering(const SNumbering& n) {
  auto part = [](int method, int style, const std::string& text) {
    return std::to_string(method) + "/" + std::to_string(style) + "/" + text;
  };
  return part(n.iFirstMethod, n.iFirstStyle, n.sFirstText) + " " + part(n.iSecondMethod, n.iSecondStyle, n.sSecondText) +
         " " + std::to_string(n.iPageMethod) + "/" + std::to_string(n.iPageStyle);
}

template <class T, class F>
void DumpList(const CBookNodeList* list, std::vector<std::string>& out, F line) {
  if (list == nullptr) return;
  for (CNode* node = list->pFirst(); node != nullptr; node = node->pNext()) out.push_back(line(*static_cast<T*>(node)));
}

}  // namespace

void FeedBook(CBookBuildHandler& builder, const std::vector<std::string>& steps) {
  builder.OnEvent({kFdkReaderBegin, {}}, 0);
  builder.OnEvent({kFdkBookBegin, {}}, 0);
  for (const std::string& step : steps) {
    if (step == "|")
      builder.OnEvent({kFdkComponentBegin, {}}, 0);
    else
      builder.OnEvent({kFdkInstruction, "Fm " + step}, 0);
  }
}

std::vector<std::string> vDumpModel(const CBookBuildHandler& b) {
  std::vector<std::string> out;
  DumpList<CPageEntry>(b.mpTitlePages.get(), out, [](const CPageEntry& e) {
    return "title " + std::to_string(e.miNumber) + " " + e.msFile + " " + sNumbering(e.mNumbering);
  });
  DumpList<CPageEntry>(b.mpFrontPages.get(), out, [](const CPageEntry& e) {
    return "front " + std::to_string(e.miNumber) + " " + e.msFile + " " + sNumbering(e.mNumbering);
  });
  DumpList<CListEntry>(b.mpLists.get(), out, [](const CListEntry& e) {
    return "list " + std::to_string(e.miNumber) + " " + std::to_string(e.miType) + " " + e.msFile + " " +
           sNumbering(e.mNumbering);
  });
  DumpList<CChapterEntry>(b.mpChapters.get(), out, [](const CChapterEntry& e) {
    return "chapter " + std::to_string(e.miNumber) + " " + std::to_string(e.miLevel) + " [" + e.msName + "] " +
           sNumbering(e.mNumbering);
  });
  DumpList<CModuleEntry>(b.mpModules.get(), out, [](const CModuleEntry& e) {
    return "module " + std::to_string(e.miNumber) + " " + std::to_string(e.miLevel) + " " + e.msIdent + " " +
           e.msIssueNumber + " " + e.msIssueType + " " + e.msYear + "-" + e.msMonth + "-" + e.msDay;
  });
  DumpList<CVariableEntry>(b.mpVariables.get(), out,
                           [](const CVariableEntry& e) { return "variable [" + e.msName + "]=[" + e.msValue + "]"; });
  return out;
}

std::string sFlags(const CBookBuildHandler& b) {
  return "sys=" + std::to_string(b.moSystem) + " pub=" + std::to_string(b.moPublisher) +
         " up=" + std::to_string(b.moUpperCase) + " low=" + std::to_string(b.moLowerCase) +
         " dbg=" + std::to_string(b.moDebug) + " s1000d=" + std::to_string(b.moS1000D) + " dtd=" + b.msDtdName +
         " lang=" + b.msLanguage + " en=" + std::to_string(b.moEnglish) + " level=" + std::to_string(b.miCurrentLevel);
}
