/*
 * Checks MD5Hex against known hex digests: first a table of text inputs, then inputs sized around
 * the 64-byte block edge and single raw bytes, so that padding across blocks and characters above
 * 127 are both covered.
 */
#include "foundation/md5.hpp"

#include <gtest/gtest.h>

namespace {

TEST(MD5Test, MatchesTheRfcTestSuite) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // Streaming the input into the failure message names the row that failed, since a wrong digest
    // alone does not show which input it came from.
    for (const auto& [text, digest] : cases) EXPECT_EQ(MD5Hex(text), digest) << '"' << text << '"';
}

TEST(MD5Test, BlockBoundariesAndRawBytes) {
    // 55 bytes fit one completed block, 56 and 64 need a second one.
    EXPECT_EQ(MD5Hex(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
    // With 56 bytes, the padding byte and the 8-byte length no longer fit in the 64-byte block,
    // because 56 + 1 + 8 = 65, so a second block is needed.
    EXPECT_EQ(MD5Hex(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
    EXPECT_EQ(MD5Hex(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
    // Codes 0 and 255 hash as the bytes 0x00 and 0xFF.
    EXPECT_EQ(MD5Hex(std::string(1, '\0')), "93b885adfe0da089cdf634904fd59f71");
    EXPECT_EQ(MD5Hex(std::string(1, '\xff')), "00594fd4f42ba43fc1ca0427a0576295");
    // The explicit length of 2 is needed because a plain literal would end at its leading zero
    // byte.
    EXPECT_EQ(MD5Hex(std::string("\x00\xff", 2)), "d07d34efac6328007ad67c7e0a985e00");
}

}  // namespace
