#!/usr/bin/env bash
# The shipped libraries as the program says them, in the built program
# folder: every word of 日语N5词汇 and 日语N4词汇 is said as its reading
# (checked against the voice's labels). The analysis runs on many words at a
# time, so the check takes about a minute a library. The example sentences
# are checked by `lxtool sentences LIBRARY --check`, which analyses one
# sentence at a time and takes too long for the suite.
set -u
LXTOOL=$1
PROGRAM_DIR=$2
. "$(dirname "$0")/../tools/support/checks.bash"

for lib in 日语N5词汇 日语N4词汇; do
  file="$PROGRAM_DIR/wordlib/$lib.lx"
  [ -f "$file" ] || { fail "$file is not built"; continue; }
  "$LXTOOL" accent "$file" --check >"$DIR/accent.txt" 2>"$DIR/err" || fail "$lib: $(cat "$DIR/err")"
  words=$("$LXTOOL" info "$file" | sed -n 's/^words: //p')
  [ "$(wc -l <"$DIR/accent.txt")" -eq "$words" ] || fail "$lib: accent printed $(wc -l <"$DIR/accent.txt") of $words words"
done
finish "shipped speech"
