/*
 * Exercises the byte-backed stores that hold small records: a keyed store, an ordered list and a
 * list of values packed into bits. The tests fill a store, compare its raw bytes or its Base64
 * text, load that form into a second store and compare again, so the stored layout is pinned along
 * with the behaviour. The refusal tests also check that a failed load leaves the earlier contents
 * in place.
 */
#include "game/foundation/BitsList.h"
#include "game/foundation/ByteDic.h"
#include "game/foundation/ByteList.h"
#include "game/foundation/CuePiece.h"
#include "game/foundation/LevelFailRecord.h"
#include "game/foundation/StarBits.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;
using FailDic = ByteDic<int, LevelFailRecord>;

// Returns the keys in the order Values() gives the records, duplicates included, so tests can see
// where a removal moved a record.
std::vector<int> Keys(const FailDic& dic) {
    std::vector<int> keys;
    for (const auto& record : dic.Values())
        keys.push_back(record.LevelId);
    return keys;
}

TEST(ByteDicTest, RemovingSwapsTheLastRecordIntoTheGap) {
    FailDic dic;
    for (int id : {1, 2, 3})
        dic.AddOrUpdate(LevelFailRecord(id, id * 10));
    // From 1, 2, 3 the last record moves into slot 0, giving 3, 2. The lookup of 3 afterwards
    // shows that the key map followed the record to its new slot. Removing 2 then takes the last
    // record itself, so nothing has to move.
    EXPECT_TRUE(dic.Remove(1));
    EXPECT_EQ(Keys(dic), (std::vector<int>{3, 2}));
    EXPECT_EQ(dic.TryGetValue(3)->FailCount(), 30);

    EXPECT_TRUE(dic.Remove(2));
    EXPECT_EQ(Keys(dic), (std::vector<int>{3}));
    EXPECT_FALSE(dic.Remove(42));
    EXPECT_EQ(dic.Count(), 1);
    EXPECT_EQ(dic.TryGetValue(42), nullptr);
}

TEST(ByteDicTest, UpdatingAKeyKeepsItsPlaceAndOverwritesItsBytes) {
    FailDic dic;
    dic.AddOrUpdate(LevelFailRecord(7, 1));
    dic.AddOrUpdate(LevelFailRecord(8, 1));
    LevelFailRecord* live = dic.TryGetValue(7);
    // Byte 4 is the low byte of the first record's count, after the four key bytes. Changing the
    // live record leaves it at 1; passing the record back to AddOrUpdate writes 9, and key 7 stays
    // ahead of key 8.
    live->SetFailCount(9);
    EXPECT_EQ(dic.ToBytes()[4], 1) << "a live record reaches the buffer only through AddOrUpdate";
    dic.AddOrUpdate(*live);
    EXPECT_EQ(dic.ToBytes(), (Bytes{7, 0, 0, 0, 9, 0, 8, 0, 0, 0, 1, 0}));
}

TEST(ByteDicTest, CapacityDoublesAndLoadsSetItToTheCount) {
    FailDic dic;
    for (int id = 0; id < 5; ++id)
        dic.AddOrUpdate(LevelFailRecord(id, 0));
    EXPECT_EQ(dic.Capacity(), 8);

    FailDic loaded;
    ASSERT_TRUE(loaded.FromBytes(dic.ToBytes()).Ok());
    EXPECT_EQ(loaded.Capacity(), 5);
    // The load sized the store to exactly five records, so the sixth one doubles the capacity from
    // 5 to 10.
    loaded.AddOrUpdate(LevelFailRecord(99, 0));
    EXPECT_EQ(loaded.Capacity(), 10);
}

TEST(ByteDicTest, TrailingPartialRecordIsDroppedAtTheNextSave) {
    // A record takes six bytes, so thirteen bytes hold the records with keys 1 and 2 and one stray
    // byte, 0xAA, which the next ToBytes no longer contains.
    Bytes thirteen(13, 0);
    thirteen[0] = 1;
    thirteen[6] = 2;
    thirteen[12] = 0xAA;
    FailDic dic;
    ASSERT_TRUE(dic.FromBytes(thirteen).Ok());
    EXPECT_EQ(dic.Count(), 2);
    EXPECT_EQ(dic.ToBytes().size(), 12u);
}

TEST(ByteDicTest, DuplicateKeysStayCountedAndTheMapKeepsTheLater) {
    const Bytes twice{5, 0, 0, 0, 1, 0, 5, 0, 0, 0, 2, 0};
    FailDic dic;
    ASSERT_TRUE(dic.FromBytes(twice).Ok());
    EXPECT_EQ(dic.Count(), 2);
    EXPECT_EQ(dic.TryGetValue(5)->FailCount(), 2);
    EXPECT_EQ(dic.ToBytes(), twice);
}

TEST(ByteDicTest, RefusedTextLeavesTheStoreAsItWas) {
    FailDic dic;
    dic.AddOrUpdate(LevelFailRecord(3, 4));
    // The last text is seven characters long, one short of a full Base64 group of four.
    for (const char* bad : {"", "not base64!", "JQAAAAU"}) {
        EXPECT_FALSE(dic.FromBase64String(bad).Ok()) << bad;
        EXPECT_EQ(Keys(dic), (std::vector<int>{3})) << bad;
    }
    EXPECT_EQ(FailDic().ToBase64String(), "");
}

TEST(ByteDicTest, JsonFormRoundTripsAndNullLeavesItEmpty) {
    ByteDic<int, CuePiece> dic;
    dic.AddOrUpdate(CuePiece(1001, 3));
    dic.AddOrUpdate(CuePiece(1002, 5));
    ByteDic<int, CuePiece> copy;
    ASSERT_TRUE(copy.FromJson(dic.ToJson()).Ok());
    EXPECT_EQ(copy.ToBytes(), dic.ToBytes());
    ASSERT_TRUE(copy.FromJson("null").Ok());
    EXPECT_EQ(copy.Count(), 0);
    // The text is valid JSON, but the key is a string where a number is needed.
    EXPECT_FALSE(copy.FromJson("[{\"CueId\":\"x\"}]").Ok());
}

TEST(ByteStoresTest, EveryKeyedStoreRoundTripsThroughBase64BitExactly) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    const std::vector<std::pair<int, int>> cases[] = {
        {},
        {{1, 0}},
        {{kMin, 1024}, {kMax, 0}, {-1, 1}, {0, 513}},
        {{5, 1}, {6, 2}, {7, 3}, {8, 4}, {9, 5}, {10, 6}, {11, 7}, {12, 8}, {13, 9}},
    };
    for (const auto& records : cases) {
        FailDic fails;
        ByteDic<int, CuePiece> pieces;
        ByteList<CuePiece> list;
        // The keys within a case are all different, so AddOrUpdate never overwrites a record and
        // the list, which only appends, must end up with the same bytes.
        for (const auto& [key, count] : records) {
            fails.AddOrUpdate(LevelFailRecord(key, count));
            pieces.AddOrUpdate(CuePiece(key, count));
            list.Add(CuePiece(key, count));
        }
        EXPECT_EQ(fails.ToBytes(), pieces.ToBytes()) << "both records share one layout";
        EXPECT_EQ(list.ToBytes(), pieces.ToBytes());
        if (records.empty())
            continue; // the empty text is refused; callers skip loading it
        FailDic failsBack;
        ByteDic<int, CuePiece> piecesBack;
        ByteList<CuePiece> listBack;
        ASSERT_TRUE(failsBack.FromBase64String(fails.ToBase64String()).Ok());
        ASSERT_TRUE(piecesBack.FromBase64String(pieces.ToBase64String()).Ok());
        ASSERT_TRUE(listBack.FromBase64String(list.ToBase64String()).Ok());
        EXPECT_EQ(failsBack.Values(), fails.Values());
        EXPECT_EQ(piecesBack.Values(), pieces.Values());
        EXPECT_EQ(listBack.Values(), list.Values());
    }
}

TEST(ByteStoresTest, LoadingAndSavingGivesBackTheSameText) {
    // Whole records of any bytes, counts above 1024 and a repeated key included: a load never rewrites them.
    for (const char* text :
         {"JQAAAAUA", "////////////////////////", "AQAAANAHAQAAAAEA", "AAAAgAAEAAAAAAAA"}) {
        // Six bytes encode to eight characters without padding. "JQAAAAUA" is one record with key
        // 37 and count 5; "AQAAANAHAQAAAAEA" is key 1 twice, with counts 2000 and 1. Both copies
        // must come back in their places.
        FailDic fails;
        ByteDic<int, CuePiece> pieces;
        ByteList<LevelFailRecord> list;
        ASSERT_TRUE(fails.FromBase64String(text).Ok()) << text;
        ASSERT_TRUE(pieces.FromBase64String(text).Ok()) << text;
        ASSERT_TRUE(list.FromBase64String(text).Ok()) << text;
        EXPECT_EQ(fails.ToBase64String(), text);
        EXPECT_EQ(pieces.ToBase64String(), text);
        EXPECT_EQ(list.ToBase64String(), text);
    }
}

TEST(ByteListTest, InsertAndRemoveKeepTheOrder) {
    ByteList<CuePiece> list;
    list.Add(CuePiece(1, 1));
    list.Add(CuePiece(3, 3));
    // Inserting at 1 turns 1, 3 into 1, 2, 3; removing index 0 leaves 2, 3. Index 2 then equals
    // the count and cannot be read.
    ASSERT_TRUE(list.Insert(1, CuePiece(2, 2)).Ok());
    EXPECT_EQ(list.IndexOf(CuePiece(3, 3)), 2);
    ASSERT_TRUE(list.RemoveAt(0).Ok());
    EXPECT_EQ(list.Get(0).Value(), CuePiece(2, 2));
    EXPECT_EQ(list.Get(1).Value(), CuePiece(3, 3));
    EXPECT_FALSE(list.Get(2).Ok());
    EXPECT_FALSE(list.Insert(3, CuePiece()).Ok());
    EXPECT_FALSE(list.RemoveAt(-1).Ok());
    // One slot cannot take the two entries left in the list.
    std::vector<CuePiece> small(1);
    EXPECT_FALSE(list.CopyTo(small, 0).Ok());
}

TEST(BitsListTest, RoundTripsThroughBase64BitExactly) {
    // Sizes around every byte boundary of the 3-bit packing, with every value 0..7.
    for (int size : {0, 1, 2, 3, 5, 8, 9, 16, 17, 100}) {
        BitsList<StarBits> stars;
        // Multiplying by 5 steps through all eight values before repeating: 3, 0, 5, 2, 7, 4, 1,
        // 6.
        for (int i = 0; i < size; ++i)
            stars.Add(StarBits((i * 5 + 3) % 8));
        BitsList<StarBits> loaded;
        ASSERT_TRUE(loaded.FromBase64String(stars.ToBase64String()).Ok());
        EXPECT_EQ(loaded.ToBytes(), stars.ToBytes()) << size;
        EXPECT_EQ(loaded.Values(), stars.Values()) << size;
    }
}

TEST(BitsListTest, FiveThreeBitValuesTakeSixBytes) {
    BitsList<StarBits> stars;
    for (int v : {1, 2, 7, 4, 3})
        stars.Add(StarBits(v));
    // Five values of three bits are 15 bits, rounded up to two bytes, after a four-byte count.
    EXPECT_EQ(stars.ToBytes().size(), 6u);
}

TEST(BitsListTest, UntrustedCountsAreRefusedWithoutTouchingTheList) {
    BitsList<StarBits> stars;
    stars.Add(StarBits(2));
    const Bytes cases[] = {
        {},                             // no count
        {1, 0, 0},                      // short count
        {0xFF, 0xFF, 0xFF, 0xFF},       // negative
        {0xFF, 0xFF, 0xFF, 0x7F, 0, 0}, // far larger than the bytes
        {5, 0, 0, 0, 0xD1},             // 5 values need 2 bytes, 1 given
    };
    for (const Bytes& bad : cases) {
        EXPECT_FALSE(stars.FromBytes(bad).Ok()) << bad.size();
        EXPECT_EQ(stars.Count(), 1);
        EXPECT_EQ(stars.Get(0).Value().Value, 2);
    }
}

TEST(BitsListTest, LoadKeepsStoredTailBitsAndDropsBytesBeyondTheStoredForm) {
    const Bytes input{1, 0, 0, 0, 0xFA, 0x77};
    BitsList<StarBits> stars;
    ASSERT_TRUE(stars.FromBytes(input).Ok());
    // The first value sits in the lowest three bits: 0xFA is 11111010, so it reads 010, which is
    // 2. The five unused bits above it are kept on saving, while 0x77 lies past the one byte that
    // a single value needs.
    EXPECT_EQ(stars.Get(0).Value().Value, 2);
    EXPECT_EQ(stars.ToBytes(), (Bytes{1, 0, 0, 0, 0xFA}));
}

TEST(BitsListTest, SetWithFillAppendsDefaultsUpToTheIndex) {
    BitsList<StarBits> stars;
    // Indexes 0 to 4 receive the fill value and index 5 the new one, so the count becomes 6. Plain
    // Set does not grow the list, which is why index 6 is refused below.
    ASSERT_TRUE(stars.SetWithFill(5, StarBits(4), StarBits(0)).Ok());
    EXPECT_EQ(stars.Count(), 6);
    EXPECT_EQ(stars.Get(5).Value().Value, 4);
    EXPECT_EQ(stars.IndexOf(StarBits(4)), 5);
    EXPECT_FALSE(stars.SetWithFill(-1, StarBits(1), StarBits(0)).Ok());
    EXPECT_FALSE(stars.Set(6, StarBits(1)).Ok());
}

} // namespace
} // namespace game
