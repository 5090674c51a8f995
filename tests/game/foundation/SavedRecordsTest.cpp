/*
 * Fixes the binary layout of saved records, so that existing saves stay readable. ByteDic stores
 * whole records of a 4-byte key and a 2-byte count one after another, while BitsList stores a
 * 4-byte length and then packs star values at 3 bits each. Numbers are little-endian and bits fill
 * each byte from the lowest up. Further tests cover the limits on counts and reads and writes at
 * byte edges.
 */
#include "game/foundation/BitsList.h"
#include "game/foundation/ByteDic.h"
#include "game/foundation/CuePiece.h"
#include "game/foundation/LevelFailRecord.h"
#include "game/foundation/StarBits.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SavedRecordsTest, FailRecordsMatchTheirGoldenBytes) {
    ByteDic<int, LevelFailRecord> fails;
    fails.AddOrUpdate(LevelFailRecord(37, 5));
    // The key 37 is 0x25 in the first four bytes and the count 5 fills the last two. No record
    // count comes before them.
    EXPECT_EQ(fails.ToBytes(), (Bytes{0x25, 0, 0, 0, 5, 0}));
    EXPECT_EQ(fails.ToBase64String(), "JQAAAAUA");
}

TEST(SavedRecordsTest, CuePiecesMatchTheirGoldenBytesWithSignedKeys) {
    ByteDic<int, CuePiece> pieces;
    pieces.AddOrUpdate(CuePiece(1003, 7));
    pieces.AddOrUpdate(CuePiece(-2, 1024));
    // Records follow in the order they were added. Key 1003 is EB 03 00 00 and -2 is FE FF FF FF
    // in two's complement, while the count 1024 is 00 04.
    EXPECT_EQ(pieces.ToBase64String(), "6wMAAAcA/v///wAE");

    ByteDic<int, CuePiece> loaded;
    ASSERT_TRUE(loaded.FromBase64String("6wMAAAcA/v///wAE").Ok());
    ASSERT_NE(loaded.TryGetValue(-2), nullptr);
    EXPECT_EQ(loaded.TryGetValue(-2)->Piece(), 1024);
    EXPECT_EQ(loaded.TryGetValue(1003)->Piece(), 7);
}

TEST(SavedRecordsTest, StarListsMatchTheirGoldenBytes) {
    const struct {
        std::vector<int> values;
        std::string base64;
    } cases[] = {
        {{}, "AAAAAA=="},
        {{3, 4, 2}, "AwAAAKMA"},
        {{1, 2, 3, 4, 0, 3, 2, 1, 4}, "CQAAANGIKQQ="},
    };
    for (const auto& c : cases) {
        BitsList<StarBits> stars;
        for (int v : c.values)
            stars.Add(StarBits(v));
        EXPECT_EQ(stars.ToBase64String(), c.base64);

        BitsList<StarBits> loaded;
        ASSERT_TRUE(loaded.FromBase64String(c.base64).Ok());
        ASSERT_EQ(loaded.Count(), static_cast<int>(c.values.size()));
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(loaded.Get(static_cast<int>(i)).Value().Value, c.values[i]) << c.base64 << " at " << i;
    }
}

TEST(SavedRecordsTest, CountsAreClampedOnWriteButReadAsStored) {
    const struct {
        int written;
        // Written counts are held to the range 0 to 1024, both by the setter and by the CuePiece
        // constructor.
        int stored;
    } cases[] = {{1025, 1024}, {-3, 0}, {1024, 1024}, {0, 0}, {17, 17}};
    for (const auto& c : cases) {
        LevelFailRecord fail(1, 0);
        fail.SetFailCount(c.written);
        EXPECT_EQ(fail.FailCount(), c.stored);
        EXPECT_EQ(CuePiece(1, c.written).Piece(), c.stored);
    }

    // A count field of 2000 (written by hand) reads back as stored and clamps at the next write.
    const Bytes raw{1, 0, 0, 0, 0xD0, 0x07};
    LevelFailRecord fail;
    fail.ReadFrom(raw, 0);
    EXPECT_EQ(fail.FailCount(), 2000);
    fail.SetFailCount(fail.FailCount() + 1);
    EXPECT_EQ(fail.FailCount(), 1024);
}

TEST(SavedRecordsTest, StarValueCrossingAByteLeavesEveryOtherBitAlone) {
    // Offsets 38 and 47 make the three bits straddle two bytes. Offset 32 starts on a byte edge
    // and 45 ends on one (bits 45 to 47).
    for (std::size_t offset : {std::size_t{38}, std::size_t{47}, std::size_t{32}, std::size_t{45}}) {
        // The value 5 is binary 101. Over 0x00 its outer bits must be set, and over 0xFF its
        // middle bit must be cleared, so a write that only ORs bits in would fail.
        for (std::uint8_t background : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
            Bytes buffer(8, background);
            StarBits(5).WriteToBits(buffer, offset);
            StarBits read;
            read.ReadFromBits(buffer, offset);
            EXPECT_EQ(read.Value, 5) << "offset " << offset;
            for (std::size_t bit = 0; bit < 64; ++bit) {
                if (bit >= offset && bit < offset + StarBits::BitSize)
                    continue;
                const bool set = (buffer[bit / 8] >> (bit % 8)) & 1;
                EXPECT_EQ(set, background != 0) << "offset " << offset << " disturbed bit " << bit;
            }
        }
    }
}

TEST(SavedRecordsTest, StarValueAboveSevenWritesOnlyItsThreeBits) {
    Bytes buffer(8, 0);
    StarBits(0xFF).WriteToBits(buffer, 32 + 3);
    // Only the low three bits count: 7 << 3 = 0x38. Unmasked, 0xFF << 3 would give 0xF8 here and
    // spill 0x07 into the next byte.
    EXPECT_EQ(buffer[4], 0x38);
    EXPECT_EQ(buffer[5], 0x00);
}

TEST(SavedRecordsTest, StarReadAtTheLastByteTreatsTheMissingByteAsZero) {
    const Bytes buffer{0xC0};
    StarBits read;
    read.ReadFromBits(buffer, 6);
    // Bits 6 and 7 of 0xC0 are set and bit 8 lies past the end, so the value is binary 011.
    EXPECT_EQ(read.Value, 3);
}

} // namespace
} // namespace game
