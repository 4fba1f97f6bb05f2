#pragma once
// What is said for a word, and the accent shown on its reading: the
// library's reading is what counts. The written form is said where the
// synthesizer's analysis reads it as the library does (its accent is then
// the word's own: 雨 is not 飴), the kana reading otherwise. Texts are UTF-8.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/jtalkanalysis.h"
#include "core/jtalkrun.h"

// A reading longer than this is no word to say.
inline constexpr int kMaxSpokenMorae = 40;

// The kana said for a reading. A pattern rather than a word has a rule:
// the open places (～ 〜 … ‥) are left out, of alternatives (／ / ， 、 ；)
// the first is said, a part in brackets (optional) is left out, and
// spaces and ・ are dropped. What is left must be kana; else nothing is
// said and `problem` says why.
struct SpokenReading {
    std::string kana;
    bool pattern = false;  // the reading was a pattern: its accent is not shown
    std::string problem;   // for the learner; empty when there is kana to say
};
SpokenReading SpokenReadingOf(const std::string& utf8Reading);

// The reading a word is said by: its reading from the data lists, or the
// word itself when it is kana and has none.
std::string ReadingToSay(const std::string& utf8Word, const std::string& utf8Reading);

struct WordSpeech {
    enum class Said { Nothing, Written, Kana };
    Said said = Said::Nothing;
    std::string text;  // what the synthesizer was given
    // The accent drawn on the reading; nothing where the analysis cannot
    // give one for the library's reading (a kanji word said from its kana,
    // a pattern, an unknown word).
    std::optional<std::vector<AccentPhrase>> accent;
    std::vector<std::string> phonemes;  // what the voice said, from its labels
    std::string problem;                // why nothing was said
    bool synthesizerMissing = false;    // the synthesizer or its voice cannot work here
    JTalkRun run;                       // the last run, for its outcome
};

// Runs the synthesizer on one text; the sound goes to `wav` (or nowhere
// when it is empty).
using JTalkRunner = std::function<JTalkRun(const std::string& utf8Text, const std::filesystem::path& wav)>;

// Says the word as the program plays it, into `wav`.
WordSpeech MakeWordSpeech(const std::string& utf8Word, const std::string& utf8Reading, const std::filesystem::path& wav,
                          const JTalkRunner& run);

// The accent of a word from the analysis of what was said (see WordSpeech).
std::optional<std::vector<AccentPhrase>> WordAccentFrom(const std::vector<AnalysedWord>& analysis, bool saidWritten,
                                                        const std::string& utf8Word, const SpokenReading& spoken);

// Whether the analysis reads the text as `utf8Kana`.
bool AnalysisReadsAs(const std::vector<AnalysedWord>& analysis, const std::string& utf8Kana);

// The analyses of several texts from one run of the synthesizer: the texts
// are said one after another, each closed by "。", and the analysis split
// at those full stops (the labels at the pauses they make). A batch that
// does not split into its texts is analysed text by text. Nothing for a
// text the synthesizer could not analyse; `failure` receives a run that
// failed because the synthesizer cannot work.
struct TextAnalysis {
    std::vector<AnalysedWord> words;
    std::vector<std::string> phonemes;
    bool phonemesKnown = false;  // the labels could be split at the texts too
};
std::vector<std::optional<TextAnalysis>> AnalyseBatch(const std::vector<std::string>& utf8Texts, const JTalkRunner& run,
                                                      JTalkRun* failure = nullptr);

// What MakeWordSpeech decides for many words, from batches of analyses
// (without their sound): what is said, its accent, and, where the batch's
// labels could be split, what the voice said.
std::vector<WordSpeech> PlanWordSpeech(const std::vector<std::pair<std::string, std::string>>& utf8WordsAndReadings,
                                       const JTalkRunner& run, JTalkRun* failure = nullptr);

// The name of a word's sound in the speech cache: the voice, the written
// form and the reading decide what is said, so each makes its own sound.
std::string SpeechCacheName(const std::string& voiceId, const std::string& utf8Word, const std::string& utf8Reading);

// A sentence as it is said: where the analysis reads the word the sentence
// teaches otherwise than the library (降ります read おります for 降る),
// the word's kanji in the sentence are replaced by their reading.
struct SentenceWordCheck {
    bool found = false;          // the word (or its stem) stands in the sentence
    bool readAsLibrary = false;  // the analysis reads it as the library does
    std::string sayText;         // the sentence to give the synthesizer
    std::string putIn;           // the kana put in for the word's kanji, if any
};
SentenceWordCheck CheckSentenceWord(const std::string& utf8Sentence, const std::vector<AnalysedWord>& analysis,
                                    const std::string& utf8Word, const std::string& utf8Reading);

// Says an example sentence into `wav`: as written where the analysis reads
// the word it teaches as the library does, else with the library's reading
// put in. Nothing said (and `problem` set) for an empty or overlong
// sentence.
WordSpeech MakeSentenceSpeech(const std::string& utf8Sentence, const std::string& utf8Word,
                              const std::string& utf8Reading, const std::filesystem::path& wav, const JTalkRunner& run);
