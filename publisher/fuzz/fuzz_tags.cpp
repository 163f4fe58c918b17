// Fuzz target over the element objects: the input is loaded as a module
// document (its first byte picks issue 2.3 or 4.1), and the tables, figures,
// multimedia, references, text records and repository items in it are built
// in a repository module. Every outcome must be a result or the layer's
// pointer error, never a crash, a leak or another exception.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "input/file_head.h"
#include "module/mod.h"
#include "module/mod_types.h"
#include "pressel/messages.h"
#include "pressel/tag_xml_text.h"
#include "tags/tag_figure.h"
#include "tags/tag_refs.h"
#include "tags/tag_table.h"
#include "tags/tag_techrep.h"
#include "win/utf8.h"
#include "xml/document.h"
#include "xml/error.h"
#include "xml/node.h"

namespace pressel_fuzz_tags {

// Takes every message and drops it, so that messages raised while the objects are built produce no
// output here.
class CQuietListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};

// Resolves an element id to its name through the module's file head, so the comparisons in Build
// follow the issue chosen for this input.
const std::wstring& rsName(const CMod& module, unsigned id) {
  return CTag::rsGet(CTag::eName(id), module.pGetFileHead());
}

// Visits the root and all its descendants, so an element nested in a table or figure is also
// looked at in its own right. Finished objects pass to the caller's vectors, which own them.
void Build(CModTechRep& module, const CXmlNode& root, std::vector<std::unique_ptr<CTagElement>>& objects,
           std::vector<std::unique_ptr<CTagXMLText>>& texts) {
  // Incremented before use: the first table gets 1. A table whose constructor throws has already
  // used up its number.
  DWORD number = 0;
  for (const CXmlNode& node : root.selectNodes(L"descendant-or-self::*")) {
    const std::wstring name = node.sBaseName();
    // The try block sits inside the loop, so an error gives up only the current element and the
    // walk goes on. A half-built object is still held by its local pointer and is freed on the way
    // out.
    try {
      if (name == rsName(module, 194)) {
        auto table = std::make_unique<CTagTable>(&module, node, ++number);
        for (const CXmlNode& group : node.selectNodes(L"tgroup")) table->pAddTGroup(&module, group, L"T");
        for (const CXmlNode& graphic : node.selectNodes(L"graphic")) table->pAddTabGraphic(&module, graphic);
        table->ReleaseTexts();
        objects.push_back(std::move(table));
      } else if (name == L"figure") {
        auto figure = std::make_unique<CTagFigure>(&module, node);
        for (const CXmlNode& sheet : node.selectNodes(L"sheet")) figure->AddSheet(std::make_unique<CTagSheet>(&module, sheet));
        for (const CXmlNode& graphic : node.selectNodes(L"graphic")) {
          CTagFigGraph* added = figure->pAddGraphic(&module, graphic);
          for (const CXmlNode& hotspot : graphic.selectNodes(L".//hotspot")) added->pAddHotspot(&module, hotspot);
        }
        // A term with no following sibling stands in as its own second node, so AddLegendItem gets
        // the term twice instead of an empty node.
        for (const CXmlNode& term : node.selectNodes(L"legend//term"))
          figure->AddLegendItem(&module, term, term.nextSibling() ? term.nextSibling() : term);
        objects.push_back(std::move(figure));
      } else if (name == L"multimedia") {
        auto media = std::make_unique<CTagMedia>(&module, node);
        for (const CXmlNode& item : node.selectNodes(L"*")) media->pAddObject(&module, item);
        objects.push_back(std::move(media));
      } else if (name == rsName(module, 179)) {
        objects.push_back(std::make_unique<CTagXREF>(&module, node));
      } else if (name == rsName(module, 186)) {
        objects.push_back(std::make_unique<CTagRexDM>(&module, node, true));
      } else if (name == rsName(module, 190)) {
        objects.push_back(std::make_unique<CTagCSNRef>(&module, node));
      } else if (name == rsName(module, 4) || name == L"para") {
        texts.push_back(std::make_unique<CTagXMLText>(&module, module.pGetFileHead(), node));
        texts.back()->CheckQuoted();
        texts.back()->sGetInnerXML();
      }
      // Outside the chain above: an element already built there is tested here too, unless its
      // build threw. The vector's unique_ptr takes over the raw pointer returned.
      for (unsigned kind = 81; kind <= 89; ++kind)
        if (name == rsName(module, kind))
          objects.emplace_back(module.pCreateTRItem(node, CTag::eName(kind)));
      for (const unsigned entry : {131u, 133u, 136u, 138u, 141u, 143u, 145u, 146u, 147u, 150u, 153u})
        if (name == rsName(module, entry)) objects.emplace_back(module.pCreateTRRef(node, CTag::eName(entry)));
    } catch (const CXmlError&) {
      // A repository item without identification element.
    }
  }
}

}  // namespace pressel_fuzz_tags

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static pressel_fuzz_tags::CQuietListener listener;
  // The comma expression registers the listener within the static's initialisation, hence once per
  // process however many inputs follow.
  static const bool registered = (rCGetMsgInst().AddListener(&listener), true);
  (void)registered;
  if (size == 0) return 0;
  // An even byte gives 2.3, an odd one 4.1: the character '0' (48) picks 2.3, '1' (49) picks 4.1.
  const double issue = data[0] % 2 == 0 ? 2.3 : 4.1;
  CFileHead head = CFileHead::create(TECHREP, issue);
  std::unique_ptr<CMod> owner(CMod::pCCreate(&head, nullptr, nullptr));
  if (!owner) return 0;
  // The cast is unchecked and relies on the TECHREP head above.
  auto& module = static_cast<CModTechRep&>(*owner);
  CXmlDocument document = CXmlDocument::create();
  if (!document.loadXML(sUtf8ToUtf16(std::string(reinterpret_cast<const char*>(data) + 1, size - 1)))) return 0;
  const CXmlNode root = document.documentElement();
  if (!root) return 0;
  // Declared after the module and the document, so destroyed before them: the objects were built
  // with a pointer to the module.
  std::vector<std::unique_ptr<CTagElement>> objects;
  std::vector<std::unique_ptr<CTagXMLText>> texts;
  pressel_fuzz_tags::Build(module, root, objects, texts);
  return 0;
}
