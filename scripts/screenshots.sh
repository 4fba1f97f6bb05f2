#!/usr/bin/env bash
# Screenshots of the program as a learner meets it under a window manager
# (openbox) on 1280x800, 800x600 and 640x480 screens: for each size
#   SIZE-first-login.png  a learner without a library logs in: the selection
#                         dialog offers the first level;
#   SIZE-groups.png       the first level opened for the first time, divided
#                         into groups as the grouping page recommends;
#   SIZE-answer.png       a long word answered wrongly with a long answer:
#                         the whole entry (word, reading, meaning, sentence
#                         and translation) beside the answer set against it;
#   SIZE-reading.png      after Esc the reading typed right: accepted, the
#                         sentence still in sight;
#   SIZE-collected.png    F12: the sign that the word was collected;
#   SIZE-help.png         the help guide open beside the study window (F1),
#                         the answer box and the study buttons clear;
#   SIZE-stats.png        学习统计 (F11): the calendar, and
#   SIZE-stats-days.png   每日学习 with its dates and labels;
#   SIZE-settings.png     参数设置 (F4) with the fonts really drawn;
#   SIZE-favourites.png   收藏管理 (F6), the highlighted favourite filled in;
#   SIZE-message.png      the group-end message over the full-screen (F5)
#                         study window.
# Needs a build with the tests (lexilark_probe, the program with the state
# probe, runs in a copy of the program folder) and the program folder laid
# out: cmake --build build --target lexilark_probe lxtool program_folder
#
#   scripts/screenshots.sh [BUILD_DIR] [OUT_DIR] [SIZE...]
#
# Not part of the test suite: its pictures are for looking at.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd) || exit 1
OUT=${2:-$BUILD/screenshots}
shift $(($# < 2 ? $# : 2))
SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(1280x800 800x600 640x480)
PROGRAM_FOLDER=$BUILD/Lexilark
LXTOOL=$BUILD/lxtool
PROBE_PROGRAM=$BUILD/tests/lexilark_probe

. "$ROOT/tests/e2e/session.sh"

for tool in Xvfb openbox xdotool import; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh installs it)"
done
[ -d "$PROGRAM_FOLDER" ] && [ -x "$LXTOOL" ] && [ -x "$PROBE_PROGRAM" ] ||
  fail "build lexilark_probe, lxtool and program_folder in $BUILD first"
mkdir -p "$OUT" || fail "cannot make $OUT"
OUT=$(cd "$OUT" && pwd)

T=$(mktemp -d "${TMPDIR:-/tmp}/lexilark-shots.XXXXXX") || fail "no temporary folder"
XVFB_PID="" WM_PID="" PROG_PID=""
trap 'stop_session; rm -rf "$T"' EXIT

# A library of two long entries in one group, so that promoting both ends
# the group with a message.
cat >"$T/words.txt" <<'EOF'
申し訳ありません
  [寒暄] 非常抱歉；实在对不起（比“すみません”郑重的道歉，用于向长辈、上司或客人赔礼）
お待たせしました
  [寒暄] 让您久等了
EOF

# shot NAME: the whole screen into OUT/SIZE-NAME.png, once the program has
# drawn what the last key asked for.
shot() {
  sleep 1
  import -window root "$OUT/$SIZE-$1.png" || fail "import could not take $SIZE-$1.png"
  echo "$OUT/$SIZE-$1.png"
}

# program_folder LASTLIBRARY: a fresh copy of the program folder whose
# administrator last studied LASTLIBRARY (none: a learner without one).
program_folder() {
  rm -rf "$T/prog" && cp -r "$PROGRAM_FOLDER" "$T/prog" || fail "cannot copy $PROGRAM_FOLDER"
  cp "$PROBE_PROGRAM" "$T/prog/lexilark" || fail "cannot copy $PROBE_PROGRAM"
  rm -rf "$T/prog/users" "$T/prog/backups" && mkdir -p "$T/prog/users/user0"
  "$LXTOOL" import "$T/words.txt" "$T/prog/users/user0/long.lx" --utf8 --editor shots --date 2026-12-11 >/dev/null ||
    fail "lxtool import failed"
  sed "s#<lastwordlib0>[^<]*</lastwordlib0>#<lastwordlib0>$1</lastwordlib0>#" \
    "$ROOT/data/preset/init.txt" >"$T/init.txt"
  "$LXTOOL" encode "$T/init.txt" "$T/prog/init.ini" --utf8 || fail "lxtool encode failed"
}

start_program() {
  coproc PROG { cd "$T/prog" && exec env QT_QPA_PLATFORM=xcb LEXILARK_STATE_PROBE=1 ./lexilark 2>"$T/program.log"; }
  PROG_PID=$PROG_PID
}

# click NAME: a click on the control NAME of the active window.
click() {
  ask "where $1"
  [ "$REPLY_LINE" != none ] || fail "$1 is not on the screen"
  xdotool mousemove $REPLY_LINE click 1
}

# leave WINDOW: Esc until WINDOW no longer has the keyboard.
leave() {
  local deadline=$((SECONDS + 30))
  until probe && [ "${S[active]-}" != "$1" ]; do
    [ $SECONDS -lt $deadline ] || fail "Esc did not close $1"
    xdotool key Escape
    sleep 0.5
  done
  await "the study window" active=formMain
}

# first_login SIZE: a learner without a library logs in.
first_login() {
  SIZE=$1
  start_xvfb "$SIZE"
  start_openbox
  program_folder ""
  start_program
  await "the start window" message=
  local deadline=$((SECONDS + 30))
  until probe && [ "${S[active]-}" = SelectWordLib ]; do
    [ $SECONDS -lt $deadline ] || fail "the selection dialog did not come up for a learner without a library"
    ask "where suiButton1"
    [ "$REPLY_LINE" != none ] && xdotool mousemove $REPLY_LINE click 1
    sleep 0.5
  done
  shot first-login
  click suiButton1
  await "studying the first level" active=formMain focus=EditInput
  xdotool key F3
  await "the grouping page" active=SelectWordLib
  shot groups
  leave SelectWordLib
  stop_session
}

# screens SIZE: one run of the program on a fresh screen of SIZE.
screens() {
  SIZE=$1
  start_xvfb "$SIZE"
  start_openbox
  program_folder long.lx
  start_program
  begin_studying

  # The reading typed for the word: wrong, and longer than a dozen
  # characters' room would hold whole.
  xdotool type --delay 40 "もうしわけありませんでした"
  xdotool key Return
  await "the answer judged" commentVisible=1
  shot answer

  # Esc, and the reading typed right: a new learner's reading is accepted.
  xdotool key Escape
  await "the box cleared" answer=
  xdotool type --delay 40 "もうしわけありません"
  xdotool key Return
  await "the reading judged" commentVisible=1
  shot reading

  xdotool key F12
  shot collected

  xdotool key F1
  await "the help guide" active=formHelp
  shot help
  leave formHelp

  xdotool key F11
  await "the statistics" active=formStats
  shot stats
  xdotool key ctrl+Tab
  shot stats-days
  leave formStats

  xdotool key F4
  await "the settings" active=formMakeWordLib
  shot settings
  leave formMakeWordLib

  xdotool key F6
  await "the favourites" active=formMakeWordLib
  shot favourites
  leave formMakeWordLib

  xdotool key space F5
  local tries=0
  await "the study window" focus=EditInput
  until probe && [ -n "${S[message]}" ]; do
    [ $tries -lt 6 ] || fail "promoting the group's words brought no message"
    xdotool key bracketright
    tries=$((tries + 1))
    sleep 0.5
  done
  shot message
  xdotool key Return
  stop_session
}

for size in "${SIZES[@]}"; do
  first_login "$size"
  screens "$size"
done
