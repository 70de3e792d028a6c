#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a small child does with play and stop, and what the audio device
# gets (SDL's disk driver): each reading heard is the page from its start,
# a reading that was ended stops where it was, and nothing of it is heard
# after the reading that follows has begun. One run of the program a row.
source "$(dirname "$0")/lib.sh"
PROBE=${PROBE:?}
start_x
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/capture.raw" SDL_DISKAUDIODELAY=4
cp "$DATA_DIR/sz1.sys" "$WORK/sz1.sys"
mapfile -t records < <("$BIN_DIR/shizi-store" dump "$WORK/sz1.sys" | sed -n 2,11p | cut -f1)
# The readings are told apart by their recordings, one a syllable.
syllables=$("$BIN_DIR/shizi-store" dump "$WORK/sz1.sys" | sed -n 2,11p | cut -f2 | sort -u | wc -l)
[ "$syllables" -eq 10 ] || fail "the first two pages need ten different readings to be told apart"
page1="${records[*]:0:5}"
page2="${records[*]:5:5}"

CAPTURE="$WORK/capture.raw"

# The characters of both pages heard so far, in order, space-separated.
heard() {
  "$PROBE" "$CAPTURE" "$BIN_DIR/OroSound.dat" --heard "${records[@]}"
}

# A reading that was ended: the page's first characters, at least one.
ended_reading() {
  local -a chars
  read -r -a chars <<<"$1"
  local re="${chars[-1]}" i
  for ((i = ${#chars[@]} - 2; i >= 0; i--)); do re="${chars[i]}( $re)?"; done
  echo "$re"
}

heard_matches() { [[ "$(heard)" =~ $1 ]]; }

# True once the page's first character has been heard N times: each
# reading begins with it.
readings_begun() {
  local -a words
  read -r -a words <<<"$(heard)"
  local n=0 w
  for w in "${words[@]}"; do [ "$w" = "${records[0]}" ] && n=$((n + 1)); done
  [ $n -ge "$1" ]
}

PLAY=(516 536)
STOP=(634 538)
NEXT_PAGE=(172 497)

# A fresh program whose start-up sound has been played to its end, so that
# the readings reach the device unmixed.
begin_row() {
  CAPTURE="$WORK/capture.raw"
  rm -f "$CAPTURE" "$WORK/capture.heard"
  start_app
  wait_until 60 "$PROBE" "$CAPTURE" startup || fail "$1: the start-up sound was not played to its end"
  main=$(wait_for_window 800 600) || fail "$1: main window never shown"
}

# end_row NAME PATTERN: what is heard, once the last reading is complete,
# is exactly the pattern, and stays so until the program has ended.
end_row() {
  local pattern="^$2\$"
  wait_sparingly heard_matches "$pattern" || fail "$1: heard '$(heard)'"
  # The open device goes on writing into the renamed file; at its end the
  # program may open it once more, to silence it, which would start a new
  # capture.
  mv "$CAPTURE" "$WORK/capture.heard"
  CAPTURE="$WORK/capture.heard"
  press_until_exit "$main" Escape
  wait_for_exit
  heard_matches "$pattern" || fail "$1: by the end heard '$(heard)'"
  echo "ok: $1: heard $(heard)"
}

begin_row "play once"
click "$main" "${PLAY[@]}"
end_row "play once" "$page1"

# Stop while the second character is heard, then play again at once.
begin_row "stop then play"
click "$main" "${PLAY[@]}"
wait_sparingly heard_matches "^${records[0]} ${records[1]}" || fail "stop then play: the reading did not begin ('$(heard)')"
clicks_at_once "$main" "${STOP[@]}" "${PLAY[@]}"
end_row "stop then play" "$(ended_reading "$page1") $page1"

begin_row "stop, next page, play"
click "$main" "${PLAY[@]}"
wait_sparingly heard_matches "^${records[0]} ${records[1]}" || fail "stop, next page, play: the reading did not begin ('$(heard)')"
clicks_at_once "$main" "${STOP[@]}" "${NEXT_PAGE[@]}" "${PLAY[@]}"
end_row "stop, next page, play" "$(ended_reading "$page1") $page2"

# Each press once the reading before it is heard, as a child does who
# presses again and again.
begin_row "play five times"
for press in 1 2 3 4 5; do
  click "$main" "${PLAY[@]}"
  wait_sparingly readings_begun $press ||
    fail "play five times: press $press began no reading ('$(heard)')"
done
end_row "play five times" "($(ended_reading "$page1") ){4}$page1"
echo "ok"
