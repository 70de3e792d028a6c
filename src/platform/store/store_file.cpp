// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store/store_file.h"

#include <sodium.h>

#include <cstring>

#include "platform/little_endian.h"

namespace shizi {
namespace {

constexpr char kMagic[8] = {'S', 'H', 'Z', 'S', 'T', 'O', 'R', 'E'};
constexpr std::uint32_t kFormatVersion = 1;
constexpr std::uint32_t kArgon2id13 = 1;
// An SQLite image starts with a 100-byte header; anything shorter is none.
constexpr std::size_t kMinImageBytes = 100;

static_assert(kStoreNonceBytes == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(kStoreTagBytes == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(kStoreKeyBytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

using little_endian::StoreU32;
using little_endian::U32;

const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

std::optional<StoreHeader> ParseStoreHeader(std::string_view fileBytes) {
  if (fileBytes.size() < kStoreHeaderBytes + kMinImageBytes + kStoreTagBytes ||
      fileBytes.size() > kMaxStoreFileBytes) {
    return std::nullopt;
  }
  const unsigned char* p = Bytes(fileBytes);
  if (std::memcmp(p, kMagic, sizeof kMagic) != 0) return std::nullopt;
  if (U32(p + 8) != kFormatVersion || U32(p + 12) != kArgon2id13) return std::nullopt;
  StoreHeader header;
  header.cost = {U32(p + 16), U32(p + 20)};
  if (!IsAcceptedKdfCost(header.cost)) return std::nullopt;
  std::memcpy(header.salt.data(), p + 24, kStoreSaltBytes);
  std::memcpy(header.nonce.data(), p + 40, kStoreNonceBytes);
  return header;
}

std::size_t StoreImageBytes(std::string_view fileBytes) {
  return fileBytes.size() - kStoreHeaderBytes - kStoreTagBytes;
}

bool DecryptStoreImage(std::string_view fileBytes, const StoreKey& key, unsigned char* image) {
  const unsigned char* p = Bytes(fileBytes);
  unsigned long long imageBytes = 0;
  const int status = crypto_aead_xchacha20poly1305_ietf_decrypt(
      image, &imageBytes, nullptr, p + kStoreHeaderBytes, fileBytes.size() - kStoreHeaderBytes, p,
      kStoreHeaderBytes, p + 40, key.bytes());
  if (status != 0) {
    sodium_memzero(image, StoreImageBytes(fileBytes));
    return false;
  }
  return true;
}

std::string SealStoreImage(std::string_view image, const StoreKey& key, const StoreSalt& salt,
                           const KdfCost& cost) {
  std::string file(kStoreHeaderBytes + image.size() + kStoreTagBytes, '\0');
  auto* p = reinterpret_cast<unsigned char*>(file.data());
  std::memcpy(p, kMagic, sizeof kMagic);
  StoreU32(p + 8, kFormatVersion);
  StoreU32(p + 12, kArgon2id13);
  StoreU32(p + 16, cost.opslimit);
  StoreU32(p + 20, cost.memlimit);
  std::memcpy(p + 24, salt.data(), kStoreSaltBytes);
  FillRandom(p + 40, kStoreNonceBytes);
  unsigned long long sealedBytes = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(p + kStoreHeaderBytes, &sealedBytes, Bytes(image),
                                             image.size(), p, kStoreHeaderBytes, nullptr, p + 40,
                                             key.bytes());
  return file;
}

}  // namespace shizi
