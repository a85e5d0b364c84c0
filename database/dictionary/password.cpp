// The password of a dictionary. Only a one-way digest is stored: the password keys SipHash-2-4, which is
// iterated to make guessing dearer. Stored dictionaries rely on every detail of this.

#include <array>
#include <bit>
#include <cstring>

#include "database/dictionary/plain_text.h"
#include "tervane/database/dictionary.h"

namespace {

constexpr int kPasswordLength = sizeof(ddz_headerdatatype::password);
constexpr int kIterations = 20000;

using Words = std::array<uint64_t, 2>;
using Digest = std::array<uint8_t, kPasswordLength>;

/// The hash of an eight-byte message.
uint64_t keyedHash(const Words& key, uint64_t message) {
  uint64_t a = key[0] ^ 0x736f6d6570736575, b = key[1] ^ 0x646f72616e646f6d;
  uint64_t c = key[0] ^ 0x6c7967656e657261, d = key[1] ^ 0x7465646279746573;
  const auto mix = [&](int rounds) {
    for (int i = 0; i < rounds; ++i) {
      a += b, b = std::rotl(b, 13) ^ a, a = std::rotl(a, 32);
      c += d, d = std::rotl(d, 16) ^ c;
      a += d, d = std::rotl(d, 21) ^ a;
      c += b, b = std::rotl(b, 17) ^ c, c = std::rotl(c, 32);
    }
  };
  for (const uint64_t word : {message, uint64_t{sizeof message} << 56}) {
    d ^= word;
    mix(2);
    a ^= word;
  }
  c ^= 0xff;
  mix(4);
  return a ^ b ^ c ^ d;
}

/// All zeros for an empty password; otherwise the first byte is never 0.
Digest digestOf(const char* password) {
  Digest digest{};
  if (password == nullptr || *password == 0) return digest;

  Words key{}, state{};
  tervane::db::zb_copy_fixed_text(reinterpret_cast<char*>(key.data()), kPasswordLength, password, 0, false);
  for (int i = 0; i < kIterations; ++i) state = {state[1], keyedHash(key, state[1])};
  std::memcpy(digest.data(), state.data(), digest.size());
  digest[0] |= 0x80;
  return digest;
}

}  // namespace

void CZbDdz::setPassWord(const char* password) {
  std::memcpy(header_.password, digestOf(password).data(), kPasswordLength);
}

bool CZbDdz::checkPassWord(const char* password) const {
  return header_.password[0] == 0 ||
         std::memcmp(header_.password, digestOf(password).data(), kPasswordLength) == 0;
}
