// SPDX-License-Identifier: GPL-3.0-or-later
#include "readaloud/bank/ht_dict.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "readaloud/bank/bank_archive.h"

namespace shizi {

namespace {

// A recording (tens of kilobytes) is filled from the file at once, so zeroing
// it first would only cost time. A larger block may be one the file cuts
// short; calloc gives it as fresh zero pages, so its zeros cost nothing.
constexpr std::size_t kZeroPagesFrom = std::size_t{1} << 20;

}  // namespace

DataBlock::DataBlock(std::size_t size) : size_(size), madeZero_(size >= kZeroPagesFrom) {
  std::size_t bytes = size ? size : 1;
  owned_.reset(static_cast<std::uint8_t*>(madeZero_ ? std::calloc(bytes, 1) : std::malloc(bytes)));
  if (!owned_) throw std::bad_alloc();
  bytes_ = owned_.get();
}

DataBlock DataBlock::Lent(const std::uint8_t* bytes, std::size_t size) { return {bytes, size}; }

void DataBlock::ZeroFrom(std::size_t filled) {
  if (!madeZero_ && filled < size_) std::memset(owned_.get() + filled, 0, size_ - filled);
}

void DataBlock::Free::operator()(std::uint8_t* p) const { std::free(p); }

const ArchiveClass classCHtDict{"CHtDict", 0, &CHtDict::CreateObject};

std::unique_ptr<CHtDict> CHtDict::CreateObject() { return std::make_unique<CHtDict>(); }

void CHtDict::Serialize(BankArchive& ar) {
  m_strName = ar.ReadText();
  m_strInfo = ar.ReadText();
  m_dSize = ar.ReadDouble();
  if (m_dSize == 0 || std::isnan(m_dSize)) return;
  if (m_dSize < 0 || std::isinf(m_dSize)) ar.Damaged("size negative or infinite");
  // Sizes from kMaxBlockBytes + 1 up truncate to more than the bound.
  if (!(m_dSize < static_cast<double>(BankArchive::kMaxBlockBytes) + 1)) {
    ar.Damaged("size too large for a block");
  }
  std::size_t size = static_cast<std::size_t>(m_dSize);  // truncates toward zero
  if (!ar.DataMayFit(size)) ar.Damaged("file ends inside an entry's data");
  if (const std::uint8_t* lent = ar.LendData(size)) {
    m_hData = DataBlock::Lent(lent, size);
    return;
  }
  DataBlock block(size);
  block.ZeroFrom(ar.ReadData(block.data(), block.size()));
  m_hData = std::move(block);
}

}  // namespace shizi
