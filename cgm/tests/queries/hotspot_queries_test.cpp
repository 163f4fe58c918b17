// The queries of a parsed file: hotspot names and identifiers, information
// record, layers, regions, listings, statistics and illustration codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../cgm_test_support.h"
#include "../file/cgm_writer.h"
#include "elements/structures.h"
#include "metafold/cgm_info.h"
#include "metafold/file.h"
#include "metafold/message_ids.h"
#include "temp_folder.h"

namespace metafold_query_tests {

// Writes the bytes to a temporary folder and parses them from disk. Members are destroyed in
// reverse order, so the parsed file goes before the folder it was read from.
struct CQueryFile {
  CTempFolder Folder;
  std::string Path;
  std::set<std::string> Messages;
  std::unique_ptr<CFileCGM> File;
  // Reads for hotspots unless told otherwise; tests that need drawn content ask for eOutSaveSvg.
  explicit CQueryFile(const std::string& bytes, CStructCGM::eOutput output = CStructCGM::eOutParseHotspots) {
    Path = Folder / "q.cgm";
    PutFile(Path, bytes);
    File = std::make_unique<CFileCGM>(Path);
    File->Parse(output, &Messages);
  }
};

// The extent of 100 by 50 is the visible area the canvas test further down measures against.
std::string sPicture(const std::string& body) {
  using namespace cgmw;
  return BegPic("p") + VdcExt(0, 0, 100, 50) + BegPicBody() + body + EndPic();
}

std::string sMetafile(const std::string& pictures) {
  using namespace cgmw;
  return BegMf("m") + MfVersion(4) + pictures + EndMf();
}

// A hotspot with a rectangle region, a name (none when empty) and a text.
std::string sHotspot(const std::string& id, const std::string& name, const std::string& text = {}) {
  using namespace cgmw;
  std::string body = BegAps(id, "grobject");
  // An empty name leaves the attribute out altogether instead of writing an empty string.
  if (!name.empty()) body += ApsAttrStr("name", name);
  body += ApsAttrRegion(1, {1, 2, 30, 40});
  if (!text.empty()) body += Text(5, 5, text);
  return body + EndAps();
}

// With false the names come in the order of the file's hotspots, and repeated names stay.
std::vector<std::string> vsNamesInOrder(const CFileCGM& file) {
  std::vector<std::string> names;
  file.GetHotspotNames(names, false);
  return names;
}

}  // namespace metafold_query_tests

using metafold_query_tests::CQueryFile;
using metafold_query_tests::sHotspot;
using metafold_query_tests::sMetafile;
using metafold_query_tests::sPicture;

TEST(MetafoldQueries, NamesAndIdentifiersAsThePublishingLibraryReadsThem) {
  // Repeated identifier, a Latin-1 name, a hotspot without a name.
  CQueryFile f(sMetafile(sPicture(sHotspot("h1", "First") + sHotspot("h1", "Second") +
                                  sHotspot("h2", "Caf\xe9") + sHotspot("h3", ""))));
  // The identifier is the key, so the second h1 replaces the first and "First" is lost here. A
  // hotspot without a name still gets an entry, with an empty string.
  std::map<std::string, std::string> narrow;
  f.File->GetHotspotIdNames(narrow);
  EXPECT_EQ(narrow, (std::map<std::string, std::string>{{"h1", "Second"}, {"h2", "Caf\xe9"}, {"h3", ""}}));
  // The wide overloads turn each Latin-1 byte into the character of the same number: 0xE9 becomes
  // U+00E9.
  std::map<std::wstring, std::wstring> wide;
  f.File->GetHotspotIdNames(wide);
  EXPECT_EQ(wide, (std::map<std::wstring, std::wstring>{{L"h1", L"Second"}, {L"h2", L"Caf\u00e9"}, {L"h3", L""}}));

  // Names are added to what the caller's set already holds. Here both hotspots named under h1
  // appear, since identifiers play no part.
  std::set<std::string> set = {"kept"};
  f.File->GetHotspotNames(set);
  EXPECT_EQ(set, (std::set<std::string>{"", "Caf\xe9", "First", "Second", "kept"}));
  std::set<std::wstring> wideSet;
  f.File->GetHotspotNames(wideSet);
  EXPECT_EQ(wideSet, (std::set<std::wstring>{L"", L"Caf\u00e9", L"First", L"Second"}));
  EXPECT_EQ(metafold_query_tests::vsNamesInOrder(*f.File),
            (std::vector<std::string>{"First", "Second", "Caf\xe9", ""}));
  // With true the new names are sorted and freed of repeats, but only appended: "x" stays in front
  // although it would sort last.
  std::vector<std::string> unique = {"x"};
  f.File->GetHotspotNames(unique, true);
  EXPECT_EQ(unique, (std::vector<std::string>{"x", "", "Caf\xe9", "First", "Second"}));
}

// The structure with an empty type is no hotspot, so one entry is expected from two structures.
// The second picture is empty and still counts as a layer.
TEST(MetafoldQueries, InfoRecordLayersAndRegions) {
  using namespace cgmw;
  CQueryFile f(sMetafile(BegPic("p") + ScalingMetric(0.5) + VdcExt(0, 0, 100, 50) + BegPicBody() +
                         sHotspot("a", "A1") + BegAps("plain", "") + EndAps() + EndPic() + sPicture("")));
  // Preset to a wrong number, which shows that the call overwrites it and does not add to it.
  DWORD layers = 99;
  f.File->GetLayerCnt(layers);
  EXPECT_EQ(layers, 2u);
  EXPECT_EQ(f.File->uCountPictures(), 2u);

  auto info = std::make_unique<CCgmInfo>();
  f.File->GetCgmInfo(*info);
  // The scale is reported beside the extent and not applied to it: the corners stay 100 and 50
  // instead of 50 and 25.
  EXPECT_DOUBLE_EQ(info->dMetricScale, 0.5);
  EXPECT_EQ(info->dVdcX2, 100.0);  // VDC units, not millimetres
  EXPECT_EQ(info->dVdcY2, 50.0);
  ASSERT_EQ(info->vHSInfo.size(), 1u);
  EXPECT_EQ(info->vHSInfo[0]->sName, "A1");
  EXPECT_EQ(info->vHSInfo[0]->iRegionType, 1);
  EXPECT_EQ(info->vHSInfo[0]->vRegion, (std::vector<SPoint>{{1, 2}, {30, 40}}));

  // The record holds pointers, so a copy has to duplicate the entries; with shared ones, two
  // records would each release them. A move leaves the source's list empty.
  CCgmInfo copy(*info);
  ASSERT_EQ(copy.vHSInfo.size(), 1u);
  EXPECT_NE(copy.vHSInfo[0], info->vHSInfo[0]);
  CCgmInfo moved(std::move(copy));
  EXPECT_TRUE(copy.vHSInfo.empty());
  EXPECT_EQ(moved.vHSInfo.size(), 1u);
  // Assigns to a record that already has an entry: the count stays 1, so the old entry is replaced
  // and not kept beside the new one.
  moved = *info;
  EXPECT_EQ(moved.vHSInfo.size(), 1u);

  std::vector<std::vector<SPoint>> regions;
  std::vector<int> types;
  f.File->GetRegionList(regions);
  f.File->GetRegionTypeList(types);
  EXPECT_EQ(regions, (std::vector<std::vector<SPoint>>{{{1, 2}, {30, 40}}}));
  EXPECT_EQ(types, std::vector<int>{1});
  EXPECT_GT(f.File->uGetFileSize(), 0u);
}

TEST(MetafoldQueries, EmptyResultsWithoutHotspotsAndBeforeParse) {
  CQueryFile f(sMetafile(cgmw::BegPic("p") + cgmw::BegPicBody() + cgmw::EndPic()));
  CTempFolder folder;
  const std::string path = folder / "never.cgm";
  // The path names a file that was not written. Constructing the object is still possible, because
  // reading waits for Parse.
  CFileCGM unparsed(path);
  // The casts bring both pointers to one type, which the braced list needs.
  for (const CFileCGM* file : {static_cast<const CFileCGM*>(f.File.get()), static_cast<const CFileCGM*>(&unparsed)}) {
    std::set<std::string> names;
    std::map<std::string, std::string> ids;
    CCgmInfo info;
    file->GetHotspotNames(names);
    file->GetHotspotIdNames(ids);
    file->GetCgmInfo(info);
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(ids.empty());
    EXPECT_TRUE(info.vHSInfo.empty());
    EXPECT_EQ(info.dVdcX1 + info.dVdcY1 + info.dVdcX2 + info.dVdcY2, 0.0);  // no VDC EXTENT
    EXPECT_TRUE(file->vGetIcnList().empty());
    std::string listing;
    // Without hotspots the heading is still written, with the identifier column the flag asks for.
    file->ListHotspots(CStructCGM::eListHSWithId, CStructCGM::eCompareName, listing);
    EXPECT_EQ(listing, "ApsID\tApsName\tHotspotText\n");
  }
  DWORD layers = 7;
  unparsed.GetLayerCnt(layers);
  EXPECT_EQ(layers, 0u);
  EXPECT_EQ(unparsed.uGetFileSize(), 0u);
  // Asking for the structure before parsing adds no text.
  std::string text;
  unparsed.GetStructure(CStructCGM::eOutListParams, text);
  EXPECT_EQ(text, "");
}

// Hotspots whose name equals their text are left out. Compare types 1 and 2 take the name as it
// stands, so "$_$A" differs from "A"; type 3 treats the two as equal and drops i1 as well. Type 0
// does not compare and lists them all. A hotspot without text shows <empty>.
TEST(MetafoldQueries, ListHotspotsByCompareType) {
  CQueryFile f(sMetafile(sPicture(sHotspot("i1", "$_$A", "A") + sHotspot("i2", "same", "same") +
                                  sHotspot("i3", "n"))));
  struct {
    // Flag 1 also lists the matching hotspots, flag 2 adds the identifier column.
    int Flags, Compare;
    std::string Expected;
  } cases[] = {
      {0, 1, "ApsName\tHotspotText\n$_$A\tA\nn\t<empty>\n"},
      {0, 2, "ApsName\tHotspotText\n$_$A\tA\nn\t<empty>\n"},
      {0, 3, "ApsName\tHotspotText\nn\t<empty>\n"},
      {2, 3, "ApsID\tApsName\tHotspotText\ni3\tn\t<empty>\n"},
      {1, 3, "ApsName\tHotspotText\n$_$A\tA\nsame\tsame\nn\t<empty>\n"},
      {0, 0, "ApsName\tHotspotText\n$_$A\tA\nsame\tsame\nn\t<empty>\n"},
  };
  for (const auto& c : cases) {
    // Text already there has to survive, as the listing is appended.
    std::string text = "head:";
    f.File->ListHotspots(static_cast<CStructCGM::eListHS>(c.Flags), static_cast<CStructCGM::eCompareType>(c.Compare),
                         text);
    EXPECT_EQ(text, "head:" + c.Expected) << c.Flags << " " << c.Compare;
  }
}

TEST(MetafoldQueries, SortHotspotsNumbersFirstThenBytes) {
  // Sorting an empty list has to be harmless.
  CQueryFile empty(sMetafile(sPicture("")));
  empty.File->SortHotspots();
  EXPECT_TRUE(empty.File->rvGetHotspots().empty());
  CQueryFile f(sMetafile(sPicture(sHotspot("a", "10") + sHotspot("b", "9") + sHotspot("c", "B") +
                                  sHotspot("d", "A2") + sHotspot("e", "") + sHotspot("f", "10a"))));
  // Reorders the file's own list, so later queries see the new order. Numbers compare by value,
  // which puts 9 before 10, where a comparison by bytes would put "10" first. The empty name
  // leads, and "10a" follows 10 because it is no plain number.
  f.File->SortHotspots();
  EXPECT_EQ(metafold_query_tests::vsNamesInOrder(*f.File),
            (std::vector<std::string>{"", "9", "10", "10a", "A2", "B"}));
  std::vector<int> types;
  f.File->GetRegionTypeList(types);
  EXPECT_EQ(types.size(), 6u);
}

// Codes are trimmed, put in capitals and stripped of a leading "ICN-" before they are compared, so
// " icn-ab-c " and "ICN-AB-C" both become the single entry "AB-C". The long code has no such
// prefix and is kept whole, while "x-y" does not count as a code.
TEST(MetafoldQueries, IllustrationCodesSortedAndUnique) {
  using namespace cgmw;
  CQueryFile f(sMetafile(sPicture(Text(1, 1, " icn-ab-c ") + Text(1, 1, "AE-A-291000-0-C0419-00001-A-01-1") +
                                  Text(1, 1, "x-y") + Text(1, 1, "ICN-AB-C"))),
               CStructCGM::eOutSaveSvg);
  EXPECT_EQ(f.File->vGetIcnList(), (std::vector<std::string>{"AB-C", "AE-A-291000-0-C0419-00001-A-01-1"}));
  // The question is normalised like the list, including the tab at its end.
  EXPECT_TRUE(f.File->oHasEmbeddedICN("  icn-ab-c\t"));
  EXPECT_TRUE(f.File->oHasEmbeddedICN("ae-a-291000-0-c0419-00001-a-01-1"));
  EXPECT_FALSE(f.File->oHasEmbeddedICN("x-y"));
  EXPECT_FALSE(f.File->oHasEmbeddedICN(""));
}

TEST(MetafoldQueries, CountStructuresAddsAndNamesFilesWithUnknownElements) {
  using namespace cgmw;
  CQueryFile known(sMetafile(sPicture(Polyline({0, 0, 1, 1}) + Polyline({0, 0, 2, 2}))));
  CQueryFile unknown(sMetafile(sPicture(Elem(7, 9, "") + Elem(7, 9, "") + Polyline({0, 0, 1, 1}))));
  // One counter for each element type, indexed by the type's number. They must start at zero,
  // since CountStructures adds to what it finds.
  DWORD counters[guCGMElemCount] = {};
  std::vector<std::string> files;
  known.File->CountStructures(counters, files);
  unknown.File->CountStructures(counters, files);
  // Two polylines from the first file and one from the second.
  EXPECT_EQ(counters[eCGMPolyline], 3u);
  EXPECT_EQ(counters[eCGMBeginPicture], 2u);
  // The file is named once although it has two unknown elements.
  EXPECT_EQ(files, std::vector<std::string>{unknown.Path});
}

TEST(MetafoldQueries, StructureListingHasALinePerElement) {
  CQueryFile f(sMetafile(sPicture(cgmw::Polyline({0, 0, 1, 1}))), CStructCGM::eOutSaveSvg);
  std::string text = "before\n";
  f.File->GetStructure(CStructCGM::eOutListParams, text);
  // One line end for each element, and one more from the text that was there before.
  EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), f.File->rGetElements().size() + 1);
  EXPECT_EQ(text.rfind("before\n", 0), 0u);
}

TEST(MetafoldQueries, BegApsIdOfStructuresOnly) {
  CQueryFile f(sMetafile(sPicture(sHotspot("MixedCase", "n"))));
  // Points into the parsed file, which has to stay alive while it is used. at() throws when no
  // hotspot was found.
  const CStrctBegAppStr* hotspot = f.File->rvGetHotspots().at(0);
  EXPECT_EQ(CStructCGM::sGetBegApsID(hotspot, false), "MixedCase");
  // The second argument asks for lower case.
  EXPECT_EQ(CStructCGM::sGetBegApsID(hotspot, true), "mixedcase");
  EXPECT_EQ(CStructCGM::sGetBegApsID(nullptr, true), "");
  // The first element opens the metafile and is no application structure, so there is no
  // identifier to give.
  EXPECT_EQ(CStructCGM::sGetBegApsID(f.File->rGetElements().front(), false), "");
}

TEST(MetafoldQueries, PlotutilsDrawingsHaveOnePictureAndNoHotspots) {
  for (const char* name : {"plot_v1.cgm", "plot_v4.cgm", "markers_v4.cgm"}) {
    CFileCGM file(std::string(ZERAN_METAFOLD_DATA) + "/" + name);
    // Null is allowed in place of the message set.
    file.Parse(CStructCGM::eOutParseHotspots, nullptr);
    DWORD layers = 0;
    file.GetLayerCnt(layers);
    EXPECT_EQ(layers, 1u) << name;
    CCgmInfo info;
    file.GetCgmInfo(info);
    EXPECT_TRUE(info.vHSInfo.empty());
    EXPECT_LT(info.dVdcX1, info.dVdcX2) << name;
  }
}

TEST(MetafoldQueries, ParseReportsElementsOutsideTheCanvas) {
  using namespace cgmw;
  // The message names the element by its type number, so the expected text is built from that
  // number as a string.
  const std::string outside = std::to_string(eCGMCircle);
  // The first circle covers 490 to 510 in both directions, far beyond 100 by 50; the second lies
  // inside.
  CQueryFile drawn(sMetafile(sPicture(Circle(500, 500, 10) + Circle(50, 25, 10))), CStructCGM::eOutSaveSvg);
  EXPECT_EQ(drawn.Messages.count(sCgmMsg(metafold_msg::kStructureOutsideVisibleArea, outside.c_str())), 1u);
  // The circle at 105 with radius 10 begins at 95 and crosses the edge at 100. Being partly
  // visible is enough to avoid the message.
  CQueryFile inside(sMetafile(sPicture(Circle(50, 25, 10) + Circle(105, 25, 10))), CStructCGM::eOutSaveSvg);
  EXPECT_EQ(inside.Messages.count(sCgmMsg(metafold_msg::kStructureOutsideVisibleArea, outside.c_str())), 0u);
  // The same outlying circle brings no message when only hotspots are read.
  CQueryFile hotspotsOnly(sMetafile(sPicture(Circle(500, 500, 10))));
  EXPECT_EQ(hotspotsOnly.Messages.count(sCgmMsg(metafold_msg::kStructureOutsideVisibleArea, outside.c_str())), 0u);
}

TEST(MetafoldQueries, HotspotReadAnswersAsTheFullRead) {
  // The reading of hotspots leaves the polylines as bare records: what the
  // publisher and the print edition ask of it stays the full read's answer,
  // whatever lines are drawn around, inside and between the hotspots.
  using namespace cgmw;
  // Covers lines before, inside and after hotspots, a polyline with a single point and one with
  // none, a second picture, and a figure in a picture with metric scaling.
  const std::string drawings[] = {
      sMetafile(sPicture(Polyline({0, 0, 10, 10, 20, 0}) + sHotspot("h1", "One", "T") +
                         LineWidth(2) + Polyline({5, 5, 50, 40}))),
      sMetafile(sPicture(BegAps("h2", "grobject") + ApsAttrStr("name", "Two") + ApsAttrRegion(3, {1, 1, 9, 1, 9, 9}) +
                         Polyline({1, 1, 9, 1, 9, 9, 1, 1}) + Text(2, 2, "inside") + EndAps()) +
                sPicture(Polyline({3, 3}) + Polyline({}) + sHotspot("h3", "Three"))),
      sMetafile(BegPic("p") + ScalingMetric(0.25) + VdcExt(0, 0, 400, 200) + BegPicBody() + BegFig() +
                Polyline({0, 0, 400, 200}) + EndFig() + sHotspot("h4", "") + EndPic()),
  };
  std::vector<std::string> files(std::begin(drawings), std::end(drawings));
  for (const char* name : {"plot_v1.cgm", "plot_v4.cgm", "markers_v4.cgm"})
    files.push_back(GetFile(std::string(ZERAN_METAFOLD_DATA) + "/" + name));
  for (std::size_t i = 0; i < files.size(); ++i) {
    // The same bytes go through both readings, each in a folder of its own. In a failure, numbers
    // 0 to 2 stand for the drawings above and 3 to 5 for the data files.
    CQueryFile hotspots(files[i]);
    CQueryFile full(files[i], CStructCGM::eOutSaveSvg);
    const CFileCGM& a = *hotspots.File;
    const CFileCGM& b = *full.File;
    EXPECT_EQ(metafold_query_tests::vsNamesInOrder(a), metafold_query_tests::vsNamesInOrder(b)) << i;
    std::map<std::string, std::string> idsA, idsB;
    a.GetHotspotIdNames(idsA);
    b.GetHotspotIdNames(idsB);
    EXPECT_EQ(idsA, idsB) << i;
    std::vector<std::vector<SPoint>> regionsA, regionsB;
    a.GetRegionList(regionsA);
    b.GetRegionList(regionsB);
    EXPECT_EQ(regionsA, regionsB) << i;
    std::vector<int> typesA, typesB;
    a.GetRegionTypeList(typesA);
    b.GetRegionTypeList(typesB);
    EXPECT_EQ(typesA, typesB) << i;
    double widthA = 0, heightA = 0, widthB = 0, heightB = 0;
    a.GetSize(widthA, heightA);
    b.GetSize(widthB, heightB);
    EXPECT_EQ(widthA, widthB) << i;
    EXPECT_EQ(heightA, heightB) << i;
    DWORD layersA = 0, layersB = 0;
    a.GetLayerCnt(layersA);
    b.GetLayerCnt(layersB);
    EXPECT_EQ(layersA, layersB) << i;
    // Compares the types in sequence: a polyline kept as a bare record must still stand in its
    // place and report its own type.
    std::vector<eCGMElem> kindsA, kindsB;
    for (const CStructCGM* e : a.rGetElements()) kindsA.push_back(e->eGetType());
    for (const CStructCGM* e : b.rGetElements()) kindsB.push_back(e->eGetType());
    EXPECT_EQ(kindsA, kindsB) << i;
    // Makes sure each drawing has a polyline, without which the two readings would have no reason
    // to differ.
    EXPECT_GT(std::count(kindsA.begin(), kindsA.end(), eCGMPolyline), 0) << i;
  }
}
