// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The store file: an SQLite database image, encrypted whole.
//
//   offset  size  content
//   0       8     magic "SHZSTORE"
//   8       4     format version, 1 (little-endian, as every number here)
//   12      4     key derivation: 1 = Argon2id v1.3
//   16      4     Argon2id passes (opslimit)
//   20      4     Argon2id memory in bytes (memlimit)
//   24      16    salt of the key derivation
//   40      24    nonce
//   64      n+16  the database image (n bytes) encrypted with
//                 XChaCha20-Poly1305, the 64 header bytes as associated data,
//                 and its 16-byte tag
//
// Threat model. The data password keeps the character data from casual
// reading and editing: a file cannot be read without it, and a changed,
// cut or foreign file is refused as a whole instead of giving wrong records.
// The password is no secret from anyone who has the program: it is built
// into it, and six digits can be tried in full. Anyone with the program can
// therefore read and write these files; the encryption does not stop them.
// The key derivation's cost is kept small for that reason (store_key.h).
//
// In memory. The program keeps no more of the data than it uses: the
// database of each open store, decrypted, for as long as it is open (the
// page store for the whole run, the working copy for one lookup). The file
// read for an open and the image written for a save go as soon as they are
// decrypted or sealed, and what the store remembers of images it checked
// is a keyed digest of each (CheckedImages). Freed data is not wiped: it is
// what anyone with the program can read from the files. The password and
// the key are wiped (data_password.h, store_key.h) because they are small and
// unlock every file made with them, not because the data needs it.
//
// Every copy of a store and every rewrite gets a fresh random nonce; the
// key stays that of the source file (its salt and cost are kept), which
// XChaCha20 with random 192-bit nonces allows without limit that matters
// here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/store_key.h"

namespace shizi {

inline constexpr std::size_t kStoreHeaderBytes = 64;
inline constexpr std::size_t kStoreNonceBytes = 24;
inline constexpr std::size_t kStoreTagBytes = 16;
// Character data is a few hundred records; a bigger file is no store of
// ours, and refusing it bounds what an open may allocate.
inline constexpr std::size_t kMaxStoreFileBytes = 64u * 1024 * 1024;

struct StoreHeader {
  KdfCost cost;
  StoreSalt salt{};
  std::array<std::uint8_t, kStoreNonceBytes> nonce{};
};

// The header of a file's bytes: nothing when it is too short or too long,
// not of this format, or asks for a key derivation out of bounds.
std::optional<StoreHeader> ParseStoreHeader(std::string_view fileBytes);

// Size of the database image inside a file that ParseStoreHeader accepted.
std::size_t StoreImageBytes(std::string_view fileBytes);

// Decrypts the image into `image` (StoreImageBytes long). False when the key
// is wrong or any byte of the file was changed; `image` is then wiped.
bool DecryptStoreImage(std::string_view fileBytes, const StoreKey& key, unsigned char* image);

// A whole file for `image`, under `key` (made from `salt` and `cost`) and a
// fresh nonce.
std::string SealStoreImage(std::string_view image, const StoreKey& key, const StoreSalt& salt,
                           const KdfCost& cost);

}  // namespace shizi
