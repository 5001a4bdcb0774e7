#include "base/digest.h"

#include <gtest/gtest.h>

// Known answers: the manifest's MD5 and CRC-32 must match what any other tool computes.
TEST(Digest, MatchesKnownAnswers) {
    EXPECT_EQ(base::Md5Hex(base::AsBytes("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(base::Md5Hex(base::AsBytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(base::Crc32(base::AsBytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(base::Crc32(base::AsBytes("")), 0u);
}
