// SPDX-License-Identifier: GPL-3.0-or-later
#include "flows/splash_progress.h"

namespace shizi {
namespace {

constexpr int kStep = 5;
constexpr int kFullWidth = 352;

}  // namespace

void GrowSplashBar(SplashView& splash) {
  const std::optional<int> width = splash.BarWidth();
  // A tick that still arrives after the close was asked for finds no bar
  // narrower than full, and only asks again.
  if (width && *width < kFullWidth)
    splash.SetBarWidth(*width + kStep);
  else
    splash.Close();
}

}  // namespace shizi
