#!/usr/bin/env bash
# lxtool accent and speak, end to end with the real synthesizer: words that
# learners confuse get their own accents, the library's reading wins over
# the analyser's, patterns and bad readings have their rule, and nothing
# half-made is left behind.
set -u
LXTOOL=$1
VOICE=$2
. "$(dirname "$0")/support/checks.bash"

# A program folder: a library and its readings (lx2.en) beside wordlib/.
# The program looks a reading up within 100 bytes of its word, so 長い,
# whose reading is 500 kana long, has none and is not said.
mkdir -p "$DIR/prog/wordlib"
words=(雨 飴 箸 橋 端 神 紙 花 鼻 柿 牡蠣 日本 勉強する ひげ ～について ABC 長い)
readings=(あめ あめ はし はし はし かみ かみ はな はな かき かき にほん べんきょうする "" ～について abc "$(printf 'な%.0s' $(seq 500))")
: >"$DIR/words.txt"
printf '\n' >"$DIR/lx2.txt"
for i in "${!words[@]}"; do
  printf '%s\n  [名] 义%d\n' "${words[$i]}" "$i" >>"$DIR/words.txt"
  [ -n "${readings[$i]}" ] && printf '%s\t%s\n' "${words[$i]}" "${readings[$i]}" >>"$DIR/lx2.txt"
done
"$LXTOOL" import "$DIR/words.txt" "$DIR/prog/wordlib/test.lx" --utf8 --editor t --date 2026-12-13 >/dev/null 2>"$DIR/err" ||
  fail "import: $(cat "$DIR/err")"
"$LXTOOL" encode "$DIR/lx2.txt" "$DIR/prog/lx2.en" --utf8 || fail "encode lx2.en"

cat >"$DIR/accent.expected" <<END
雨	あめ	1
飴	あめ	0
箸	はし	1
橋	はし	2
端	はし	0
神	かみ	1
紙	かみ	2
花	はな	2
鼻	はな	0
柿	かき	0
牡蠣	かき	1
日本	にほん	-
勉強する	べんきょうする	0+0
ひげ	ひげ	0
～について	～について	-
ABC	abc	-
長い		-
END
# The two words that cannot be said are named by --check.
if "$LXTOOL" accent "$DIR/prog/wordlib/test.lx" --voice "$VOICE" --check >"$DIR/out" 2>"$DIR/err"; then
  fail "accent --check passed words that cannot be said"
fi
cmp -s "$DIR/accent.expected" "$DIR/out" || fail "accent: output differs:
$(diff "$DIR/accent.expected" "$DIR/out")"
grep -q "ABC (abc) is not said" "$DIR/err" || fail "accent --check does not name ABC: $(cat "$DIR/err")"
grep -q "^lxtool: 2 words are not said" "$DIR/err" || fail "accent --check does not count 2: $(cat "$DIR/err")"
grep -q "雨" "$DIR/err" && fail "accent --check named a word said as its reading: $(cat "$DIR/err")"

# speak: one file per word said, the others named; nothing half-made.
if "$LXTOOL" speak "$DIR/prog/wordlib/test.lx" --voice "$VOICE" --out "$DIR/wav" >"$DIR/out" 2>"$DIR/err"; then
  fail "speak succeeded though two words cannot be said"
fi
for w in 雨 飴 牡蠣 日本 勉強する ひげ ～について; do
  [ "$(head -c 4 "$DIR/wav/$w.wav" 2>/dev/null)" = RIFF ] || fail "speak: no wave file for $w"
done
for w in ABC 長い; do
  [ -e "$DIR/wav/$w.wav" ] && fail "speak: a file for $w, which cannot be said"
  grep -q "^lxtool: $w is not said" "$DIR/err" || fail "speak does not name $w: $(cat "$DIR/err")"
done
ls "$DIR/wav" | grep -v '\.wav$' && fail "speak left other files: $(ls "$DIR/wav")"

# One reading.
"$LXTOOL" speak --reading あめ --voice "$VOICE" --out "$DIR/ame.wav" 2>"$DIR/err" || fail "speak --reading: $(cat "$DIR/err")"
[ "$(head -c 4 "$DIR/ame.wav")" = RIFF ] || fail "speak --reading wrote no wave file"
for bad in abc 123 '' '!?'; do
  expect_refusal "speak --reading '$bad'" "is not said" "$LXTOOL" speak --reading "$bad" --voice "$VOICE" --out "$DIR/bad.wav"
  [ -e "$DIR/bad.wav" ] || [ -e "$DIR/bad.wav.part" ] && fail "speak --reading '$bad' left a file"
done

# A voice that is not one, a voice or a program that is missing: what to do.
head -c 4000 /dev/zero | tr '\0' 'Z' >"$DIR/garbage.htsvoice"
expect_refusal "garbage voice" "语音文件无法使用" "$LXTOOL" speak --reading あめ --voice "$DIR/garbage.htsvoice" --out "$DIR/g.wav"
expect_refusal "missing voice" "no voice file" "$LXTOOL" accent "$DIR/prog/wordlib/test.lx" --voice "$DIR/none.htsvoice"
expect_refusal "no open_jtalk" "open-jtalk" env PATH=/nonexistent "$LXTOOL" accent "$DIR/prog/wordlib/test.lx" --voice "$VOICE"
mkdir -p "$DIR/alone" && cp "$DIR/prog/wordlib/test.lx" "$DIR/alone/"
expect_refusal "no readings" "lx2.en" "$LXTOOL" accent "$DIR/alone/test.lx" --voice "$VOICE"
expect_refusal "usage" "usage" "$LXTOOL" speak "$DIR/prog/wordlib/test.lx"
expect_refusal "option without value" "needs a value" "$LXTOOL" accent "$DIR/prog/wordlib/test.lx" --voice

finish speech
