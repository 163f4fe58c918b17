// Content operators and stream objects, byte for byte.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include "folivo/document.h"
#include "folivo/objects.h"

namespace folivo_stream_test {

// Feeds operators to content and stream objects and compares the collected text or the serialised
// bytes with exact expectations. The operator tests read the text part directly, so they also see
// which settings stay pending until text is shown. The stream tests go on to sGetStream, SPackBody
// or Print, which join the graphics, picture and text parts in that order, and inflate compressed
// bodies with zlib to compare them with the input. Number formatting is measured against snprintf
// over fixed and seeded random values.
TEST(FolivoContent, PendingFontLeadingAndMoves) {
  CPDFObjFont helvetica(0, CPDFObjFont::eArialMT, 3);  // a font that takes bytes
  CPDFObjContent c(5);
  c.SetFont(12, &helvetica);
  c.AddLineHeight(14);
  // Moves are summed and written only when text follows: 10 and -10 leave 0, so no Td appears.
  c.AddTextMove(10, 0, eTextMoveOnly);
  c.AddTextMove(-10, 0, eTextMoveOnly);
  c.AddText("a", false);
  EXPECT_EQ(c.rsGetStreamTxt(), "/F3 12.00 Tf\r\n14.00 TL\r\n(a) Tj\r\n") << "opposite moves cancel";
  // Setting the same font and leading again must not repeat Tf and TL before the next text.
  c.SetFont(12, &helvetica);
  c.AddLineHeight(14);
  // 0.004 would print as 0.00, so the move is left out; the 0.006 below prints as 0.01 and does
  // produce a Td.
  c.AddTextMove(0.004, 0, eTextMoveOnly);
  c.AddText("b", false);
  EXPECT_EQ(c.rsGetStreamTxt(), "/F3 12.00 Tf\r\n14.00 TL\r\n(a) Tj\r\n(b) Tj\r\n") << "unchanged font, tiny move";
  c.AddTextMove(0.006, 0, eTextMoveOnly);
  c.AddTextNewLine("c");
  EXPECT_TRUE(c.rsGetStreamTxt().ends_with("(b) Tj\r\n0.01 0.00 Td\r\n(c)'\r\n")) << c.rsGetStreamTxt();
  // A null font is written as /F0 and counts as a change from /F3, so a new Tf comes before the
  // hex text.
  c.SetFont(12, nullptr);
  c.AddHexText("0771", true);
  EXPECT_TRUE(c.rsGetStreamTxt().ends_with("(c)'\r\n/F0 12.00 Tf\r\n<0771> Tj\r\n")) << c.rsGetStreamTxt();
}

TEST(FolivoContent, OperatorTexts) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*op)(CPDFObjContent&);
    // The expected bytes. The colour case shows red in the low byte: 0x0000FF becomes 1.00 0.00
    // 0.00.
    const char* text;
  } cases[] = {
      {"escapes", [](CPDFObjContent& c) { c.AddText("a(b)\\c", true); }, "(a\\(b\\)\\\\c) Tj\r\n"},
      {"char spacing", [](CPDFObjContent& c) { c.AddCharSpacing(0); c.AddWordSpacing(1.5); },
       "0.00 Tc 1.50 Tw "},
      {"text space", [](CPDFObjContent& c) { c.AddTextSpace(250); }, "[-250] TJ\r\n"},
      {"rise", [](CPDFObjContent& c) { c.SetTextRise(-3.333); }, "-3.33 Ts\r\n"},
      {"colour", [](CPDFObjContent& c) { c.SetTextColor(0x0000FF); }, "1.00 0.00 0.00 rg\r\n"},
      {"position", [](CPDFObjContent& c) { c.SetTextPosAbs(30, 792.5); }, "1 0 0 1 30.00 792.50 Tm\r\n"},
      {"text abs", [](CPDFObjContent& c) { c.AddTextAbs("x", 1, 2); }, "1 0 0 1 1.00 2.00 Tm\r\n(x) Tj\r\n"},
      {"new line after Tm",
       [](CPDFObjContent& c) {
         c.StartNewLine(0, 10);
         c.AddText("x", false);
         c.SetTextPosAbs(0, 0);
         // Straight after an absolute Tm the height of 12 does not enter the move: the Td is again
         // 0.00 2.00, as with height 0 above.
         c.StartNewLine(12, 10);
         c.AddText("y", false);
       },
       "0.00 2.00 Td\r\n(x) Tj\r\n1 0 0 1 0.00 0.00 Tm\r\n0.00 2.00 Td\r\n(y) Tj\r\n"},
      {"text object", [](CPDFObjContent& c) { c.StartText(10, nullptr); c.AddText("z", false); c.EndText(); },
       "BT\r\n/F0 10.00 Tf\r\n10.00 TL\r\n(z) Tj\r\nET\r\n"},
      {"negative zero", [](CPDFObjContent& c) { c.SetTextRise(-0.004); }, "-0.00 Ts\r\n"},
  };
  for (const Case& k : cases) {
    // A fresh object per case, since a pending font, leading or move would leak into the next
    // expectation.
    CPDFObjContent c(2);
    k.op(c);
    EXPECT_EQ(c.rsGetStreamTxt(), k.text) << k.name;
  }
}

TEST(FolivoContent, UsedHeightAndFormats) {
  CPDFObjContent c(2);
  c.AddTextMove(5, -12, eTextMoveUsedHeight);
  // The used height grows by the downward move and by the line height, 12 + 3 = 15, while the x
  // offset of 5 stays.
  c.StartNewLine(3, 0);
  EXPECT_DOUBLE_EQ(c.dGetUsedHeight(), 15);
  EXPECT_DOUBLE_EQ(c.dGetTextOffsetX(), 5);
  std::string out;
  CPDFObjBaseStream::SetColor(0, false, out);
  EXPECT_EQ(out, "0.00 0.00 0.00 RG\r\n");
  EXPECT_EQ(CPDFObjBaseStream::sFormat(0.0), "0.00");
  // An exact negative zero loses its sign here, unlike in printf; -0.004 is not zero and keeps it,
  // as the "negative zero" case above shows.
  EXPECT_EQ(CPDFObjBaseStream::sFormat(-0.0), "0.00");
  // Every other value as "%.2f" writes it: ties, values near a carry, near
  // 2^53 hundredths and beyond, tiny negatives, not finite ones, and random
  // values of every magnitude.
  std::vector<double> values = {0.005, 0.015, 0.125, -0.125, 2.675, 9.995, 99.995, -0.001, -0.004999, 0.0049999,
                                1e-300, 1e13, 90071992547409.91, 90071992547409.93, 1e14, 1e300, -1e300,
                                std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min()};
  std::mt19937_64 random(20261220);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-8, 16);
  for (int i = 0; i < 200000; ++i) values.push_back(unit(random) * std::pow(10.0, exponent(random)));
  // n / 200 is n / 2 hundredths, so an odd n lands on a tie or on the double nearest to it: 25 /
  // 200 = 0.125 is exact, 1 / 200 is not.
  for (int i = 0; i < 20000; ++i) values.push_back(std::round(unit(random) * 1e6) / 200);  // exact halves
  for (std::size_t i = 0; i < values.size(); ++i) {
    // 7919 is prime and does not divide the 220021 values, so the stride uses each value exactly
    // once as the second number.
    const double value = values[i], other = values[(i * 7919) % values.size()];
    // Zeros are left out because printf would write "-0.00" for a negative one; they have their
    // own checks before and after the loop.
    if (value == 0.0 || other == 0.0) continue;
    // Room for the longest pair: -1e300 takes 305 characters, so two of them with the blank need
    // 611 and the terminator.
    char want[800];
    std::snprintf(want, sizeof want, "%.2f", value);
    ASSERT_EQ(CPDFObjBaseStream::sFormat(value), want) << value;
    // A point's two numbers written at once: the same texts with a blank.
    std::snprintf(want, sizeof want, "%.2f %.2f", value, other);
    // The leading x shows that the pair is appended and the existing text kept.
    std::string pair = "x";
    CPDFObjBaseStream::AppendFormatPair(value, other, pair);
    ASSERT_EQ(pair, std::string("x") + want) << value << " " << other;
  }
  std::string zeros;
  CPDFObjBaseStream::AppendFormatPair(-0.0, 0.0, zeros);
  EXPECT_EQ(zeros, "0.00 0.00");
  // dFormat takes ties upwards, 12.5 hundredths to 13 and -12.5 to -12, so it can differ from
  // sFormat, which has to follow printf.
  EXPECT_DOUBLE_EQ(CPDFObjBaseStream::dFormat(0.125), 0.13);
  EXPECT_DOUBLE_EQ(CPDFObjBaseStream::dFormat(-0.125), -0.12);
  EXPECT_EQ(CPDFObjBaseStream::sReplSpecChar('('), "\\(");
  EXPECT_EQ(CPDFObjBaseStream::sReplSpecChar('a'), "a");
  // U+0391 does not fit in one byte, so the whole string becomes UTF-16BE in hex after the FEFF
  // mark. The next string fits, since E9 is one byte, and stays a literal with its brackets and
  // backslash escaped.
  EXPECT_EQ(CPDFObjBaseStream::sPdfStringEncoding(L"A\x0391"), "<FEFF00410391>");
  EXPECT_EQ(CPDFObjBaseStream::sPdfStringEncoding(L"a(\\)\xE9"), "(a\\(\\\\\\)\xE9)");
  EXPECT_EQ(CPDFObjBaseStream::sPdfStringEncoding(L""), "()");
}

TEST(FolivoStreams, PlainObjectAndClipping) {
  CPDFObj o(7);
  o.AddStreamTxt("<</A 1>>\r\n");
  o.AddStreamGrf("g ");
  o.AddStreamImg("i ");
  // The text was added first but comes out last. The argument is the object's byte position in the
  // file, which uGetBytePos then returns.
  EXPECT_EQ(o.sGetStream(99), "7 0 obj\r\ng i <</A 1>>\r\nendobj\r\n");
  EXPECT_EQ(o.uGetBytePos(), 99u);
  EXPECT_EQ(o.sGetStream(1), o.sGetStream(1)) << "the object stays";
  CPDFObjContent c(3);
  // The output shows the argument order: lower edge 40, height 752, width 595. The rectangle goes
  // to the graphics part, ahead of any text.
  c.SetClippingY(40, 752, 595);
  EXPECT_EQ(c.rsGetStreamGrf(), "0 40.00 595.00 752.00 re W n\r\n");
}

TEST(FolivoStreams, ContentStreamsCompressedOrNot) {
  CPDFObjContent empty(4);
  EXPECT_EQ(empty.sGetStream(0, true), "4 0 obj\r\n<< /Length 0 >>\r\nstream\r\nendstream\r\nendobj\r\n");
  EXPECT_TRUE(empty.oIsPrinted());

  CPDFObjContent small(5);
  small.AddStreamTxt("q\r\n");
  EXPECT_EQ(small.sGetStream(0, true), "5 0 obj\r\n<< /Length 3 >>\r\nstream\r\nq\r\nendstream\r\nendobj\r\n")
      << "content that does not shrink stays plain";

  CPDFObjContent big(6);
  std::string text;
  for (int i = 0; i < 200; ++i) text += "(repeated) Tj\r\n";
  big.AddStreamTxt(text);
  const std::string out = big.sGetStream(10, true);
  const std::string head = "6 0 obj\r\n<< /Length ";
  ASSERT_EQ(out.compare(0, head.size(), head), 0);
  // Skips the eight bytes of "stream" and its line end, to the first data byte.
  const std::size_t dataStart = out.find("stream\r\n") + 8;
  // Searched from the end, because compressed data may hold any byte sequence.
  const std::size_t dataEnd = out.rfind("endstream\r\nendobj\r\n");
  ASSERT_NE(out.find(" /Filter/FlateDecode >>"), std::string::npos);
  EXPECT_EQ(out.substr(head.size(), out.find(' ', head.size()) - head.size()), std::to_string(dataEnd - dataStart));
  std::string back(text.size(), '\0');
  // In and out: the room in the buffer before the call, the number of bytes inflated after it.
  uLongf backLength = back.size();
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(back.data()), &backLength,
                       reinterpret_cast<const Bytef*>(out.data() + dataStart), dataEnd - dataStart),
            Z_OK);
  EXPECT_EQ(back.substr(0, backLength), text);
  // Serialising empties a content object, so its text must be read before; the plain CPDFObj above
  // keeps its own.
  EXPECT_TRUE(big.rsGetStreamTxt().empty());
  EXPECT_EQ(big.uGetBytePos(), 10u);
}

// Bodies of one, two or three parts, compressible or not, packed one after
// another: each comes out as its own operators in order (graphics, pictures,
// text), compressed only where asked and where that makes it shorter.
TEST(FolivoStreams, BodiesPackedOneAfterAnother) {
  std::mt19937 random(7);
  auto noise = [&](std::size_t size) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
  };
  auto repeated = [](std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += "(line " + std::to_string(i % 7) + ") Tj\r\n";
    return text;
  };
  struct SCase {
    const char* pcName;
    std::string sGrf, sImg, sTxt;
  };
  // The initialisers run in order, so the shared seeded generator gives the same noise on each
  // run. Sizes go from large to tiny and back, so bytes left over from an earlier body would show
  // in the comparison.
  const std::vector<SCase> cases = {
      {"large text", "", "", repeated(5000)},
      {"small plain", "", "", "q\r\n"},
      {"three parts", "0 0 m\r\n", noise(300), repeated(40)},
      {"empty", "", "", ""},
      {"larger noise", noise(90000), "", "BT\r\n"},
      {"short text", "", "", repeated(30)},
  };
  for (bool compress : {true, false}) {
    for (const SCase& c : cases) {
      CPDFObjContent content(3);
      content.AddStreamGrf(c.sGrf);
      content.AddStreamImg(c.sImg);
      content.AddStreamTxt(c.sTxt);
      const CPDFObjContent::SPackedBody reused = content.SPackBody(compress);
      // Built from the case and not from the content object, whose parts may be gone after
      // packing.
      const std::string whole = c.sGrf + c.sImg + c.sTxt;
      std::string plain = reused.sBytes;
      if (reused.oCompressed) {
        EXPECT_TRUE(compress) << c.pcName;
        EXPECT_LT(reused.sBytes.size(), whole.size()) << c.pcName;
        plain.assign(whole.size(), '\0');
        uLongf length = plain.size();
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(plain.data()), &length,
                             reinterpret_cast<const Bytef*>(reused.sBytes.data()), reused.sBytes.size()),
                  Z_OK)
            << c.pcName;
        // Cuts the buffer to what was inflated, so that a short result differs in length and is
        // not padded with zero bytes.
        plain.resize(length);
      }
      EXPECT_EQ(plain, whole) << c.pcName << (compress ? " compressed" : " plain");
      EXPECT_TRUE(content.oIsPrinted()) << c.pcName;
    }
  }
}

TEST(FolivoStreams, PageEndsTextAndGraphicsState) {
  CPDFMain doc;
  CPDFObjPage* page = doc.pCAddPage(nullptr);
  page->SetGraphicStatePerPage(true);
  page->AddStreamGrf("q\r\n");
  page->StartText(10, nullptr);
  page->AddText("t", false);
  // Neither EndText nor a closing Q was called: serialising the page adds both, ET first, because
  // the text object was opened inside the saved graphics state.
  const std::string out = page->sGetStream(0, false);
  EXPECT_NE(out.find("(t) Tj\r\nET\r\nQ\r\nendstream"), std::string::npos) << out;
}

TEST(FolivoStreams, ResourceStreamWithoutLength1) {
  CPDFMain doc;
  CPDFObjResourceStream noLength(9, 999, 0);  // a resource the library does not carry
  std::uint64_t position = 100;
  std::FILE* file = std::tmpfile();
  noLength.Print(doc, file, position);
  std::rewind(file);
  char buffer[200] = {};
  // Read before fclose, since a tmpfile disappears when it is closed.
  const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
  std::fclose(file);
  const std::string written(buffer, n);
  // With no data there is no /Length1 entry, and the line end before endstream is still written.
  // These 78 bytes move the position from 100 to 178.
  EXPECT_EQ(written, "9 0 obj\r\n<<\r\n/Filter/FlateDecode\r\n/Length 0\r\n>>\r\nstream\r\n\r\nendstream\r\nendobj\r\n");
  EXPECT_EQ(position, 100 + written.size());
}

}  // namespace folivo_stream_test
