#pragma once
// What the speech synthesizer's trace says about a text: its text analysis
// (one line per word: surface, part of speech, base form, reading,
// pronunciation, accent type / morae, chain rule, chain flag), the accent
// phrases those words form, and the phonemes of the labels the voice was
// driven with. All texts are UTF-8, as the synthesizer reads and writes them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct AnalysedWord {
    std::string surface;
    std::string partOfSpeech;  // the first field of the part of speech: 名詞, 動詞, 記号 …
    std::string base;          // the dictionary form
    std::string reading;       // katakana, as written (トウキョウ)
    std::string pron;          // katakana, as said (トーキョー)
    // The accent type of the accent phrase this word starts (the synthesizer
    // has already combined a phrase's words by their chain rules and put the
    // result on its first word) and the word's own morae.
    int accent = -1;
    int morae = -1;
    // 1: the word joins the accent phrase of the word before; anything else
    // starts a new one.
    int chainFlag = -1;
};

// The lines between "[Text analysis result]" and the next section of a
// trace; a line that does not have the fields is left out.
std::vector<AnalysedWord> ParseTextAnalysis(std::string_view trace);

// The phonemes of the "[Output label]" section in order, silences and
// pauses left out (devoiced vowels keep their capital: "U").
std::vector<std::string> ParseLabelPhonemes(std::string_view trace);
// The same phonemes cut at every silence and pause: one group per stretch
// of speech.
std::vector<std::vector<std::string>> ParseLabelPhonemeGroups(std::string_view trace);

// One accent phrase: its morae and where its pitch falls (0: it does not
// fall, n: after its n-th mora).
struct AccentPhrase {
    int morae = 0;
    int fall = 0;
    bool operator==(const AccentPhrase&) const = default;
};

// The accent phrases of an analysis; nothing when a word has no morae
// (punctuation, a symbol the analyser could only skip) or a phrase's accent
// lies outside it.
std::optional<std::vector<AccentPhrase>> AccentPhrasesOf(const std::vector<AnalysedWord>& words);

// The analysed reading of the whole text: the words' readings joined, in
// katakana ("" when a word has none).
std::string AnalysedReading(const std::vector<AnalysedWord>& words);

// "1", "0+0" (one number per phrase), or "-" for none.
std::string AccentText(const std::optional<std::vector<AccentPhrase>>& phrases);
// The phrases with their morae, "1/2+0/3", or "-" for none, as the speech
// cache keeps them beside the sound; and the reverse (nothing for "-" or
// a text that is not one).
std::string AccentPhrasesText(const std::optional<std::vector<AccentPhrase>>& phrases);
std::optional<std::vector<AccentPhrase>> ParseAccentPhrases(std::string_view text);

// Whether each mora of a phrase is said high: 平板 (0) starts low and stays
// high, 頭高 (1) starts high and falls, n starts low and falls after mora n.
std::vector<bool> HighMorae(const AccentPhrase& phrase);
