// SPDX-License-Identifier: GPL-3.0-or-later
// The ground pointing up: an output that includes the engine's interface.
#include "readaloud/recording_player.h"
