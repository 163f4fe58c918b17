// Copies, moves and destruction of elements and records, the hotspot region
// and the element info.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <string>
#include <utility>
#include <vector>

#include "../cgm_test_support.h"
#include "../file/cgm_writer.h"
#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "elements/structures.h"
#include "metafold/element_pool.h"
#include "metafold/file.h"
#include "metafold/messages.h"

namespace metafold_lifetime_tests {

// Fills the integer and the double alike, so the value can be read as an index or as a coordinate:
// 2.5 gives iValue 2 and dValue 2.5. The caller owns the result.
CSDR::CValue* pValue(CSDR::eTypeSDR type, double number) {
  auto* value = new CSDR::CValue(type);
  value->iValue = static_cast<int>(number);
  value->dValue = number;
  if (type == CSDR::eSdrStringFixed) value->psValue = new std::string("text");
  return value;
}

// An element that notes its destruction.
struct CNoted : CStructCGM {
  // Borrowed: the vector has to outlive the element, whose destructor still writes to it.
  std::vector<int>* pOrder;
  int iNumber;
  CNoted(SGlobalParams& state, std::vector<int>& order, int number)
      : CStructCGM(eCGMLineWidth, state), pOrder(&order), iNumber(number) {}
  ~CNoted() override { pOrder->push_back(iNumber); }
};

}  // namespace metafold_lifetime_tests

// The first value of a record is the region type and has to be an index; the numbers after it pair
// up to points. Index 3 with 1, 2.5 and 3 gives type 3 and the point (1, 2.5), and the last 3 is
// dropped because it has no partner.
TEST(MetafoldLifetime, RegionFillFromRecords) {
  using metafold_lifetime_tests::pValue;
  CTestState t;
  const auto I = CSDR::eSdrIndex, R = CSDR::eSdrReal, V = CSDR::eSdrVdc, S = CSDR::eSdrStringFixed;
  struct {
    std::vector<std::pair<CSDR::eTypeSDR, double>> Values;
    // Expected even when Fill throws: the type stays set if the failure comes later in the record,
    // and is 0 if the first value is already of the wrong kind.
    int Type;
    std::vector<SPoint> Points;
    // Message number of the expected exception, 0 when Fill has to succeed.
    DWORD Thrown;
  } cases[] = {
      {{{I, 1}, {V, 1}, {V, 2}, {V, 3}, {V, 4}}, 1, {{1, 2}, {3, 4}}, 0},
      {{{I, 3}, {V, 1}, {R, 2.5}, {V, 3}}, 3, {{1, 2.5}}, 0},
      {{{I, 2}}, 2, {}, 0},
      {{}, 0, {}, 0},
      {{{I, 1}, {S, 0}, {V, 2}}, 1, {}, 38904},
      {{{R, 1}, {V, 1}, {V, 2}}, 0, {}, 38904},
      {{{I, 1}, {V, 1}, {V, 2}, {V, 3}, {S, 0}}, 1, {{1, 2}}, 38904},  // points before the failure stay
  };
  for (const auto& c : cases) {
    CSDR record(true, t.S);
    for (const auto& [type, number] : c.Values) record.Add(pValue(type, number));
    CCgmRegionBase region;
    // Catches the exception, so that the region can still be examined after a failed fill.
    const SThrown thrown = SThrownBy([&] { region.Fill(record); });
    EXPECT_EQ(thrown.uId, c.Thrown);
    EXPECT_EQ(region.iGetRegionType(), c.Type);
    EXPECT_EQ(region.rvGetCoords(), c.Points);
  }
  // The four numbers are two corners. The attribute's record puts the region type in front of
  // them, which is why type 1 comes back without being given here.
  CStrctAppStrAttr attribute("region", 0.0, 0.0, 5.0, 6.0, t.S);
  CCgmRegionBase region;
  region.Fill(&attribute);
  EXPECT_EQ(region.iGetRegionType(), 1);
  EXPECT_EQ(region.rvGetCoords(), (std::vector<SPoint>{{0, 0}, {5, 6}}));
}

TEST(MetafoldLifetime, MovesHandOverAndCopiesDuplicate) {
  using namespace cgmw;
  CTestState t;
  CFramed framed(Polyline({1, 2, 3, 4}), t.S, eCGMPolyline);
  CStrctPolyline source(framed.Info);
  CStrctPolyline target(std::move(source));
  // A move takes the point list but leaves type and info behind. The info points into the bytes
  // held by framed, which neither element owns, so both may refer to them. Its length 8 is four
  // coordinates of 16 bits.
  EXPECT_TRUE(source.rvGetPoints().empty());
  EXPECT_EQ(source.eGetType(), eCGMPolyline);
  EXPECT_EQ(source.rSGetInfo().uLen, 8u);
  EXPECT_EQ(source.rSGetInfo().pcData, framed.Bytes.data());
  EXPECT_EQ(vPoints(target.rvGetPoints()), (std::vector<SPoint>{{1, 2}, {3, 4}}));
  EXPECT_EQ(source.rSGetFirstPoint(), SPoint(0, 0));  // an empty list gives (0, 0)

  // An own encoding: a copy duplicates it, a move hands it over.
  CStrctPolyline own(std::vector<SPoint>{{5, 6}, {7, 8}}, t.S);
  CStrctPolyline copy(own);
  // Shared bytes would be freed twice, once by each owner.
  EXPECT_NE(copy.rSGetInfo().pcData, own.rSGetInfo().pcData);
  EXPECT_EQ(sEncoding(copy), sEncoding(own));
  // The address is noted before the move: finding it again in the target shows that the encoding
  // changed hands and was not duplicated.
  const char* bytes = own.rSGetInfo().pcData;
  CStrctPolyline taken(std::move(own));
  EXPECT_EQ(taken.rSGetInfo().pcData, bytes);
  EXPECT_EQ(own.rSGetInfo().pcData, nullptr);
  EXPECT_FALSE(own.oOwnsEncoding());
  // The target already has an encoding of its own here, which the move assignment must give up
  // before it takes the new one.
  copy = std::move(taken);
  EXPECT_EQ(copy.rSGetInfo().pcData, bytes);

  CStrctAppStrAttr attribute("name", "value", t.S);
  CStrctAppStrAttr moved(std::move(attribute));
  EXPECT_EQ(attribute.rsGetName(), "");
  EXPECT_EQ(attribute.rsGetValue(), "");
  EXPECT_EQ(attribute.uGetSDRSize(), 1u);  // the record stays
  EXPECT_EQ(moved.rsGetName(), "name");
  EXPECT_EQ(moved.rsGetValue(), "value");
  CStrctAppStrAttr duplicate(moved);
  EXPECT_NE(&duplicate.rCGetSDR(), &moved.rCGetSDR());
  EXPECT_EQ(duplicate.rsGetValueSDR(0), "value");
}

// A text that is not final keeps a copy of the state it was built with, a final one has none. A
// copied element gets a separate state copy, a moved one passes its copy on and is left with null,
// and assigning a final text drops the copy the target had.
TEST(MetafoldLifetime, StateCopiesOfTextPiecesAndRegionsOfStructures) {
  CTestState t;
  CStrctText final("a", SPoint(0, 0), true, t.S);
  EXPECT_EQ(final.pSGetStateCopy(), nullptr);
  CStrctText piece("b", SPoint(0, 0), false, t.S);
  ASSERT_NE(piece.pSGetStateCopy(), nullptr);
  CStrctText copy(piece);
  EXPECT_NE(copy.pSGetStateCopy(), nullptr);
  EXPECT_NE(copy.pSGetStateCopy(), piece.pSGetStateCopy());
  const SGlobalParams* state = piece.pSGetStateCopy();
  CStrctText moved(std::move(piece));
  EXPECT_EQ(moved.pSGetStateCopy(), state);
  EXPECT_EQ(piece.pSGetStateCopy(), nullptr);
  copy = final;
  EXPECT_EQ(copy.pSGetStateCopy(), nullptr);

  CStrctResText restricted("r", 0, 0, 1, 1, false, t.S);
  CStrctResText restrictedCopy(restricted);
  EXPECT_NE(restrictedCopy.pSGetStateCopy(), restricted.pSGetStateCopy());

  CStrctBegAppStr structure("id", "grobject", 0, t.S);
  CStrctAppStrAttr region("region", 1.0, 2.0, 3.0, 4.0, t.S);
  // The structure creates and owns the region, and Fill reads it from the attribute's record.
  structure.rCNewRegion().Fill(&region);
  CStrctBegAppStr structureCopy(structure);
  EXPECT_NE(structureCopy.pCGetRegion(), structure.pCGetRegion());
  EXPECT_EQ(structureCopy.rvGetRegion(), structure.rvGetRegion());
  CStrctBegAppStr structureMoved(std::move(structure));
  EXPECT_EQ(structure.pCGetRegion(), nullptr);
  EXPECT_EQ(structureMoved.iGetRegionType(), 1);
}

// Assignment takes over the values but goes on encoding with the target's state, while copy
// construction takes the state along. The same five values, a type and four coordinates, therefore
// grow longer in the record with 32-bit VDC.
TEST(MetafoldLifetime, RecordAssignmentKeepsItsState) {
  CTestState narrow, wide;
  wide.S.SVdc.uVdcIntPrec = 32;
  CSDR source(0.0, 0.0, 1.0, 1.0, narrow.S);
  CSDR target(true, wide.S);
  target = source;
  EXPECT_EQ(target.uGetValueLen(), 5u);
  EXPECT_GT(target.uGetLen(), source.uGetLen());  // VDC values of the wide state
  CSDR constructed(source);
  EXPECT_EQ(constructed.uGetLen(), source.uGetLen());
  EXPECT_NE(constructed.rvGetValues()[0].get(), source.rvGetValues()[0].get());

  // Ownership of the values passes to the record, and the five it had are replaced by this one.
  std::vector<std::unique_ptr<CSDR::CValue>> values;
  values.emplace_back(metafold_lifetime_tests::pValue(CSDR::eSdrIndex, 9));
  target.SetValueVector(std::move(values));
  EXPECT_EQ(target.uGetValueLen(), 1u);
  EXPECT_EQ(target.iGetValueAt(0), 9);
  // The list is handed out for changing, and the value count follows it at once.
  target.rvGetValues().clear();
  EXPECT_EQ(target.uGetValueLen(), 0u);
  target.SetPackElements(false);
  EXPECT_FALSE(target.oGetPackElems());
}

TEST(MetafoldLifetime, ReplacementDestroysItsSubElementsOnceInOrder) {
  CTestState t;
  std::vector<int> order;
  {
    // The inner block ends the replacement's life before the order is checked. The vector is
    // declared outside, because the destructors write to it.
    CStrctMetaDefRepl replacement(t.S);
    for (int i = 1; i <= 3; ++i)
      replacement.AddSubStruct(new metafold_lifetime_tests::CNoted(t.S, order, i));
    EXPECT_EQ(replacement.rvGetElements().size(), 3u);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// Elements start at even offsets. A two-byte header and 5 parameter bytes make 7, padded to 8;
// with 6 parameter bytes the sum is 8 and needs no padding.
TEST(MetafoldLifetime, ElementInfoMovesToTheNextHeader) {
  const char buffer[16] = {};
  for (DWORD length : {5u, 6u}) {
    SInfo info;
    info.pcData = buffer;
    info.uLen = length;
    SInfo copy = info;
    copy.MoveNext();
    EXPECT_EQ(copy.pcData - buffer, 8);
    EXPECT_EQ(info.pcData, buffer);
  }
}

// Every element type read from the heap or from a pool (its point list from
// the state's pool too), whole or cut short (its constructor throws), goes
// back where it came from: the sanitizer sees a heap element freed once and
// no pool memory freed singly.
TEST(MetafoldLifetime, ElementsGoBackToTheHeapOrThePoolTheyCameFrom) {
  // Frees its memory as a whole when it is destroyed, so it is declared ahead of the elements
  // placed in it.
  std::pmr::monotonic_buffer_resource pool;
  const std::string parameters[] = {"", std::string(8, '\0'), std::string(24, '\x01')};
  std::size_t built = 0, thrown = 0;
  for (DWORD row = 0; row < guCGMElemCount; ++row) {
    const auto type = static_cast<eCGMElem>(row);
    for (const std::string& bytes : parameters)
      for (std::pmr::memory_resource* store : {static_cast<std::pmr::memory_resource*>(nullptr),
                                               static_cast<std::pmr::memory_resource*>(&pool)}) {
        CTestState t;
        t.S.pElementStore = store;
        // The header names the same class and number for each row; what kind of element is built
        // follows from the type passed beside it.
        CFramed framed(sHeader(4, 1, static_cast<int>(bytes.size())) + bytes, t.S, type);
        for (auto factory : {&CFileCGM::pCCreateStructAll, &CFileCGM::pCCreateStructOnlyHS}) {
          try {
            // The pointer uses plain delete for both origins, so the element's own deallocation
            // has to tell heap memory from pool memory.
            const std::unique_ptr<CStructCGM> element(factory(framed.Info, store));
            ASSERT_NE(element, nullptr) << row;
            ++built;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(element.get()) % alignof(std::max_align_t), 0u) << row;
            // May throw as well, in which case the element counts as built and as thrown.
            element->PostConstructor();
          } catch (const CVXExceptionA&) {
            ++thrown;
          }
        }
      }
  }
  // Both paths have to occur, or the test would pass without having exercised one of them.
  EXPECT_GT(built, 0u);
  EXPECT_GT(thrown, 0u);
}

// The pool hands out aligned memory that does not overlap, from its blocks
// or of its own from kOwnBytes up or above the usual alignment; what is of
// its own goes back when deallocated (the sanitizer sees no leak), the
// blocks all at once.
TEST(MetafoldLifetime, ElementPoolHandsOutMemoryThatStaysApart) {
  // Lives through both rounds, so the second one allocates from a pool that has been released
  // before.
  CElementPool pool;
  struct SPiece {
    unsigned char* pcMemory;
    std::size_t uBytes, uAlignment;
  };
  for (int round = 0; round < 2; ++round) {
    std::vector<SPiece> pieces;
    // Runs from 1 to 250 and starts again at 1. The 300 pieces of a round wrap once, and
    // neighbouring pieces always differ.
    unsigned char fill = 1;
    for (std::size_t bytes : {std::size_t{1}, std::size_t{24}, CElementPool::kOwnBytes - 1, CElementPool::kOwnBytes,
                              CElementPool::kBlockBytes + 3})
      for (std::size_t alignment : {std::size_t{8}, alignof(std::max_align_t), std::size_t{64}})
        for (int copy = 0; copy < 20; ++copy) {
          auto* memory = static_cast<unsigned char*>(pool.allocate(bytes, alignment));
          EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % alignment, 0u) << bytes << " " << alignment;
          // Fills the whole piece, so that one overlapping an earlier piece would overwrite its
          // mark.
          std::memset(memory, fill, bytes);
          pieces.push_back({memory, bytes, alignment});
          fill = static_cast<unsigned char>(fill % 250 + 1);
        }
    // Replays the same sequence of marks, which works because the pieces are kept in the order
    // they were allocated.
    fill = 1;
    for (const SPiece& piece : pieces) {
      EXPECT_EQ(piece.pcMemory[0], fill);
      EXPECT_EQ(piece.pcMemory[piece.uBytes - 1], fill);
      fill = static_cast<unsigned char>(fill % 250 + 1);
    }
    // Size and alignment must be those of the allocation, since they decide whether a piece came
    // from a block. This has to happen before Release.
    for (const SPiece& piece : pieces) pool.deallocate(piece.pcMemory, piece.uBytes, piece.uAlignment);
    pool.Release();
  }
}
