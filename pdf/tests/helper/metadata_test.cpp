// The metadata reader on hand-made files.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "folivo/helper.h"
#include "folivo_test_files.h"
#include "fundel/dates.h"
#include "temp_dir.h"

namespace folivo_metadata_test {

// A PDF of the given objects (1, 2, ...), with a cross-reference table and
// the trailer's extra entries.
std::string sMakePdf(const std::vector<std::string>& objects, const std::string& trailer) {
  // The file is built front to back because the table needs the byte position of each object.
  // These ten bytes put object 1 at offset 10.
  std::string pdf = "%PDF-1.4\r\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The position is taken before the object is appended, so it points at the object's number.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\r\n" + objects[i] + "\r\nendobj\r\n";
  }
  const std::size_t xref = pdf.size();
  // One more entry than there are objects: entry 0 is the head of the free list.
  pdf += "xref\r\n0 " + std::to_string(objects.size() + 1) + "\r\n0000000000 65535 f\r\n";
  for (std::size_t offset : offsets) {
    std::string number = std::to_string(offset);
    // A table entry is 20 bytes long, CR LF included, so the offset is padded to ten digits: 10
    // becomes 0000000010.
    pdf += std::string(10 - number.size(), '0') + number + " 00000 n\r\n";
  }
  // The root is fixed as object 1, so the first of the given objects has to be the catalog. The
  // extra entries follow directly and must bring their own leading space.
  pdf += "trailer\r\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R" + trailer +
         " >>\r\nstartxref\r\n" + std::to_string(xref) + "\r\n%%EOF\r\n";
  return pdf;
}

// Six objects, so that an information dictionary appended to them is number 7. The last three hold
// only a producer, which the reader is not asked for; object 6 also serves as the target of
// /Encrypt.
const std::vector<std::string> kBase = {"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
                                        "<< /Producer (x) >>",
                                        "<< /Producer (y) >>",
                                        "<< /Producer (z) >>"};

// The default trailer relies on the dictionary being object 7; a caller with its own trailer has
// to name it again.
std::string sWithInfo(const std::string& info, const std::string& trailer = " /Info 7 0 R") {
  std::vector<std::string> objects = kBase;
  objects.push_back(info);
  return sMakePdf(objects, trailer);
}

// The start values are ones the reader does not give in these cases, so an output left alone (-5,
// "-") differs from one set to 0 or to an empty text.
struct SMeta {
  double dCreated = -5, dModified = -5;
  std::string sAuthor = "-", sTitle = "-", sKeywords = "-";
  bool oResult = false;
};

SMeta SRead(const std::string& path) {
  SMeta meta;
  meta.oResult = CPDFHelper::oGetMetadata(path.c_str(), &meta.dCreated, &meta.dModified, &meta.sAuthor, &meta.sTitle,
                                          &meta.sKeywords);
  return meta;
}

TEST(FolivoMetadata, Cases) {
  CTempDir temp;
  // The expected time uses the digits of the date as they stand, 14:30; the zone +01'00' plays no
  // part in it.
  const double nov5 = dGetDateUTC(2023, 11, 5, 14, 30, 0);
  const std::string report =
      sWithInfo("<< /Title (Report) /Author <FEFF00410042> /CreationDate (D:20231105143000+01'00') >>");
  // An update appended: its trailer names another dictionary.
  const std::string update = report + "8 0 obj\r\n<< /Title (Second) >>\r\nendobj\r\ntrailer\r\n<< /Size 9 /Root 1 0 R "
                                      "/Info 8 0 R >>\r\n%%EOF\r\n";
  // The result only says that the file could be read and was not empty: encrypted files and files
  // without a dictionary give true with untouched outputs. A date without a time gives 0. Escapes
  // are undone before UTF-16 is decoded, and a tab or U+4E2D comes out as "?". The UTF-16 case
  // passes its length, 26, because the text holds zero bytes. In hex, the odd last digit of 41424
  // is dropped, and lower-case 4a stays as written. A key cut off before its value gives an empty
  // text.
  struct SCase {
    const char* pcName;
    std::string sFile;
    SMeta want;
  } cases[] = {
      {"report", report, {nov5, -5, "AB", "Report", "-", true}},
      {"update", update, {-5, -5, "-", "Second", "-", true}},
      {"encrypted", sWithInfo("<< /Title (T) >>", " /Info 7 0 R /Encrypt 6 0 R"), {-5, -5, "-", "-", "-", true}},
      {"no info", sMakePdf(kBase, ""), {-5, -5, "-", "-", "-", true}},
      {"short date", sWithInfo("<< /CreationDate (D:2023) /ModDate (D:20240101) /Keywords (k1, k2) >>"),
       {0, 0, "-", "-", "k1, k2", true}},
      {"escapes", sWithInfo("<< /Title (A\\(B\\)) /Author (\\376\\377\\000A\\000B) /Keywords (a\tb) >>"),
       {-5, -5, "AB", "A(B)", "a?b", true}},
      {"utf-16 bytes", sWithInfo(std::string("<< /Title (\xFE\xFF\x00" "A\x00\\(\x00" "B\x4E\x2D) >>", 26)),
       {-5, -5, "-", "A(B?", "-", true}},
      {"odd hex, lower-case hex", sWithInfo("<< /Title <41424> /Author <4a> >>"), {-5, -5, "<4a>", "AB", "-", true}},
      {"no trailer keyword", "%PDF-1.5\n7 0 obj\n<< /Title (Streamed) >>\nendobj\n<< /Type /XRef /Info 7 0 R >>",
       {-5, -5, "-", "Streamed", "-", true}},
      {"reference without object", "trailer\r\n<< /Info 9 0 R >>", {-5, -5, "-", "-", "-", true}},
      {"open string at the end", "\n7 0 obj<< /Title (abc", {-5, -5, "-", "-", "-", true}},
      {"open dictionary at the end", "trailer\r\n<< /Info 7 0 R >>\n7 0 obj<< /Title (T) /Author", {-5, -5, "", "T", "-", true}},
      {"empty", "", {-5, -5, "-", "-", "-", false}},
  };
  for (const SCase& c : cases) {
    // The name of the case becomes the file name; report.pdf is read once more after the loop.
    const std::string path = temp.sWrite(std::string(c.pcName) + ".pdf", c.sFile);
    const SMeta got = SRead(path);
    EXPECT_EQ(got.oResult, c.want.oResult) << c.pcName;
    EXPECT_DOUBLE_EQ(got.dCreated, c.want.dCreated) << c.pcName;
    EXPECT_DOUBLE_EQ(got.dModified, c.want.dModified) << c.pcName;
    EXPECT_EQ(got.sAuthor, c.want.sAuthor) << c.pcName;
    EXPECT_EQ(got.sTitle, c.want.sTitle) << c.pcName;
    EXPECT_EQ(got.sKeywords, c.want.sKeywords) << c.pcName;
  }
  EXPECT_FALSE(SRead(temp.sPath("missing.pdf")).oResult);
  // Outputs not asked for stay untouched.
  std::string path = temp.sPath("report.pdf");
  std::string title;
  EXPECT_TRUE(CPDFHelper::oGetMetadata(path, nullptr, nullptr, nullptr, &title, nullptr));
  EXPECT_EQ(title, "Report");
}

// qpdf moves the dictionary into an object stream, where a text search
// cannot see it: the outputs stay as they were.
TEST(FolivoMetadata, ObjectStreamsHideTheDictionary) {
  if (!oFolivoHaveTools()) GTEST_SKIP() << "qpdf missing";
  CTempDir temp;
  const std::string plain =
      temp.sWrite("plain.pdf", sWithInfo("<< /Title (Report) /Author (Me) >>"));
  // The title is found before packing, so its absence afterwards is due to the object stream
  // alone.
  EXPECT_EQ(SRead(plain).sTitle, "Report");
  const std::string packed = temp.sPath("packed.pdf");
  ASSERT_EQ(iFolivoRun("qpdf --object-streams=generate '" + plain + "' '" + packed + "'"), 0);
  const SMeta got = SRead(packed);
  EXPECT_TRUE(got.oResult);
  EXPECT_EQ(got.sTitle, "-");
  EXPECT_EQ(got.sAuthor, "-");
}

}  // namespace folivo_metadata_test
