// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store/store_key.h"

#include <sodium.h>

#include <cstdlib>

namespace shizi {
namespace {

void EnsureSodium() {
  // sodium_init is idempotent and thread-safe; it fails only when the
  // system cannot give random numbers, and then no store can be safe.
  if (sodium_init() < 0) std::abort();
}

}  // namespace

bool IsAcceptedKdfCost(const KdfCost& cost) {
  return cost.opslimit >= kMinKdfCost.opslimit && cost.opslimit <= kMaxKdfCost.opslimit &&
         cost.memlimit >= kMinKdfCost.memlimit && cost.memlimit <= kMaxKdfCost.memlimit;
}

std::unique_ptr<StoreKey> StoreKey::Derive(std::string_view password, const StoreSalt& salt,
                                           const KdfCost& cost) {
  static_assert(kStoreSaltBytes == crypto_pwhash_SALTBYTES);
  if (!IsAcceptedKdfCost(cost)) return nullptr;
  EnsureSodium();
  auto* bytes = static_cast<unsigned char*>(sodium_malloc(kStoreKeyBytes));
  if (!bytes) return nullptr;
  std::unique_ptr<StoreKey> key(new StoreKey(bytes));
  if (crypto_pwhash(bytes, kStoreKeyBytes, password.data(), password.size(), salt.data(),
                    cost.opslimit, cost.memlimit, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return nullptr;
  }
  return key;
}

StoreKey::~StoreKey() {
  // sodium_free wipes the bytes before giving the pages back.
  sodium_free(bytes_);
}

void FillRandom(void* out, std::size_t size) {
  EnsureSodium();
  randombytes_buf(out, size);
}

}  // namespace shizi
