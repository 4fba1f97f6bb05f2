#!/usr/bin/env bash
# lxtool memory, end to end: a journal written with the sqlite3 shell, the
# cards printed for it (figures from the reference implementation), the
# journal left as it was, and the refusals.
set -u
LXTOOL=$1
. "$(dirname "$0")/support/checks.bash"

# The answers table as the program lays it out.
journal="$DIR/journal.sqlite"
row() {  # id day second word correct
  printf "INSERT INTO answers VALUES('%s','c0',%s,'%s','日语N5词汇','%s',%s,'',0,2.0);\n" \
    "$1" "$(( $(date -u -d "$2" +%s) + 36000 + $3 ))" "$2" "$4" "$5"
}
{
  echo "CREATE TABLE answers(id TEXT NOT NULL UNIQUE, computer TEXT NOT NULL, at INTEGER NOT NULL,"
  echo " day TEXT NOT NULL, library TEXT NOT NULL, word TEXT NOT NULL, correct INTEGER NOT NULL,"
  echo " typed TEXT NOT NULL, read_mode INTEGER NOT NULL, seconds REAL NOT NULL);"
  echo "PRAGMA user_version=2;"
  # 水: wrong, and ten days later wrong four times the same day.
  row a1 2026-01-11 0 水 0
  row a2 2026-01-01 0 水 0
  row a3 2026-01-11 60 水 0
  row a4 2026-01-11 120 水 0
  row a5 2026-01-11 180 水 0
  # 山: one right answer, in the journal twice (merged from two computers).
  row b1 2026-01-05 0 山 1
  row b2 2026-01-05 0 山 1
  # 海: answered on a day a clock far ahead gave it; it counts as today.
  row c1 2099-01-01 0 海 1
} | sqlite3 "$journal" || fail "make the journal"

today=$(date +%F)
printf '%s\n' $'word\tanswers\tlapses\tstability\tdifficulty\trecall\tdue' \
  "海	1	0	2.306500	2.118104	1.000000	$(date -d "$today + 2 days" +%F)" \
  $'山\t1\t0\t2.306500\t2.118104\t0.748836\t2026-01-07' \
  $'水\t5\t1\t0.011235\t9.936387\t0.371796\t2026-01-12' >"$DIR/expected"
before=$(hex "$journal")
expect_output "memory on a day" "$DIR/expected" "$LXTOOL" memory "$journal" --on 2026-01-18
[ -s "$DIR/err" ] && fail "memory wrote to stderr: $(cat "$DIR/err")"
[ "$(hex "$journal")" = "$before" ] || fail "memory changed the journal"
ls "$DIR" | grep -q -- '-wal\|-shm' && fail "memory left files beside the journal: $(ls "$DIR")"

# Too few answers to fit: the defaults, said on stderr.
expect_output "memory --fitted with few answers" "$DIR/expected" "$LXTOOL" memory "$journal" --fitted --on 2026-01-18
grep -q "the default parameters are used" "$DIR/err" || fail "--fitted did not say the defaults are used: $(cat "$DIR/err")"

# Recall today by default: 水 is months further past its day than on 2026-01-18.
"$LXTOOL" memory "$journal" >"$DIR/out" 2>"$DIR/err" || fail "memory without --on: $(cat "$DIR/err")"
awk -F'\t' '$1 == "水" && !($6 < 0.371796) { bad = 1 } END { exit bad }' "$DIR/out" || fail "recall today: $(cat "$DIR/out")"

# An empty journal: the header alone.
echo "CREATE TABLE answers(id TEXT, computer TEXT, at INTEGER, day TEXT, library TEXT, word TEXT, correct INTEGER, typed TEXT, read_mode INTEGER, seconds REAL);" |
  sqlite3 "$DIR/empty.sqlite"
printf 'word\tanswers\tlapses\tstability\tdifficulty\trecall\tdue\n' >"$DIR/header"
expect_output "memory of an empty journal" "$DIR/header" "$LXTOOL" memory "$DIR/empty.sqlite"

echo "not a journal" >"$DIR/text.sqlite"
expect_refusal "a file that is no journal" "无法读取学习记录" "$LXTOOL" memory "$DIR/text.sqlite"
expect_refusal "a missing journal" "找不到学习记录文件" "$LXTOOL" memory "$DIR/none.sqlite"
expect_refusal "a day that is not one" "YYYY-MM-DD" "$LXTOOL" memory "$journal" --on 2026-02-30
expect_refusal "--on without a day" "usage" "$LXTOOL" memory "$journal" --on
expect_refusal "no journal" "usage" "$LXTOOL" memory
expect_refusal "an unknown option" "usage" "$LXTOOL" memory "$journal" --fast

finish "lxtool memory"
