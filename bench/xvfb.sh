# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmarks that run the real program: one X server of
# their own for the whole run.
#   start_xvfb WORK_FOLDER XVFB_SCREEN_ARGUMENTS...
# sets xvfb (its process, for the caller's clean-up) and DISPLAY.
start_xvfb() {
  local work=$1 display
  shift
  mkfifo "$work/displayfd"
  # -noreset: a server resets when its last client leaves, and a program
  # started in that moment cannot connect; the benchmarks start many.
  Xvfb -displayfd 3 "$@" -nolisten tcp -noreset 3>"$work/displayfd" >/dev/null 2>&1 &
  xvfb=$!
  read -r display <"$work/displayfd"
  export DISPLAY=":$display"
}
