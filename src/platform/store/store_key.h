// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key that encrypts one store file, derived from the data password. It
// lives in guarded, locked memory (sodium_malloc) and is wiped when freed:
// an open store keeps it only because writing the file again (a renamed
// field, a copy) needs it.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace shizi {

inline constexpr std::size_t kStoreSaltBytes = 16;
inline constexpr std::size_t kStoreKeyBytes = 32;
using StoreSalt = std::array<std::uint8_t, kStoreSaltBytes>;

// Argon2id work factors, as written in the file header.
struct KdfCost {
  std::uint32_t opslimit = 0;  // passes over memory
  std::uint32_t memlimit = 0;  // bytes
  friend bool operator==(const KdfCost&, const KdfCost&) = default;
};

// The cost of every file this program writes. Argon2id with 256 KiB and two
// passes takes about 0.5 ms here: the whole lookup (open, decrypt, scan 400
// records, close) must stay within 10 ms on the interface thread, and the
// password is a six-digit number any copy of the program holds, so a costly
// derivation would slow every click and stop nobody.
inline constexpr KdfCost kStoreKdfCost{2, 256 * 1024};

// What a file header may ask for. A header outside these bounds is refused
// before any work, so a hostile file can make an open cost at most a few
// milliseconds and 4 MiB.
inline constexpr KdfCost kMinKdfCost{1, 8 * 1024};
inline constexpr KdfCost kMaxKdfCost{4, 4 * 1024 * 1024};
bool IsAcceptedKdfCost(const KdfCost& cost);

class StoreKey {
 public:
  // Nothing when the cost is out of bounds or memory is short.
  static std::unique_ptr<StoreKey> Derive(std::string_view password, const StoreSalt& salt,
                                          const KdfCost& cost);
  ~StoreKey();
  StoreKey(const StoreKey&) = delete;
  StoreKey& operator=(const StoreKey&) = delete;

  const unsigned char* bytes() const { return bytes_; }

 private:
  explicit StoreKey(unsigned char* bytes) : bytes_(bytes) {}
  unsigned char* bytes_;  // kStoreKeyBytes, from sodium_malloc
};

// Random bytes for salts and nonces.
void FillRandom(void* out, std::size_t size);

}  // namespace shizi
