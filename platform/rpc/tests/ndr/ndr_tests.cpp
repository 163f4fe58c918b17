// The NDR writer's bytes for each kind of value, the reader's round trip, and
// the reader's refusal of data that does not fit.
#include "rpc/ndr.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(NdrWriter, WritesAlignedLittleEndianValues) {
  struct SCase {
    const char* name;
    std::function<void(CNdrWriter&)> write;
    Bytes expected;
  };
  // Each row gives the exact bytes, padding included, since a peer reads the same layout. Strings
  // start with three counts: maximum, offset 0 and actual, where both lengths include the closing
  // zero.
  const SCase cases[] = {
      {"byte then uint16 pads one byte", [](CNdrWriter& w) { w.WriteUInt8(7); w.WriteUInt16(0x0102); },
       {7, 0, 2, 1}},
      {"byte then uint32 pads three", [](CNdrWriter& w) { w.WriteBoolean(true); w.WriteUInt32(0x01020304); },
       {1, 0, 0, 0, 4, 3, 2, 1}},
      {"byte then hyper pads seven", [](CNdrWriter& w) { w.WriteUInt8(9); w.WriteInt64(-2); },
       {9, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"double 1.0", [](CNdrWriter& w) { w.WriteDouble(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"unique pointers count referents from 0x00020000 by 4", [](CNdrWriter& w) {
         // The null pointer writes 0 and uses up no number, so the third pointer gets 0x00020004
         // and not 0x00020008.
         w.oWriteUniquePointer(true); w.oWriteUniquePointer(false); w.oWriteUniquePointer(true); },
       {0, 0, 2, 0, 0, 0, 0, 0, 4, 0, 2, 0}},
      {"narrow string with its zero", [](CNdrWriter& w) { w.WriteStringA("ab"); },
       {3, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 0}},
      {"wide string of UTF-16 units", [](CNdrWriter& w) { w.WriteStringW(L"\xD83D\xDE00"); },
       {3, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE, 0, 0}},
      {"a wchar_t above 0xFFFF as its surrogate pair", [](CNdrWriter& w) {
         // 0x1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give 0xD83D and its lower
         // ten, 0x200, give 0xDE00. The count is therefore 3: two units and the zero, though the
         // string has one wchar_t.
         w.WriteStringW(std::wstring(1, static_cast<wchar_t>(0x1F600))); },
       {3, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE, 0, 0}},
      {"empty string is just the zero", [](CNdrWriter& w) { w.WriteStringA(""); },
       {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
      {"context handle is 20 bytes", [](CNdrWriter& w) {
         // Marking the first and last UUID bytes shows the layout: four bytes of attributes, then
         // the UUID from offset 4 to 19 in unchanged order.
         SContextHandle h; h.uAttributes = 0; h.aUuid[0] = 0xAA; h.aUuid[15] = 0xBB; w.WriteContextHandle(h); },
       {0, 0, 0, 0, 0xAA, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xBB}},
  };
  for (const SCase& c : cases) {
    // Each row needs a fresh writer, because the padding depends on the position from the start of
    // the buffer.
    CNdrWriter w;
    c.write(w);
    EXPECT_EQ(w.vData(), c.expected) << c.name;
  }
}

// A structure { long n; [unique] wchar_t* name; [unique] struct inner* next }
// with inner { [unique] char* text }: the pointees follow the structure, and
// the pointee's own pointee follows it (depth first) before the next one.
TEST(NdrWriter, DeferredPointeesFollowDepthFirst) {
  CNdrWriter w;
  w.WriteInt32(5);
  // The referent id is written at once, but the string is put aside. Writing it here would place
  // it in the middle of the structure.
  if (w.oWriteUniquePointer(true)) w.Defer([](CNdrWriter& d) { d.WriteStringW(L"N"); });
  if (w.oWriteUniquePointer(true))
    w.Defer([](CNdrWriter& d) {
      // This runs during the flush and defers again, so the flush must also handle work added
      // while it runs. The numbering goes on there: the inner pointer gets 0x00020008.
      if (d.oWriteUniquePointer(true)) d.Defer([](CNdrWriter& e) { e.WriteStringA("t"); });
    });
  w.WriteInt32(9);  // the member after the pointers
  // Must come after the last member of the structure, or the pointees would stand before the 9.
  w.FlushDeferred();
  // The name takes 12 bytes of counts and two units of 2 bytes, 16 in all, so the next pointee
  // begins aligned and needs no padding.
  const Bytes expected = {5, 0, 0, 0, 0, 0, 2, 0, 4, 0, 2, 0, 9, 0, 0, 0,  // structure
                          2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 'N', 0, 0, 0, // *name
                          8, 0, 2, 0,                                      // *next: its pointer
                          2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 't', 0};     // **next.text
  EXPECT_EQ(w.vData(), expected);

  CNdrReader r(w.vData());
  // Both strings are filled through references during FlushDeferred, so they have to outlive it
  // and are still empty while the members are read.
  std::wstring name;
  std::string text;
  EXPECT_EQ(r.iReadInt32(), 5);
  if (r.oReadUniquePointer()) r.Defer([&](CNdrReader& d) { name = d.sReadStringW(); });
  if (r.oReadUniquePointer())
    r.Defer([&](CNdrReader& d) {
      if (d.oReadUniquePointer()) d.Defer([&](CNdrReader& e) { text = e.sReadStringA(); });
    });
  // The 9 is read before the flush because the reader has to follow the writer's order exactly;
  // flushing earlier would take the 9 for a string's count.
  EXPECT_EQ(r.iReadInt32(), 9);
  r.FlushDeferred();
  EXPECT_EQ(name, L"N");
  EXPECT_EQ(text, "t");
  EXPECT_EQ(r.uRemaining(), 0u);
}

TEST(NdrReader, ReadsBackWhatTheWriterWrote) {
  CNdrWriter w;
  SContextHandle handle;
  handle.aUuid[3] = 1;
  w.WriteBoolean(true);
  w.WriteInt16(-3);
  w.WriteDouble(-0.25);
  // A byte above 0x7F has to pass unchanged, as narrow strings are copied without conversion.
  w.WriteStringA("caf\xE9");
  w.WriteStringW(L"\x00E4\xD83D\xDE00");
  w.WriteContextHandle(handle);
  w.WriteConformance(3);
  w.WriteBytes(Bytes{1, 2, 3});
  // The three bytes before this end at offset 83, so five bytes of padding bring the hyper to 88.
  // The reader must skip the same five to find it.
  w.WriteUInt64(0x0102030405060708ull);

  CNdrReader r(w.vData());
  EXPECT_TRUE(r.oReadBoolean());
  EXPECT_EQ(r.iReadInt16(), -3);
  EXPECT_EQ(r.dReadDouble(), -0.25);
  EXPECT_EQ(r.sReadStringA(), "caf\xE9");
  // A surrogate pair comes back as two wchar_t, not joined into one, so a string written with a
  // single wchar_t above 0xFFFF would not compare equal after a round trip.
  EXPECT_EQ(r.sReadStringW(), L"\x00E4\xD83D\xDE00");
  EXPECT_EQ(r.hReadContextHandle(), handle);
  EXPECT_FALSE(handle.oIsNull());
  EXPECT_TRUE(SContextHandle{}.oIsNull());
  // The argument is the size of one element. The count is checked against the data that is left,
  // so the vector's size is known to fit before the bytes are read.
  EXPECT_EQ(r.vReadBytes(r.uReadConformance(1)), (Bytes{1, 2, 3}));
  EXPECT_EQ(r.uReadUInt64(), 0x0102030405060708ull);
  EXPECT_EQ(r.uRemaining(), 0u);
}

TEST(NdrReader, RefusesDataThatDoesNotFit) {
  struct SCase {
    const char* name;
    Bytes data;
    std::function<void(CNdrReader&)> read;
  };
  // Each row breaks one rule and keeps the others, so the check it names has to catch it. Three
  // elements of two bytes need 6 where 4 remain. Offset 2 plus actual 2 makes 4, above the maximum
  // of 3, although enough bytes follow. The last wide string announces 8 bytes and has 4.
  const SCase cases[] = {
      {"uint32 of three bytes", {1, 2, 3}, [](CNdrReader& r) { r.uReadUInt32(); }},
      {"padding past the end", {1}, [](CNdrReader& r) { r.uReadUInt8(); r.uReadUInt16(); }},
      {"conformance larger than the data", {0xFF, 0xFF, 0xFF, 0x7F, 1, 2},
       [](CNdrReader& r) { r.uReadConformance(1); }},
      {"wide conformance times two overflows the data", {3, 0, 0, 0, 1, 2, 3, 4},
       [](CNdrReader& r) { r.uReadConformance(2); }},
      {"offset plus actual beyond max", {2, 0, 0, 0, 2, 0, 0, 0, 'a', 'b', 0, 0},
       [](CNdrReader& r) { r.uReadVariance(3, 1); }},
      {"actual count beyond max", {5, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 0},
       [](CNdrReader& r) { r.sReadStringA(); }},
      {"string at an offset other than 0", {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 'b', 0},
       [](CNdrReader& r) { r.sReadStringA(); }},
      {"string without its zero", {2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 'a', 'b'},
       [](CNdrReader& r) { r.sReadStringA(); }},
      {"string of actual count 0", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, [](CNdrReader& r) { r.sReadStringW(); }},
      {"wide string cut short", {4, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 'a', 0, 'b', 0},
       [](CNdrReader& r) { r.sReadStringW(); }},
      {"context handle of 19 bytes", Bytes(19, 0), [](CNdrReader& r) { r.hReadContextHandle(); }},
  };
  for (const SCase& c : cases) {
    CNdrReader r(c.data);
    try {
      c.read(r);
      // Reading past the end without an exception would otherwise let the row pass unnoticed.
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const CRpcException& e) {
      // All kinds of bad data give one status, the same that a server returns to its client for
      // in-parameters it cannot read.
      EXPECT_EQ(e.iStatus(), RPC_X_BAD_STUB_DATA) << c.name;
    }
  }
}

}  // namespace
