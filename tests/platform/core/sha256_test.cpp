// The hash that keeps the master access code, against the published test vectors: a slip in the
// padding or a round would still give 32 bytes, just the wrong ones.

#include "platform/core/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace pelk::core {
namespace {

std::string hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}
std::string hex(const Sha256Digest& d) { return hex(std::string_view(reinterpret_cast<const char*>(d.data()), 32)); }

TEST(Sha256, MatchesTheStandardsVectorsAcrossBlockEdges) {
    struct Case {
        std::string message, digest;
    };
    for (const Case& c : {
             Case{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
             Case{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
             Case{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                  "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
             // The length still fits the first block; it no longer does; a whole block of message.
             Case{std::string(55, 'x'), "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
             Case{std::string(56, 'x'), "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
             Case{std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
             Case{std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
         })
        EXPECT_EQ(hex(sha256(c.message)), c.digest) << c.message.size();
}

TEST(Sha256, HmacTakesShortAndLongKeys) {
    EXPECT_EQ(hex(hmacSha256(std::string(20, '\x0b'), "Hi There")),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    // A key longer than a block is hashed first.
    EXPECT_EQ(hex(hmacSha256(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(Sha256, Pbkdf2MatchesItsVectorsOverRoundsAndBlocks) {
    struct Case {
        std::string password, salt;
        std::uint32_t iterations;
        std::size_t length;
        std::string derived;
    };
    for (const Case& c : {
             Case{"password", "salt", 1, 32, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
             Case{"password", "salt", 4096, 32, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
             // Two blocks, the second cut short.
             Case{"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
                  "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
             Case{"passwd", "salt", 1, 64,
                  "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317"
                  "c71b845b1e30bd509112041d3a19783"},
         })
        EXPECT_EQ(hex(pbkdf2HmacSha256(c.password, c.salt, c.iterations, c.length)), c.derived) << c.password;
}

}  // namespace
}  // namespace pelk::core
