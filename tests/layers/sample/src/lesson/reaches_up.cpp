// SPDX-License-Identifier: GPL-3.0-or-later
// A lesson file that reaches into the screens and the toolkit: the check
// must name both includes.
#include "lesson/lesson.h"
#include "platform/toolkit/toolkit.h"
#include "screens/main_window_names.h"
