/*
 * Computes SHA-256 digests, HMAC-SHA-256, and PBKDF2 keys built on that HMAC. A Hasher gathers
 * bytes into 64-byte blocks, and compress folds each full block into an eight-word state. finish
 * then pads the last block and writes the state out. KeyedHmac hashes the padded key into an inner
 * and an outer Hasher once, then copies them for each message, so pbkdf2HmacSha256 pays for the
 * key only once however many rounds it runs.
 */
#include "platform/core/sha256.h"

#include <cstring>

namespace pelk::core {

namespace {

// compress adds these one per round, in this order.
constexpr std::array<std::uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// The state every Hasher starts from.
constexpr std::array<std::uint32_t, 8> kStart = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// Every call passes an n between 1 and 31, so neither shift reaches 32.
constexpr std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

using State = std::array<std::uint32_t, 8>;

void compress(State& h, const std::uint8_t* block) {
    std::uint32_t w[64];
    // Each group of four bytes is read big-endian: bytes 01 02 03 04 make the word 0x01020304.
    for (int t = 0; t < 16; ++t)
        w[t] = std::uint32_t(block[4 * t]) << 24 | std::uint32_t(block[4 * t + 1]) << 16 |
               std::uint32_t(block[4 * t + 2]) << 8 | std::uint32_t(block[4 * t + 3]);
    // The other 48 words are each derived from four earlier ones, so w must be filled strictly in
    // order.
    for (int t = 16; t < 64; ++t) {
        std::uint32_t s0 = rotr(w[t - 15], 7) ^ rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        std::uint32_t s1 = rotr(w[t - 2], 17) ^ rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    // The eighth working word is called k because h already names the state.
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
    for (int t = 0; t < 64; ++t) {
        std::uint32_t t1 = k + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[t] + w[t];
        std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        k = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // Adding the working words back into the state, rather than replacing it, chains each block to
    // the ones before it.
    h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += k;
}

// A hash under way: the state after the whole blocks, and the bytes of the block begun.
struct Hasher {
    State h = kStart;
    std::uint8_t block[64] = {};
    // Bytes of block filled so far; add keeps this below 64 between calls.
    std::size_t used = 0;
    std::uint64_t total = 0;

    void add(std::string_view bytes) {
        total += bytes.size();
        for (char c : bytes) {
            block[used++] = static_cast<std::uint8_t>(c);
            if (used == 64) {
                compress(h, block);
                used = 0;
            }
        }
    }
    Sha256Digest finish() {
        std::uint64_t bits = total * 8;
        block[used++] = 0x80;
        // The 0x80 mark and the eight length bytes must fit in one block. With 55 message bytes,
        // used reaches 56 and everything fits; with 56 bytes, used reaches 57, so a zero-filled
        // block is compressed first.
        if (used > 56) {
            std::memset(block + used, 0, 64 - used);
            compress(h, block);
            used = 0;
        }
        std::memset(block + used, 0, 56 - used);
        // The bit count goes big-endian into the last eight bytes. finish changes both block and
        // state, so it runs only once on any Hasher.
        for (int i = 0; i < 8; ++i) block[56 + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
        compress(h, block);
        Sha256Digest out;
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 4; ++j) out[4 * i + j] = static_cast<std::uint8_t>(h[i] >> (24 - 8 * j));
        return out;
    }
};

std::string_view bytesOf(const Sha256Digest& d) { return {reinterpret_cast<const char*>(d.data()), d.size()}; }

// The HMAC's two keyed states, taken once: PBKDF2's rounds then cost two blocks each.
struct KeyedHmac {
    Hasher inner, outer;
    explicit KeyedHmac(std::string_view key) {
        // A key longer than 64 bytes is replaced by its digest, and a shorter one is zero-padded,
        // so k is always exactly one block.
        std::string k(64, '\0');
        if (key.size() > 64) {
            Sha256Digest d = sha256(key);
            std::memcpy(k.data(), d.data(), d.size());
        } else {
            std::memcpy(k.data(), key.data(), key.size());
        }
        std::string ipad = k, opad = k;
        for (std::size_t i = 0; i < 64; ++i) ipad[i] = char(ipad[i] ^ 0x36), opad[i] = char(opad[i] ^ 0x5c);
        // Each pad is one whole block, so both Hashers end up with a compressed state and nothing
        // pending.
        inner.add(ipad);
        outer.add(opad);
    }
    Sha256Digest operator()(std::string_view message) const {
        // Working on copies leaves the keyed states untouched, so one KeyedHmac serves any number
        // of messages.
        Hasher in = inner, out = outer;
        in.add(message);
        out.add(bytesOf(in.finish()));
        return out.finish();
    }
};

}  // namespace

Sha256Digest sha256(std::string_view bytes) {
    Hasher hasher;
    hasher.add(bytes);
    return hasher.finish();
}

Sha256Digest hmacSha256(std::string_view key, std::string_view message) { return KeyedHmac(key)(message); }

std::string pbkdf2HmacSha256(std::string_view password, std::string_view salt, std::uint32_t iterations,
                             std::size_t length) {
    KeyedHmac prf(password);
    std::string derived;
    // Each pass yields 32 bytes from the salt followed by a big-endian block index that counts
    // from 1. A length of 40 takes all of block 1 and 8 bytes of block 2; a length of 0 runs no
    // pass.
    for (std::uint32_t blockIndex = 1; derived.size() < length; ++blockIndex) {
        std::string first(salt);
        for (int shift = 24; shift >= 0; shift -= 8) first += static_cast<char>((blockIndex >> shift) & 0xff);
        Sha256Digest u = prf(first), sum = u;
        // Iterations of 0 and of 1 both give the first HMAC alone.
        for (std::uint32_t round = 1; round < iterations; ++round) {
            u = prf(bytesOf(u));
            for (std::size_t i = 0; i < sum.size(); ++i) sum[i] ^= u[i];
        }
        derived.append(bytesOf(sum).substr(0, length - derived.size()));
    }
    return derived;
}

}  // namespace pelk::core
