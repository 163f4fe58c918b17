// The names a products cross-reference table takes from the run's
// applicability and condition tables: which tables it chooses, and the
// tables read once for all products tables of a parse phase.
#include <gtest/gtest.h>

#include <filesystem>

#include "input/file_list.h"
#include "mod_fixture.h"
#include "module/mod_cross_ref_tables.h"
#include "module/mod_types.h"
#include "pressel/run.h"
#include "pressel/tag.h"

namespace mod_test {
namespace {
// The attributes of a module code of the model and information code.
std::string sCodeAttributes(const std::string& model, const std::string& info) {
  return "modelIdentCode=\"" + model +
         "\" systemDiffCode=\"AAA\" systemCode=\"D00\" subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"00\" "
         "disassyCode=\"00\" disassyCodeVariant=\"AA\" infoCode=\"" + info +
         "\" infoCodeVariant=\"A\" itemLocationCode=\"D\"";
}

// A reference element to the module of the model and information code.
std::string sRef(const std::string& element, const std::string& model, const std::string& info) {
  return "<" + element + "><dmRef><dmRefIdent><dmCode " + sCodeAttributes(model, info) +
         "/></dmRefIdent></dmRef></" + element + ">";
}

// An issue 4.1 module of the schema with the code of the model and information code.
std::string sModuleOf(const std::string& schema, const std::string& model, const std::string& info,
                      const std::string& content) {
  std::string text = sModule41({schema, content, ""});
  const std::string code = sCodeAttributes("S1000DBIKE", "041");
  text.replace(text.find(code), code.size(), sCodeAttributes(model, info));
  return text;
}

std::string sAttributes(const std::string& refs, const std::string& name) {
  return "<applicCrossRefTable>" + refs +
         "<productAttributeList><productAttribute id=\"serialno\"><name> " + name +
         " </name></productAttribute><productAttribute id=\"nameless\"/></productAttributeList></applicCrossRefTable>";
}

std::string sConditions(const std::string& name) {
  return "<condCrossRefTable><condList><cond id=\"mod\"><name>" + name + "</name></cond></condList></condCrossRefTable>";
}

const char kProducts[] =
    "<productCrossRefTable><product id=\"p1\"><assign applicPropertyIdent=\"serialno\"/>"
    "<assign applicPropertyIdent=\"mod\"/><assign applicPropertyIdent=\"nameless\"/></product></productCrossRefTable>";
}  // namespace

class CrossRefTablesTest : public ModTest {
 protected:
  CrossRefTablesTest() {
    for (const char* name : {"appliccrossreftable", "condcrossreftable"})
      mDir.sWrite(std::string("dtd/S1000D-Schema/S1000D_4-1/") + name + ".xsd", kLaxSchema);
    // Two applicability tables: one of the model BIKE naming its conditions,
    // one of another model naming the products table P02 and its conditions.
    AddInput("act_bike.xml", sModuleOf("appliccrossreftable", "BIKE", "00W",
                                       sAttributes(sRef("condCrossRefTableRef", "BIKE", "00Y"), "Serial bike")));
    AddInput("act_other.xml", sModuleOf("appliccrossreftable", "OTHER", "00W",
                                        sAttributes(sRef("productCrossRefTableRef", "BIKE", "P02") +
                                                        sRef("condCrossRefTableRef", "OTHER", "00Y"),
                                                    "Serial other")));
    AddInput("cct_bike.xml", sModuleOf("condcrossreftable", "BIKE", "00Y", sConditions("Mod bike")));
    AddInput("cct_other.xml", sModuleOf("condcrossreftable", "OTHER", "00Y", sConditions("Mod other")));
    AddInput("pct_p01.xml", sModuleOf("prdcrossreftable", "BIKE", "P01", kProducts));
    AddInput("pct_p02.xml", sModuleOf("prdcrossreftable", "BIKE", "P02", kProducts));
    AddInput("pct_third.xml", sModuleOf("prdcrossreftable", "THIRD", "P03", kProducts));
    mRun.pCGetFileList()->Analyse(nullptr, false);
  }

  void AddInput(const std::string& file, const std::string& text) {
    mRun.pCGetFileList()->AddFileHead(sToWString(mDir.sWrite("in/" + file, text)));
  }

  // The names the parsed products table writes to its assignments, in order
  // (empty for one without).
  std::vector<std::wstring> vNamesWritten(const std::string& file) {
    std::unique_ptr<CMod> module(CMod::pCCreate(mRun.pCGetFileList()->pCFindFileNotConst(sToWString(file)), nullptr, &mRun));
    EXPECT_TRUE(module && CMod::oParse(module.get())) << file;
    if (!module) return {};
    CXmlDocument doc = CXmlDocument::create();
    EXPECT_TRUE(doc.loadXMLUtf8(sWorkCopy(file))) << file;
    const CXmlNode content = doc.documentElement().selectSingleNode(L"content/productCrossRefTable");
    if (!content) return {};
    module->WriteExtended(doc, content);
    std::vector<std::wstring> names;
    for (const CXmlNode& assign : content.selectNodes(L"product/assign")) {
      const CXmlNode link = assign.firstChild();
      names.push_back(link ? link.sGetAttribute(CTag::rsGet(CTag::eVXName(13))) : std::wstring());
    }
    return names;
  }
};

TEST_F(CrossRefTablesTest, ProductsTablesTakeTheNamesOfTheTablesTheyChoose) {
  const struct {
    const char* file;
    std::vector<std::wstring> names;  // serialno, mod, nameless
    const char* why;
  } cases[] = {
      {"pct_p01.xml", {L"Serial bike", L"Mod bike", L""}, "the table of its model and the conditions it names"},
      {"pct_p02.xml", {L"Serial other", L"Mod other", L""}, "the table naming it, before that of its model"},
      {"pct_third.xml", {L"Serial bike", L"Mod bike", L""}, "no table of its model: all, the first name kept"},
  };
  for (const bool shared : {false, true}) {
    pressel_mod_products::CCrossRefTablesOnce tables(&mRun);
    const pressel_mod_products::CPublishedCrossRefTables::CGuard published(shared ? &tables : nullptr);
    for (const auto& c : cases) EXPECT_EQ(vNamesWritten(c.file), c.names) << c.file << ": " << c.why << (shared ? ", shared" : "");
  }
}

TEST_F(CrossRefTablesTest, ThePhaseReadsTheTablesOnce) {
  pressel_mod_products::CCrossRefTablesOnce tables(&mRun);
  const pressel_mod_products::CPublishedCrossRefTables::CGuard published(&tables);
  EXPECT_EQ(vNamesWritten("pct_p01.xml"), (std::vector<std::wstring>{L"Serial bike", L"Mod bike", L""}));
  // Gone from the input and the work folder: the later tables still have their names.
  for (const char* file : {"act_bike.xml", "act_other.xml", "cct_bike.xml", "cct_other.xml"}) {
    std::filesystem::remove(mDir.sPath(std::string("in/") + file));
    std::filesystem::remove(msWorkXml + "/" + file);
  }
  EXPECT_EQ(vNamesWritten("pct_p02.xml"), (std::vector<std::wstring>{L"Serial other", L"Mod other", L""}));
  ASSERT_EQ(tables.rGet().vAttributes.size(), 2u);
  EXPECT_EQ(tables.rGet().vConditions.size(), 2u);
  // A table published for another run is not this run's.
  CPubMain other(mJob, eLangEnglish, nullptr, nullptr);
  pressel_mod_products::CCrossRefTablesOnce otherTables(&other);
  const pressel_mod_products::CPublishedCrossRefTables::CGuard otherPublished(&otherTables);
  EXPECT_EQ(vNamesWritten("pct_third.xml"), (std::vector<std::wstring>{L"", L"", L""})) << "read again: none left";
  EXPECT_TRUE(otherTables.rGet().vAttributes.empty());
}

}  // namespace mod_test
