// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text `shizi-bank dump` prints for a read sound bank: every key of both
// tables, every entry that a key stands for, and whether the reading stopped
// at damage. Other checks compare this text exactly.
#include <string>

#include "readaloud/bank/bank_tables.h"

namespace shizi {

std::string FormatBankDump(const BankTables& tables);

}  // namespace shizi
