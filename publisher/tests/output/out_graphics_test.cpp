// State, size, scale and output file of graphics, symbols and multimedia
// objects (Write_attimg, Write_attmedia).
#include <gtest/gtest.h>

#include <map>

#include "fundel/strings.h"
#include "output/out_fixture.h"
#include "output/annot_graphics.h"
#include "input/graph.h"
#include "xml/error.h"

namespace out_graphics_test {

using out_test::OutTest;

// Checks the attributes that describe pictures and multimedia objects: state, size, scale and
// output file. COutGraph and COutMedia stand in for analysed files, with their members set
// directly, so no real file is read. The first two tests hand them to the free writers through an
// SFileLookup: the markup names an entity, the module maps it to a file, and the lookup returns
// the object or null. The last test calls the module's own writers, which use the run's data set
// instead.
class OutGraphicsTest : public OutTest {};

// A graphic as the analysis and conversion left it.
class COutGraph : public CGraph {
 public:
  // The defaults describe an existing, sound CGM without size or converted files, so a case states
  // only what differs.
  struct SValues {
    const wchar_t* file = L"g.cgm";
    const wchar_t* ext = L"cgm";
    bool exists = true;
    bool defect = false;
    double x = 0, y = 0;
    bool parsable = false;
    const wchar_t* svg = L"";
    const wchar_t* png = L"";
    const wchar_t* dst = L"";
    const wchar_t* icnInside = L"";
  };
  // Fills the inherited members as if analysis had run; the two values without such a member are
  // kept here and answered by the overrides.
  explicit COutGraph(const SValues& v) : moParsable(v.parsable), msIcnInside(v.icnInside) {
    msFile = v.file;
    msFileExt = v.ext;
    moExists = v.exists;
    moDefect = v.defect;
    mdSizeX = v.x;
    mdSizeY = v.y;
    msSVGFile = v.svg;
    msPNGFile = v.png;
    msDstFile = v.dst;
  }
  bool oIsParsable() const override { return moParsable; }
  // An empty msIcnInside means that no ICN is contained, so even a question for an empty name is
  // answered with false.
  bool oContainsICN(const std::wstring& name) const override { return !msIcnInside.empty() && name == msIcnInside; }

 private:
  bool moParsable;
  std::wstring msIcnInside;
};

class COutMedia : public CMedia {
 public:
  COutMedia(const wchar_t* file, const wchar_t* mp4, bool exists, bool defect) {
    msFile = file;
    msMP4File = mp4;
    moExists = exists;
    moDefect = defect;
  }
};

using SValues = COutGraph::SValues;

// The SVG path is stored with backslashes on purpose: the expected texts show that a graphic gets
// it with forward slashes, while a parsable symbol gets it as stored.
SValues Parsable(double x, double y) {
  SValues v;
  v.x = x;
  v.y = y;
  v.parsable = true;
  v.svg = L"out\\svg\\g.svg";
  return v;
}
// The extension is given apart from the file name, which stays r.png. The TIF and jp2 cases thus
// differ from the others by msFileExt, not by the name.
SValues Raster(double x, double y, const wchar_t* ext = L"png") {
  SValues v;
  v.file = L"sub\\r.png";
  v.ext = ext;
  v.x = x;
  v.y = y;
  return v;
}
// Takes the values by copy and returns the changed copy, so a table row can alter one field
// inline.
template <class F>
SValues With(SValues v, F change) {
  change(v);
  return v;
}

// The sizes show the symbol upscaling: both sides grow by one factor until the smaller reaches a
// minimum, 64 when the symbol is alone in a table entry and 16 elsewhere. 10x5 alone gives 64 / 5
// = 12.8 and so 128x64; with text beside it, 16 / 5 = 3.2 and 32x16; 0.5x20 in a paragraph gives
// 32 and 16x640. 20x30 is large enough and stays, and the 8x4 raster symbols are not enlarged.
TEST_F(OutGraphicsTest, GraphicAndSymbolAttributes) {
  const struct {
    double issue;
    const wchar_t* markup;  // below the body; the picture names the entity "ICN-1"
    SValues graphic;
    // A percentage: 150 becomes vxscale 1.50 on a raster symbol. At 100 that attribute is left out
    // there, and a raster graphic in a figure ignores the value altogether.
    DWORD symScale;
    // In the HTML preview a raster graphic gets vxscale 1.00, and raster pictures with a preview
    // file also get vxinlinefile. The parsable symbol gets no vxinlinefile even though one is set.
    bool previewHtml;
    const wchar_t* expected;  // the picture's attributes after its own
    const wchar_t* upscaled;  // the sizes of message 36849, empty for none
  } cases[] = {
      {2.3, L"<table><entry><symbol boardno='ICN-1'/></entry></table>", Parsable(10, 5), 100, false,
       L"vxsizex=\"128.00\" vxsizey=\"64.00\" vxscale=\"1.00\" vxfile=\"out\\svg\\g.svg\"", L"(10x5) (128x64)"},
      {2.3, L"<table><entry>Sign <symbol boardno='ICN-1'/></entry></table>", Parsable(10, 5), 100, false,
       L"vxsizex=\"32.00\" vxsizey=\"16.00\" vxscale=\"1.00\" vxfile=\"out\\svg\\g.svg\"", L"(10x5) (32x16)"},
      {2.3, L"<para><symbol boardno='ICN-1'/></para>", Parsable(20, 30), 100, false,
       L"vxsizex=\"20.00\" vxsizey=\"30.00\" vxscale=\"1.00\" vxfile=\"out\\svg\\g.svg\"", L""},
      {2.3, L"<para><symbol boardno='ICN-1'/></para>", Parsable(0.5, 20), 100, false,
       L"vxsizex=\"16.00\" vxsizey=\"640.00\" vxscale=\"1.00\" vxfile=\"out\\svg\\g.svg\"", L"(.5x20) (16x640)"},
      {2.3, L"<figure><graphic boardno='ICN-1'/></figure>", Parsable(10, 5), 100, false,
       L"vxsizex=\"10.00\" vxsizey=\"5.00\" vxscale=\"1.00\" vxfile=\"out/svg/g.svg\"", L""},
      {2.3, L"<figure><graphic boardno='ICN-1'/></figure>", With(Parsable(10, 5), [](SValues& v) { v.icnInside = L"ICN-1"; }),
       100, false, L"vxsizex=\"10.00\" vxsizey=\"5.00\" qzj-contains-icn=\"true\" vxscale=\"1.00\" vxfile=\"out/svg/g.svg\"",
       L""},
      {2.3, L"<para><symbol boardno='ICN-1'/></para>", Raster(8, 4), 100, false,
       L"vxsizex=\"8.00\" vxsizey=\"4.00\" vxfile=\"sub/r.png\"", L""},
      {2.3, L"<para><symbol boardno='ICN-1'/></para>", Raster(8, 4), 150, false,
       L"vxsizex=\"8.00\" vxsizey=\"4.00\" vxscale=\"1.50\" vxfile=\"sub/r.png\"", L""},
      {2.3, L"<figure><graphic boardno='ICN-1'/></figure>", Raster(8, 4), 150, false,
       L"vxsizex=\"8.00\" vxsizey=\"4.00\" vxfile=\"sub/r.png\"", L""},
      {2.3, L"<figure><graphic boardno='ICN-1'/></figure>", Raster(8, 4), 100, true,
       L"vxsizex=\"8.00\" vxsizey=\"4.00\" vxscale=\"1.00\" vxfile=\"sub/r.png\"", L""},
      {2.3, L"<figure><graphic boardno='ICN-1'/></figure>",
       With(Raster(8, 4), [](SValues& v) { v.dst = L"prev\\r.gif"; }), 100, true,
       L"vxsizex=\"8.00\" vxsizey=\"4.00\" vxscale=\"1.00\" vxfile=\"sub/r.png\" vxinlinefile=\"prev/r.gif\"", L""},
      {2.3, L"<para><symbol boardno='ICN-1'/></para>", With(Raster(8, 4), [](SValues& v) { v.dst = L"prev\\r.gif"; }),
       100, true, L"vxsizex=\"8.00\" vxsizey=\"4.00\" vxfile=\"sub/r.png\" vxinlinefile=\"prev/r.gif\"", L""},
      {2.3, L"<figure><graphic boardno='ICN-1'/></figure>",
       With(Raster(8, 4), [](SValues& v) { v.png = L"conv\\r.png"; }), 100, false,
       L"vxsizex=\"8.00\" vxsizey=\"4.00\" vxfile=\"conv/r.png\"", L""},
      // Symbols of CGM (as the parsable ones above) and TIFF/JPEG 2000: only
      // the converted file, as stored.
      {2.3, L"<para><symbol boardno='ICN-1'/></para>", With(Parsable(20, 20), [](SValues& v) { v.svg = L""; }), 100,
       false, L"vxsizex=\"20.00\" vxsizey=\"20.00\" vxscale=\"1.00\"", L""},
      {2.3, L"<para><symbol boardno='ICN-1'/></para>", With(Parsable(20, 20), [](SValues& v) { v.dst = L"p.gif"; }), 100,
       true, L"vxsizex=\"20.00\" vxsizey=\"20.00\" vxscale=\"1.00\" vxfile=\"out\\svg\\g.svg\"", L""},
      {2.3, L"<para><symbol boardno='ICN-1'/></para>", Raster(20, 20, L"TIF"), 100, false,
       L"vxsizex=\"20.00\" vxsizey=\"20.00\"", L""},
      {2.3, L"<para><symbol boardno='ICN-1'/></para>",
       With(Raster(20, 20, L"jp2"), [](SValues& v) { v.png = L"conv\\r.png"; }), 100, false,
       L"vxsizex=\"20.00\" vxsizey=\"20.00\" vxfile=\"conv\\r.png\"", L""},
      // Missing, defect, no size.
      {2.3, L"<figure><graphic boardno='ICN-1'/></figure>", With(Raster(8, 4), [](SValues& v) { v.exists = false; }),
       100, false, L"vxstate=\"unavail\" vxfile=\"sub/r.png\"", L""},
      {2.3, L"<figure><graphic boardno='ICN-1'/></figure>", With(Parsable(8, 4), [](SValues& v) { v.defect = true; }),
       100, false, L"vxstate=\"defect\" vxfile=\"out/svg/g.svg\"", L""},
      {2.3, L"<para><symbol boardno='ICN-1'/></para>", Parsable(8, 0), 100, false, L"vxfile=\"out\\svg\\g.svg\"", L""},
      {2.3, L"<figure><graphic boardno='ICN-2'/></figure>", Raster(8, 4), 100, false, L"vxstate=\"unavail\"", L""},
      {2.3, L"<figure><graphic boardno='ICN-3'/></figure>", Raster(8, 4), 100, false, L"vxstate=\"unavail\"", L""},
      // Issue 4: bar code symbols are symbols.
      {4.1, L"<table><entry><barCodeSymbol infoEntityIdent='ICN-1'/></entry></table>", Parsable(32, 32), 100, false,
       L"vxsizex=\"64.00\" vxsizey=\"64.00\" vxscale=\"1.00\" vxfile=\"out\\svg\\g.svg\"", L"(32x32) (64x64)"},
      {4.1, L"<para><barCodeSymbol infoEntityIdent='ICN-1'/></para>", Raster(8, 4), 200, false,
       L"vxsizex=\"8.00\" vxsizey=\"4.00\" vxscale=\"2.00\" vxfile=\"sub/r.png\"", L""},
  };
  for (const auto& c : cases) {
    out_test::COutMod& module = rModule(c.issue);
    // Three ways to look up: ICN-1 leads to the graphic, ICN-2 to a file the lookup does not know,
    // and ICN-3 is never declared. The last two must end alike, as unavailable with no file name.
    module.AddEntity(L"ICN-1", L"file-1", L"cgm");
    module.AddEntity(L"ICN-2", L"unknown-file", L"cgm");
    const COutGraph graphic(c.graphic);
    pressel_annot::SFileLookup files;
    // Captures the graphic by reference, which holds because both live for the same pass of the
    // loop.
    files.mFindGraphic = [&graphic](const std::wstring& file) { return file == L"file-1" ? &graphic : nullptr; };
    CXmlDocument doc = Load(std::wstring(L"<body>") + c.markup + L"</body>");
    CRecordingListener listener;
    pressel_annot::WriteAttImg(module, doc.documentElement(), files, c.symScale, c.previewHtml);
    CXmlNode picture = Find(doc, L".//*[@boardno or @infoEntityIdent]");
    // Rebuilds the element name and its original attribute as they are serialised, with double
    // quotes. item(0) must be the attribute from the markup, so this counts on written attributes
    // being added behind it.
    const std::wstring own = picture.sBaseName() + L" " + picture.attributes().item(0).sNodeName() + L"=\"" +
                             picture.attributes().item(0).sNodeValue() + L"\"";
    EXPECT_EQ(picture.sXml(), L"<" + own + L" " + c.expected + L"/>") << c.markup;
    std::wstring upscaled;
    // Stays empty unless a correction with this number was reported, so unwanted upscaling
    // messages are caught as well.
    for (const SMsgEvent& e : listener.mvEvents)
      if (e.uId == 36849 && e.eType == MSG_CORRECTION) upscaled = e.sText;
    // The table keeps the two sizes with one space between them; replacing that space turns
    // "(10x5) (128x64)" into "(10x5) to (128x64)", the wording of the message.
    if (*c.upscaled == 0)
      EXPECT_EQ(upscaled, L"") << c.markup;
    else
      EXPECT_EQ(upscaled, L"Symbol upscaling: '" + graphic.rsGetFile() + L"' from " +
                              std::wstring(c.upscaled).replace(std::wstring(c.upscaled).find(L' '), 1, L" to "))
          << c.markup;
  }
}

TEST_F(OutGraphicsTest, MultimediaObjectAttributes) {
  // Has both an original and a converted file; the converted one is expected in vxfile. The object
  // after it has none and falls back to its own file, with the separator turned.
  const COutMedia converted(L"clip.avi", L"conv\\clip.mp4", true, false);
  const COutMedia plain(L"sub\\clip.avi", L"", true, false);
  const COutMedia missing(L"gone.avi", L"", false, false);
  const COutMedia defect(L"bad.avi", L"", true, true);
  const std::map<std::wstring, const CMedia*> media = {
      {L"f-conv", &converted}, {L"f-plain", &plain}, {L"f-missing", &missing}, {L"f-defect", &defect}};
  const struct {
    double issue;
    const wchar_t* entity;
    const wchar_t* expected;
  } cases[] = {
      {2.3, L"E-CONV", L"vxfile=\"conv/clip.mp4\""},
      {2.3, L"E-PLAIN", L"vxfile=\"sub/clip.avi\""},
      {2.3, L"E-MISSING", L"vxfile=\"gone.avi\" vxstate=\"unavail\""},
      {2.3, L"E-DEFECT", L"vxfile=\"bad.avi\" vxstate=\"defect\""},
      {2.3, L"E-NONE", L"vxstate=\"unavail\""},
      {2.3, L"e-conv", L"vxstate=\"unavail\""},
      {2.3, L"E-UNKNOWN", L"vxstate=\"unavail\""},
      {4.1, L"E-CONV", L"vxfile=\"conv/clip.mp4\""},
  };
  for (const auto& c : cases) {
    out_test::COutMod& module = rModule(c.issue);
    // Declares the entities in upper case, E-CONV for f-conv and so on. The case asking for e-conv
    // must therefore find nothing, which shows that names are matched with their case.
    for (const wchar_t* name : {L"conv", L"plain", L"missing", L"defect"})
      module.AddEntity(L"E-" + sToUpper(std::wstring(name)), std::wstring(L"f-") + name, L"avi");
    // The entity exists but its file is not in the map, unlike E-NONE, which has no entity at all;
    // both give the same state.
    module.AddEntity(L"E-UNKNOWN", L"f-unknown", L"avi");
    pressel_annot::SFileLookup files;
    files.mFindMedia = [&media](const std::wstring& file) {
      auto it = media.find(file);
      return it == media.end() ? nullptr : it->second;
    };
    // The two schema generations name the element and its attribute differently, so the markup and
    // the expected text are both built from these.
    const bool issue4 = c.issue > 4;
    const std::wstring object = issue4 ? L"multimediaObject" : L"multimediaobject";
    const std::wstring attribute = issue4 ? L"infoEntityIdent" : L"boardno";
    // The same object stands once inside multimedia and once in a paragraph; only the first may be
    // annotated.
    CXmlDocument doc = Load(L"<body><multimedia><" + object + L" " + attribute + L"='" + c.entity + L"'/></multimedia>"
                            L"<para><" + object + L" " + attribute + L"='" + c.entity + L"'/></para></body>");
    pressel_annot::WriteAttMedia(module, doc.documentElement(), files);
    // The file comes before the state here, the reverse of graphics, where vxstate is written
    // first; the comparison is exact, so the order counts.
    EXPECT_EQ(Find(doc, L"multimedia/*").sXml(),
              L"<" + object + L" " + attribute + L"=\"" + c.entity + L"\" " + c.expected + L"/>")
        << c.entity;
    EXPECT_EQ(Find(doc, L"para/*").sXml(), L"<" + object + L" " + attribute + L"=\"" + c.entity + L"\"/>")
        << "outside a multimedia element";
  }
}

TEST_F(OutGraphicsTest, MembersLookUpTheRunsDataSet) {
  // The run's data set knows no file of the entities: both are unavailable.
  out_test::COutMod& module = rModule(2.3);
  module.AddEntity(L"ICN-1", L"file-1", L"cgm");
  CXmlDocument doc = Load(L"<body><graphic boardno='ICN-1'/><multimedia><multimediaobject boardno='ICN-1'/>"
                          L"</multimedia></body>");
  // Both writers run on one document, and the single comparison shows that each handles its own
  // kind of element and leaves the other's alone.
  module.Write_attimg(doc.documentElement());
  module.Write_attmedia(doc.documentElement());
  EXPECT_EQ(doc.documentElement().sXml(),
            L"<body><graphic boardno=\"ICN-1\" vxstate=\"unavail\"/><multimedia><multimediaobject boardno=\"ICN-1\""
            L" vxstate=\"unavail\"/></multimedia></body>");
  // An empty node is an error for both members and must raise CXmlError, not pass as a document
  // without pictures.
  EXPECT_THROW(module.Write_attimg(CXmlNode()), CXmlError);
  EXPECT_THROW(module.Write_attmedia(CXmlNode()), CXmlError);
}

}  // namespace out_graphics_test
