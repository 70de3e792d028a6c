// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keyboard in classroom mode: every key of every window of the program
// does nothing, except Escape held for two seconds, which then acts as
// Escape does on the window in front. Interface thread only.
namespace shizi::ui {

// Takes the keys from now until the process ends; once is enough.
void KeepKeysForClassroom();

}  // namespace shizi::ui
