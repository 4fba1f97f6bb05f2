#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "core/jtalkanalysis.h"
#include "core/kana.h"
#include "core/speechcache.h"
#include "core/wordspeech.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A trace as the synthesizer writes it: the text analysis of a compound
// (東京駅: 東京 0/4 and 駅 joined by its chain rule into one phrase falling
// after its fourth mora), a comma, a second phrase, and the labels.
const char* const kTrace =
    "[Text analysis result]\n"
    "東京,名詞,固有名詞,地域,一般,*,*,東京,トウキョウ,トーキョー,4/4,C2,-1\n"
    "駅,名詞,接尾,地域,*,*,*,駅,エキ,エキ,1/2,C3,1\n"
    "、,記号,読点,*,*,*,*,、,、,、,0/0,*,0\n"
    "一つ,名詞,一般,*,*,*,*,一つ,ヒトツ,ヒ’トツ,2/3,C1,0\n"
    "\n"
    "[Output label]\n"
    "0 5550000 xx^xx-sil+t=o/A:xx+xx+xx/B:xx\n"
    "5550000 6100000 xx^sil-t+o=o/A:-3+1+6/B:xx\n"
    "6100000 6850000 sil^t-o+o=ky/A:-3+1+6/B:xx\n"
    "6850000 7000000 t^o-pau+h=i/A:xx\n"
    "7000000 7100000 o^pau-h+I=t/A:xx\n"
    "7100000 7200000 pau^h-I+t=o/A:xx\n"
    "7200000 7300000 h^I-sil+xx=xx/A:xx\n"
    "\n"
    "[Global parameter]\n"
    "Sampring frequency -> 48000(Hz)\n";

const char* Voice() { return LEXILARK_VOICE_FILE; }

JTalkRunner Runner(const JTalkVoice& voice) {
    return [voice](const std::string& text, const fs::path& wav) { return RunJTalk(voice, text, wav); };
}

JTalkVoice ShippedVoice() {
    JTalkVoice voice;
    voice.voice = Voice();
    return voice;
}

}  // namespace

TEST(TextAnalysis, ReadsEveryFieldAndJoinsPhrasesByTheirChainFlags) {
    const std::vector<AnalysedWord> words = ParseTextAnalysis(kTrace);
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[0].surface, "東京");
    EXPECT_EQ(words[0].reading, "トウキョウ");
    EXPECT_EQ(words[0].pron, "トーキョー");
    EXPECT_EQ(words[0].accent, 4);
    EXPECT_EQ(words[0].morae, 4);
    EXPECT_EQ(words[1].chainFlag, 1);
    EXPECT_EQ(words[2].surface, "、");
    EXPECT_EQ(words[2].partOfSpeech, "記号");
    EXPECT_EQ(words[3].pron, "ヒトツ");  // the nucleus mark is no sound
    EXPECT_EQ(words[3].base, "一つ");

    // The comma has no morae: no accent can be drawn for all of it.
    EXPECT_FALSE(AccentPhrasesOf(words));
    const std::vector<AnalysedWord> withoutComma = {words[0], words[1], words[3]};
    const auto phrases = AccentPhrasesOf(withoutComma);
    ASSERT_TRUE(phrases);
    EXPECT_EQ(*phrases, (std::vector<AccentPhrase>{{6, 4}, {3, 2}}));
    EXPECT_EQ(AccentText(phrases), "4+2");
    EXPECT_EQ(AccentText(std::nullopt), "-");
    EXPECT_EQ(ParseAccentPhrases(AccentPhrasesText(phrases)), phrases);
    EXPECT_FALSE(ParseAccentPhrases("-"));
    EXPECT_FALSE(ParseAccentPhrases("3/2"));  // a fall past the phrase's end
    EXPECT_FALSE(ParseAccentPhrases("1/x"));
    EXPECT_EQ(AnalysedReading(withoutComma), "トウキョウエキヒトツ");

    EXPECT_EQ(ParseLabelPhonemes(kTrace), (std::vector<std::string>{"t", "o", "h", "I"}));
    EXPECT_EQ(ParseLabelPhonemeGroups(kTrace).size(), 2u);
    EXPECT_TRUE(ParseTextAnalysis("no trace at all").empty());
}

TEST(TextAnalysis, HighMoraeFollowTheAccentType) {
    struct Case {
        AccentPhrase phrase;
        std::vector<bool> high;
    };
    const std::vector<Case> cases = {
        {{2, 0}, {false, true}},                // 平板: あめ (飴)
        {{2, 1}, {true, false}},                // 頭高: あめ (雨)
        {{2, 2}, {false, true}},                // 尾高: はな (花), the fall comes after it
        {{4, 2}, {false, true, false, false}},  // 中高
        {{1, 0}, {true}},
        {{1, 1}, {true}},
    };
    for (const Case& c : cases) EXPECT_EQ(HighMorae(c.phrase), c.high) << c.phrase.morae << "/" << c.phrase.fall;
}

TEST(SpokenReading, PatternsHaveARuleAndWhatIsNoKanaIsNotSaid) {
    struct Case {
        const char* reading;
        const char* kana;  // empty: not said
        bool pattern;
    };
    const std::string longReading = [] {
        std::string r;
        for (int i = 0; i < 500; ++i) r += "あ";
        return r;
    }();
    const std::vector<Case> cases = {
        {"あめ", "あめ", false},
        {"けしゴム", "けしゴム", false},
        {"コーヒー・カップ", "コーヒーカップ", false},
        {"～について", "について", true},
        {"…ながら", "ながら", true},
        {"から～まで", "からまで", true},
        {"あう／あい", "あう", true},
        {"～から/～まで", "から", true},
        {"（お）ちゃ", "ちゃ", true},
        {"", "", false},
        {"abc", "", false},
        {"あめ1", "", false},
        {"★", "", false},
        {"～", "", true},
        {longReading.c_str(), "", false},
    };
    for (const Case& c : cases) {
        const SpokenReading spoken = SpokenReadingOf(c.reading);
        EXPECT_EQ(spoken.kana, c.kana) << c.reading;
        EXPECT_EQ(spoken.problem.empty(), *c.kana != '\0') << c.reading;
        if (*c.kana) {
            EXPECT_EQ(spoken.pattern, c.pattern) << c.reading;
        }
    }
    EXPECT_EQ(ReadingToSay("ひげ", ""), "ひげ");  // a kana word is its own reading
    EXPECT_EQ(ReadingToSay("雨", ""), "");
}

TEST(Kana, PhonemesOfTheVoiceSayAReadingWithItsLongAndDevoicedVowels) {
    struct Case {
        const char* kana;
        std::vector<std::string> said;
        bool says;
    };
    const std::vector<Case> cases = {
        {"とうきょう", {"t", "o", "o", "ky", "o", "o"}, true},
        {"とうきょう", {"t", "o", "u", "ky", "o", "u"}, true},
        {"せんせい", {"s", "e", "N", "s", "e", "e"}, true},
        {"かき", {"k", "a", "k", "I"}, true},
        {"がっこう", {"g", "a", "cl", "k", "o", "o"}, true},
        {"しゃしん", {"sh", "a", "sh", "i", "N"}, true},
        {"コーヒー", {"k", "o", "o", "h", "i", "i"}, true},
        {"こんにちは", {"k", "o", "N", "n", "i", "ch", "i", "w", "a"}, true},
        {"では", {"d", "e", "w", "a"}, true},
        {"はな", {"w", "a", "n", "a"}, false},
        {"あめ", {"a", "m", "a"}, false},
        {"あめ", {"a", "m", "e", "a"}, false},
        {"おもう", {"o", "m", "a", "u"}, false},
        {"abc", {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PhonemesSayKana(c.said, c.kana), c.says) << c.kana;
    EXPECT_EQ(SplitMorae("きょうしつ"), (std::vector<std::string>{"きょ", "う", "し", "つ"}));
    EXPECT_EQ(ToKatakana("けしゴム"), "ケシゴム");
}

// Words learners confuse differ only in their accent; each is said from its
// written form, so each gets its own, and one analysis of many words at a
// time gives what the word said alone gives.
TEST(WordSpeech, ConfusableWordsGetTheirOwnAccents) {
    struct Case {
        const char* word;
        const char* reading;
        const char* accent;
    };
    const std::vector<Case> cases = {
        {"雨", "あめ", "1"}, {"飴", "あめ", "0"}, {"箸", "はし", "1"},   {"橋", "はし", "2"},
        {"端", "はし", "0"}, {"神", "かみ", "1"}, {"紙", "かみ", "2"},   {"花", "はな", "2"},
        {"鼻", "はな", "0"}, {"柿", "かき", "0"}, {"牡蠣", "かき", "1"},
    };
    TempFolder dir;
    std::vector<std::pair<std::string, std::string>> asked;
    for (const Case& c : cases) asked.emplace_back(c.word, c.reading);
    const std::vector<WordSpeech> planned = PlanWordSpeech(asked, Runner(ShippedVoice()));
    ASSERT_EQ(planned.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const WordSpeech alone = MakeWordSpeech(c.word, c.reading, dir / "w.wav", Runner(ShippedVoice()));
        EXPECT_EQ(alone.said, WordSpeech::Said::Written) << c.word << ": " << alone.problem;
        EXPECT_EQ(AccentText(alone.accent), c.accent) << c.word;
        EXPECT_TRUE(PhonemesSayKana(alone.phonemes, c.reading)) << c.word;
        EXPECT_TRUE(IsWholeWave(dir / "w.wav")) << c.word;
        EXPECT_EQ(planned[i].said, WordSpeech::Said::Written) << c.word;
        EXPECT_EQ(AccentText(planned[i].accent), c.accent) << c.word << " in a batch";
        EXPECT_TRUE(PhonemesSayKana(planned[i].phonemes, c.reading)) << c.word << " in a batch";
    }
}

// Where the analyser reads the kanji otherwise than the library, the kana
// are said, and kana cannot tell which homophone's accent is meant.
TEST(WordSpeech, TheLibrarysReadingIsSaidAndAccentsAreNeverGuessed) {
    struct Case {
        const char* word;
        const char* reading;
        WordSpeech::Said said;
        const char* accent;
    };
    const std::vector<Case> cases = {
        {"日本", "にほん", WordSpeech::Said::Kana, "-"},    // the analyser says にっぽん
        {"一日", "ついたち", WordSpeech::Said::Kana, "-"},  // and いちにち here
        {"一日", "いちにち", WordSpeech::Said::Written, "4"},
        {"勉強する", "べんきょうする", WordSpeech::Said::Written, "0+0"},
        {"ひげ", "", WordSpeech::Said::Kana, "0"},                  // a kana word is its own reading
        {"～について", "～について", WordSpeech::Said::Kana, "-"},  // a pattern: its accent is not shown
        {"消しゴム", "けしゴム", WordSpeech::Said::Written, "0"},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        const WordSpeech speech = MakeWordSpeech(c.word, c.reading, dir / "w.wav", Runner(ShippedVoice()));
        EXPECT_EQ(speech.said, c.said) << c.word << ": " << speech.problem;
        EXPECT_EQ(AccentText(speech.accent), c.accent) << c.word;
        const std::string kana = SpokenReadingOf(ReadingToSay(c.word, c.reading)).kana;
        EXPECT_TRUE(PhonemesSayKana(speech.phonemes, kana)) << c.word;
    }
}

TEST(WordSpeech, BadReadingsAreNotGivenToTheSynthesizer) {
    std::atomic<int> runs{0};
    const JTalkRunner counting = [&](const std::string&, const fs::path&) {
        ++runs;
        return JTalkRun{};
    };
    const std::string longReading(1500, 'a');
    for (const std::string& reading : {std::string("abc"), std::string("123"), std::string("!?#"), std::string(),
                                       longReading, std::string("あ\nめ")}) {
        const WordSpeech speech = MakeWordSpeech("雨", reading, {}, counting);
        EXPECT_EQ(speech.said, WordSpeech::Said::Nothing) << reading;
        EXPECT_FALSE(speech.problem.empty()) << reading;
        EXPECT_FALSE(speech.synthesizerMissing);
    }
    EXPECT_EQ(runs, 0);
}

TEST(WordSpeech, AMissingOrBrokenSynthesizerIsSaidWithWhatToInstall) {
    TempFolder dir;
    TempFolder::WriteBytes(dir / "garbage.htsvoice", std::string(4000, '\x5a'));
    struct Case {
        const char* name;
        JTalkVoice voice;
        JTalkRun::Outcome outcome;
        const char* hint;
    };
    JTalkVoice noProgram = ShippedVoice();
    noProgram.program = "/nonexistent/open_jtalk";
    JTalkVoice noDictionary = ShippedVoice();
    noDictionary.dictionary = dir.path() / "no-dictionary";
    JTalkVoice noVoice = ShippedVoice();
    noVoice.voice = dir.path() / "missing.htsvoice";
    JTalkVoice garbage = ShippedVoice();
    garbage.voice = dir.path() / "garbage.htsvoice";
    const std::vector<Case> cases = {
        {"no program", noProgram, JTalkRun::Outcome::NoProgram, "open-jtalk"},
        {"no dictionary", noDictionary, JTalkRun::Outcome::NoDictionary, "open-jtalk-mecab-naist-jdic"},
        {"no voice", noVoice, JTalkRun::Outcome::NoVoice, "missing.htsvoice"},
        {"garbage voice", garbage, JTalkRun::Outcome::NoVoice, "garbage.htsvoice"},
    };
    for (const Case& c : cases) {
        const WordSpeech speech = MakeWordSpeech("雨", "あめ", dir / "w.wav", Runner(c.voice));
        EXPECT_EQ(speech.said, WordSpeech::Said::Nothing) << c.name;
        EXPECT_TRUE(speech.synthesizerMissing) << c.name;
        EXPECT_EQ(speech.run.outcome, c.outcome) << c.name;
        EXPECT_NE(JTalkInstallHint(speech.run).find(c.hint), std::string::npos)
            << c.name << ": " << JTalkInstallHint(speech.run);
    }
}

TEST(SpeechCache, ASoundIsMadeOncePerVoiceWordAndReading) {
    TempFolder dir;
    const fs::path cache = dir / "speech";
    const SpeechVoice voice = SpeechVoiceFor(Voice());
    EXPECT_FALSE(FindCachedSpeech(cache, voice, "雨", "あめ"));
    const SpeechMade made = MakeCachedSpeech(cache, voice, "雨", "あめ");
    ASSERT_TRUE(made.speech) << made.problem;
    EXPECT_TRUE(made.speech->written);
    EXPECT_TRUE(IsWholeWave(made.speech->wav));
    const auto found = FindCachedSpeech(cache, voice, "雨", "あめ");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->wav, made.speech->wav);
    EXPECT_EQ(AccentText(found->accent), "1");
    // A changed reading is a new sound; another voice too.
    const SpeechMade changed = MakeCachedSpeech(cache, voice, "雨", "う");
    ASSERT_TRUE(changed.speech) << changed.problem;
    EXPECT_NE(changed.speech->wav, made.speech->wav);
    SpeechVoice other = voice;
    other.id += "-other";
    EXPECT_FALSE(FindCachedSpeech(cache, other, "雨", "あめ"));
    // Nothing of the making is left beside the sounds.
    for (const auto& entry : fs::directory_iterator(cache))
        EXPECT_TRUE(entry.path().extension() == ".wav" || entry.path().extension() == ".txt") << entry.path();
}

TEST(SpeechCache, ACacheThatCannotBeWrittenLeavesTheWordSilentAndNothingWritten) {
    TempFolder dir;
    const SpeechVoice voice = SpeechVoiceFor(Voice());
    TempFolder::WriteBytes(dir / "file", "x");
    // A folder that cannot be made (a file stands where it would be).
    const SpeechMade blocked = MakeCachedSpeech(dir / "file" / "speech", voice, "雨", "あめ");
    EXPECT_FALSE(blocked.speech);
    EXPECT_NE(blocked.problem.find("speech"), std::string::npos) << blocked.problem;
    // A full disk: the synthesizer's sound is cut short.
    const fs::path cache = dir / "full";
    fs::create_directories(cache);
    {
        FileSizeLimit full(1000);
        ASSERT_TRUE(full.Set());
        const SpeechMade cut = MakeCachedSpeech(cache, voice, "雨", "あめ");
        EXPECT_FALSE(cut.speech);
        EXPECT_FALSE(cut.problem.empty());
    }
    EXPECT_TRUE(fs::is_empty(cache));
    EXPECT_FALSE(FindCachedSpeech(cache, voice, "雨", "あめ"));
}

TEST(SentenceSpeech, ATaughtWordTheAnalyserMisreadsIsSaidFromTheLibrarysReading) {
    const JTalkRunner run = Runner(ShippedVoice());
    struct Case {
        const char* sentence;
        const char* word;
        const char* reading;
        bool readAsLibrary;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"今日は雨が降ります。", "降る", "ふる", false, "今日は雨がふります。"},
        {"今日は雨が降ります。", "雨", "あめ", true, "今日は雨が降ります。"},
        {"今日は雨が降ります。", "今日", "きょう", true, "今日は雨が降ります。"},
        {"駅の前で待ちます。", "待つ", "まつ", true, "駅の前で待ちます。"},
    };
    for (const Case& c : cases) {
        const auto analysed = AnalyseBatch({c.sentence}, run);
        ASSERT_TRUE(analysed[0]) << c.sentence;
        const SentenceWordCheck check = CheckSentenceWord(c.sentence, analysed[0]->words, c.word, c.reading);
        EXPECT_TRUE(check.found) << c.word;
        EXPECT_EQ(check.readAsLibrary, c.readAsLibrary) << c.word;
        EXPECT_EQ(check.sayText, c.said) << c.word;
        if (!check.readAsLibrary) {
            // What is said instead reads the word as the library does.
            const auto again = AnalyseBatch({check.sayText}, run);
            ASSERT_TRUE(again[0]);
            const std::string reading = c.reading;
            EXPECT_NE(AnalysedReading(again[0]->words).find(ToKatakana(reading.substr(0, reading.size() - 3))),
                      std::string::npos);
        }
    }
    EXPECT_FALSE(CheckSentenceWord("猫がいます。", {}, "犬", "いぬ").found);
}
