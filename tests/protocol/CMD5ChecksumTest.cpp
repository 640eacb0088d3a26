/*
 * Tests the MD5 implementation against known digests and against OpenSSL as a second opinion.
 * Digests are compared as hex text, so that a failure prints readable values. The inputs centre on
 * the lengths where padding changes, and the data is fed whole, in pieces and as two runs, which
 * must all give one result.
 */
#include "protocol/CMD5Checksum.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using Digest = std::array<uint8_t, 16>;

Digest OurDigest(const std::vector<uint8_t>& data)
{
    Digest out{};
    EXPECT_EQ(CMD5Checksum::Digest(data.data(), data.size(), out.data()), 1);
    return out;
}

Digest OracleDigest(const std::vector<uint8_t>& data)
{
    Digest out{};
    unsigned int n = 0;
    // Returns 1 on success, which is checked so that a failed call is not mistaken for a digest of
    // zeros.
    EXPECT_EQ(EVP_Digest(data.data(), data.size(), out.data(), &n, EVP_md5(), nullptr), 1);
    return out;
}

std::string Hex(const Digest& d)
{
    std::string s;
    // Two hex digits and the terminating NUL.
    char buf[3];
    for (uint8_t b : d) {
        // The width keeps leading zeros: 7 becomes "07". Without it the text would come out
        // shorter than 32 characters.
        std::snprintf(buf, sizeof buf, "%02x", b);
        s += buf;
    }
    return s;
}

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed)
{
    // A fixed seed gives the same bytes on every run, so a failing length can be repeated.
    std::mt19937 rng(seed);
    std::vector<uint8_t> data(n);
    for (uint8_t& b : data)
        b = uint8_t(rng());
    return data;
}

TEST(MD5, MatchesTheReferenceSuite)
{
    struct Case {
        const char* input;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(OurDigest(Bytes(c.input))), c.digest) << '"' << c.input << '"';
}

TEST(MD5, AgreesWithOpenSslForEveryLengthUpTo300)
{
    // Padding adds one byte and an 8-byte length: 55 bytes fill one block of 64 exactly, and 56
    // need a second. The range crosses that step again at 120, 184 and 248.
    for (size_t n = 0; n <= 300; ++n) {
        const std::vector<uint8_t> data = RandomBytes(n, uint32_t(n) + 1);
        EXPECT_EQ(Hex(OurDigest(data)), Hex(OracleDigest(data))) << "length " << n;
    }
}

TEST(MD5, AgreesWithOpenSslOnOneMebibyte)
{
    // 1 << 20 bytes make 16384 full blocks, with the padding in a block of its own.
    const std::vector<uint8_t> data = RandomBytes(1 << 20, 7);
    EXPECT_EQ(Hex(OurDigest(data)), Hex(OracleDigest(data)));
}

// Pieces that straddle the 64-byte blocks and the padding boundary at 56 give the same digest.
TEST(MD5, UpdateInPiecesEqualsOneRun)
{
    const std::vector<uint8_t> data = RandomBytes(1000, 3);
    const Digest whole = OracleDigest(data);
    for (size_t piece : {1, 3, 55, 56, 63, 64, 65, 127, 999}) {
        CMD5Checksum checksum;
        // The last piece is cut to what is left: pieces of 127 cover 889 bytes in seven steps, and
        // the eighth has 111.
        for (size_t i = 0; i < data.size(); i += piece)
            checksum.Update(data.data() + i, std::min(piece, data.size() - i));
        Digest out{};
        checksum.Final(out.data());
        EXPECT_EQ(Hex(out), Hex(whole)) << "pieces of " << piece;
    }
}

// Two runs, split anywhere, around the one-block limit of 55 bytes and beyond it.
TEST(MD5, TwoRunsEqualOneRun)
{
    for (size_t n = 0; n <= 70; ++n) {
        const std::vector<uint8_t> data = RandomBytes(n, uint32_t(n) + 11);
        // Splits at 0 and at n leave one run empty, so that case is covered for each length.
        for (size_t split = 0; split <= n; ++split) {
            Digest out{};
            CMD5Checksum::Digest(std::span(data).first(split), std::span(data).subspan(split), out.data());
            EXPECT_EQ(Hex(out), Hex(OracleDigest(data))) << "length " << n << " split " << split;
        }
    }
}

} // namespace
