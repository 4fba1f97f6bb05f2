#pragma once
// Kana as the speech needs it: what a reading is made of (morae, kana or
// not), its katakana form, and the phonemes a voice says for it. Texts are
// UTF-8.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/answercompare.h"  // IsHiragana, IsKatakana, IsKanji

std::u32string DecodeUtf8(std::string_view utf8);  // malformed bytes become U+FFFD
std::string EncodeUtf8(std::u32string_view text);

bool IsKanaChar(char32_t c);  // hiragana, katakana, or the long mark ー
bool HasKanji(std::string_view utf8);
// Hiragana, katakana and ー only, and at least one of them.
bool IsKanaText(std::string_view utf8);

std::string ToKatakana(std::string_view utf8);  // hiragana become katakana; the rest stays

// The morae of a kana text, each a kana with the small kana after it
// (きゃ, ファ); っ, ん and ー are morae of their own.
std::vector<std::string> SplitMorae(std::string_view utf8Kana);

// The phonemes a voice says for a kana text ("a", "k", "sh", "N", "cl" …);
// nothing for a text holding something other than kana.
std::optional<std::vector<std::string>> KanaPhonemes(std::string_view utf8Kana);

// Whether `said` (phonemes of the voice's labels) says `utf8Kana`. A
// devoiced vowel says its vowel, and the long vowels おう and えい may be
// said おお and ええ, as they are, and a closing particle は, へ or を (こんにちは)
// may be said わ, え or お.
bool PhonemesSayKana(const std::vector<std::string>& said, std::string_view utf8Kana);
