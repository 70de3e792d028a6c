// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/password/data_password.h"

#include <sodium.h>

#include <cstdio>

namespace shizi {

DataPassword::DataPassword() {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%06ld",
                static_cast<long>(SHIZI_DATA_PASSWORD_SEED % 1000000));
  text_.assign(digits, 6);
  sodium_memzero(digits, sizeof digits);
}

DataPassword::~DataPassword() { sodium_memzero(text_.data(), text_.size()); }

}  // namespace shizi
