#include "core/wordspeech.h"

#include <algorithm>
#include <functional>

#include "core/kana.h"
#include "core/sha256.h"

namespace {

bool IsOneOf(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

constexpr std::u32string_view kOpenPlaces = U"～〜~…‥";
constexpr std::u32string_view kAlternatives = U"／/，,、；;｜|";
constexpr std::u32string_view kDropped = U" 　・";
constexpr std::u32string_view kOpenBrackets = U"（(［[";
constexpr std::u32string_view kCloseBrackets = U"）)］]";
constexpr std::u32string_view kSentenceEnds = U"。？！?!．";

// A written form fit to give the synthesizer: one short line.
bool UsableWrittenForm(const std::string& word) {
    if (word.empty() || word.size() > 120) return false;
    for (char c : word)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

std::string StripTrailingKana(const std::u32string& word, std::u32string& tail) {
    size_t end = word.size();
    while (end > 0 && IsKanaChar(word[end - 1])) --end;
    tail = word.substr(end);
    return EncodeUtf8(word.substr(0, end));
}

bool IsSentenceEnd(const AnalysedWord& w) {
    const std::u32string surface = DecodeUtf8(w.surface);
    return w.partOfSpeech == "記号" && !surface.empty() && IsOneOf(surface.back(), kSentenceEnds);
}

}  // namespace

SpokenReading SpokenReadingOf(const std::string& utf8Reading) {
    SpokenReading spoken;
    std::u32string text = DecodeUtf8(utf8Reading);
    std::u32string kept;
    int depth = 0;
    for (char32_t c : text) {
        if (IsOneOf(c, kOpenBrackets)) {
            ++depth;
            spoken.pattern = true;
        } else if (IsOneOf(c, kCloseBrackets)) {
            depth = std::max(depth - 1, 0);
        } else if (depth > 0) {
            continue;
        } else if (IsOneOf(c, kAlternatives)) {
            spoken.pattern = true;
            if (!kept.empty()) break;  // the first alternative is said
        } else if (IsOneOf(c, kOpenPlaces)) {
            spoken.pattern = true;
        } else if (c == U'.') {
            spoken.pattern = true;  // "..." written with full stops
        } else if (!IsOneOf(c, kDropped)) {
            kept += c;
        }
    }
    spoken.kana = EncodeUtf8(kept);
    if (kept.empty()) {
        spoken.problem = "没有读音";
        spoken.kana.clear();
        return spoken;
    }
    for (char32_t c : kept)
        if (!IsKanaChar(c)) {
            spoken.problem = "读音里有假名以外的字“" + EncodeUtf8(std::u32string(1, c)) + "”";
            spoken.kana.clear();
            return spoken;
        }
    if (static_cast<int>(SplitMorae(spoken.kana).size()) > kMaxSpokenMorae) {
        spoken.problem = "读音太长（超过 " + std::to_string(kMaxSpokenMorae) + " 拍）";
        spoken.kana.clear();
    }
    return spoken;
}

std::string ReadingToSay(const std::string& utf8Word, const std::string& utf8Reading) {
    if (utf8Reading.empty() && IsKanaText(utf8Word)) return utf8Word;
    return utf8Reading;
}

bool AnalysisReadsAs(const std::vector<AnalysedWord>& analysis, const std::string& utf8Kana) {
    const std::string read = AnalysedReading(analysis);
    return !read.empty() && read == ToKatakana(utf8Kana);
}

std::optional<std::vector<AccentPhrase>> WordAccentFrom(const std::vector<AnalysedWord>& analysis, bool saidWritten,
                                                        const std::string& utf8Word, const SpokenReading& spoken) {
    if (spoken.pattern || !spoken.problem.empty()) return std::nullopt;
    if (!AnalysisReadsAs(analysis, spoken.kana)) return std::nullopt;
    std::optional<std::vector<AccentPhrase>> phrases = AccentPhrasesOf(analysis);
    if (!phrases) return std::nullopt;
    int morae = 0;
    for (const AccentPhrase& p : *phrases) morae += p.morae;
    if (morae != static_cast<int>(SplitMorae(spoken.kana).size())) return std::nullopt;
    if (!saidWritten) {
        // Kana alone do not tell homophones apart (あめ is analysed as 飴
        // whether 雨 or 飴 is meant), so a kanji word said from its kana
        // shows no accent; a kana word is what it says, unless the analyser
        // had to cut it into pieces it does not know as one word.
        if (HasKanji(utf8Word) || phrases->size() != 1) return std::nullopt;
    }
    return phrases;
}

WordSpeech MakeWordSpeech(const std::string& utf8Word, const std::string& utf8Reading, const std::filesystem::path& wav,
                          const JTalkRunner& run) {
    WordSpeech speech;
    const SpokenReading spoken = SpokenReadingOf(ReadingToSay(utf8Word, utf8Reading));
    if (!spoken.problem.empty()) {
        speech.problem = spoken.problem;
        return speech;
    }
    const auto finish = [&](WordSpeech::Said said, const std::string& text, JTalkRun done) {
        const std::vector<AnalysedWord> analysis = ParseTextAnalysis(done.trace);
        speech.said = said;
        speech.text = text;
        speech.accent = WordAccentFrom(analysis, said == WordSpeech::Said::Written, utf8Word, spoken);
        speech.phonemes = ParseLabelPhonemes(done.trace);
        speech.run = std::move(done);
    };
    if (utf8Word != spoken.kana && UsableWrittenForm(utf8Word)) {
        JTalkRun written = run(utf8Word, wav);
        if (written.SynthesizerMissing()) {
            speech.problem = written.problem;
            speech.synthesizerMissing = true;
            speech.run = std::move(written);
            return speech;
        }
        if (written.Done() && AnalysisReadsAs(ParseTextAnalysis(written.trace), spoken.kana)) {
            finish(WordSpeech::Said::Written, utf8Word, std::move(written));
            return speech;
        }
    }
    JTalkRun kana = run(spoken.kana, wav);
    if (!kana.Done()) {
        speech.problem = kana.problem;
        speech.synthesizerMissing = kana.SynthesizerMissing();
        speech.run = std::move(kana);
        return speech;
    }
    finish(WordSpeech::Said::Kana, spoken.kana, std::move(kana));
    return speech;
}

std::vector<std::optional<TextAnalysis>> AnalyseBatch(const std::vector<std::string>& utf8Texts, const JTalkRunner& run,
                                                      JTalkRun* failure) {
    std::vector<std::optional<TextAnalysis>> out(utf8Texts.size());
    // Each text with the full stop that closes it, and how many sentence
    // ends it holds.
    std::vector<std::string> closed;
    std::vector<int> ends;
    for (const std::string& text : utf8Texts) {
        std::u32string t = DecodeUtf8(text);
        for (char32_t& c : t)
            if (c == U'\n' || c == U'\r') c = U' ';
        if (t.empty() || !IsOneOf(t.back(), kSentenceEnds)) t += U'。';
        int count = 0;
        for (size_t i = 0; i < t.size(); ++i)
            if (IsOneOf(t[i], kSentenceEnds) && (i + 1 == t.size() || !IsOneOf(t[i + 1], kSentenceEnds))) ++count;
        closed.push_back(EncodeUtf8(t));
        ends.push_back(count);
    }
    const auto analyseOne = [&](size_t i) {
        JTalkRun done = run(closed[i], {});
        if (!done.Done()) {
            if (failure && done.SynthesizerMissing()) *failure = done;
            return;
        }
        TextAnalysis analysis;
        for (AnalysedWord& w : ParseTextAnalysis(done.trace))
            if (!IsSentenceEnd(w)) analysis.words.push_back(std::move(w));
        analysis.phonemes = ParseLabelPhonemes(done.trace);
        analysis.phonemesKnown = true;
        out[i] = std::move(analysis);
    };
    // The synthesizer reads one line of at most about a thousand bytes.
    constexpr size_t kBatchBytes = 800;
    bool missing = false;
    // A batch whose analysis or labels do not split into its texts is
    // halved until they do, so one odd text costs a few runs, not one run
    // per text of its batch.
    const std::function<void(size_t, size_t)> analyseRange = [&](size_t first, size_t last) {
        if (missing || first >= last) return;
        if (last - first == 1) {
            analyseOne(first);
            return;
        }
        std::string line;
        for (size_t i = first; i < last; ++i) line += closed[i];
        JTalkRun done = run(line, {});
        if (done.SynthesizerMissing()) {
            if (failure) *failure = done;
            missing = true;
            return;
        }
        if (done.Done()) {
            // Cut the analysis at the sentence ends; a run of them is one end.
            std::vector<std::vector<AnalysedWord>> pieces(1);
            bool lastWasEnd = false;
            for (AnalysedWord& w : ParseTextAnalysis(done.trace)) {
                const bool isEnd = IsSentenceEnd(w);
                if (isEnd) {
                    if (!lastWasEnd) pieces.emplace_back();
                } else {
                    pieces.back().push_back(std::move(w));
                }
                lastWasEnd = isEnd;
            }
            if (pieces.back().empty()) pieces.pop_back();
            // Each sentence end makes a pause in the labels; another pause
            // (a comma) breaks the count.
            const std::vector<std::vector<std::string>> said = ParseLabelPhonemeGroups(done.trace);
            int wanted = 0;
            for (size_t i = first; i < last; ++i) wanted += ends[i];
            if (static_cast<int>(pieces.size()) == wanted && static_cast<int>(said.size()) == wanted) {
                size_t piece = 0;
                for (size_t i = first; i < last; ++i) {
                    TextAnalysis analysis;
                    analysis.phonemesKnown = true;
                    for (int k = 0; k < ends[i]; ++k, ++piece) {
                        analysis.words.insert(analysis.words.end(), pieces[piece].begin(), pieces[piece].end());
                        analysis.phonemes.insert(analysis.phonemes.end(), said[piece].begin(), said[piece].end());
                    }
                    out[i] = std::move(analysis);
                }
                return;
            }
        }
        const size_t middle = first + (last - first) / 2;
        analyseRange(first, middle);
        analyseRange(middle, last);
    };
    size_t first = 0;
    while (first < closed.size() && !missing) {
        size_t last = first;
        size_t bytes = 0;
        while (last < closed.size() && (bytes == 0 || bytes + closed[last].size() <= kBatchBytes))
            bytes += closed[last++].size();
        analyseRange(first, last);
        first = last;
    }
    return out;
}

std::vector<WordSpeech> PlanWordSpeech(const std::vector<std::pair<std::string, std::string>>& utf8WordsAndReadings,
                                       const JTalkRunner& run, JTalkRun* failure) {
    const size_t n = utf8WordsAndReadings.size();
    std::vector<WordSpeech> plans(n);
    std::vector<SpokenReading> spoken(n);
    std::vector<size_t> writtenAsked, kanaAsked;
    std::vector<std::string> writtenTexts, kanaTexts;
    for (size_t i = 0; i < n; ++i) {
        const auto& [word, reading] = utf8WordsAndReadings[i];
        spoken[i] = SpokenReadingOf(ReadingToSay(word, reading));
        if (!spoken[i].problem.empty()) {
            plans[i].problem = spoken[i].problem;
        } else if (word != spoken[i].kana && UsableWrittenForm(word)) {
            writtenAsked.push_back(i);
            writtenTexts.push_back(word);
        } else {
            kanaAsked.push_back(i);
            kanaTexts.push_back(spoken[i].kana);
        }
    }
    const auto take = [&](size_t i, WordSpeech::Said said, const std::string& text, TextAnalysis& analysis) {
        plans[i].said = said;
        plans[i].text = text;
        plans[i].accent =
            WordAccentFrom(analysis.words, said == WordSpeech::Said::Written, utf8WordsAndReadings[i].first, spoken[i]);
        if (analysis.phonemesKnown) plans[i].phonemes = std::move(analysis.phonemes);
    };
    std::vector<std::optional<TextAnalysis>> written = AnalyseBatch(writtenTexts, run, failure);
    for (size_t k = 0; k < writtenAsked.size(); ++k) {
        const size_t i = writtenAsked[k];
        if (written[k] && AnalysisReadsAs(written[k]->words, spoken[i].kana)) {
            take(i, WordSpeech::Said::Written, writtenTexts[k], *written[k]);
        } else {
            kanaAsked.push_back(i);
            kanaTexts.push_back(spoken[i].kana);
        }
    }
    std::vector<std::optional<TextAnalysis>> kana = AnalyseBatch(kanaTexts, run, failure);
    for (size_t k = 0; k < kanaAsked.size(); ++k) {
        const size_t i = kanaAsked[k];
        if (kana[k])
            take(i, WordSpeech::Said::Kana, kanaTexts[k], *kana[k]);
        else
            plans[i].problem = "语音合成失败";
    }
    return plans;
}

std::string SpeechCacheName(const std::string& voiceId, const std::string& utf8Word, const std::string& utf8Reading) {
    return Sha256Hex(voiceId + '\n' + utf8Word + '\n' + utf8Reading).substr(0, 40);
}

SentenceWordCheck CheckSentenceWord(const std::string& utf8Sentence, const std::vector<AnalysedWord>& analysis,
                                    const std::string& utf8Word, const std::string& utf8Reading) {
    SentenceWordCheck check;
    check.sayText = utf8Sentence;
    const std::u32string sentence = DecodeUtf8(utf8Sentence);
    const std::u32string word = DecodeUtf8(utf8Word);
    std::u32string tail;
    std::u32string stem = DecodeUtf8(StripTrailingKana(word, tail));
    std::u32string stemReading = DecodeUtf8(ToKatakana(utf8Reading));
    const std::u32string kanaTail = DecodeUtf8(ToKatakana(EncodeUtf8(tail)));
    if (stem.empty()) {
        // A kana word is read as it is written.
        check.found = sentence.find(word) != std::u32string::npos;
        check.readAsLibrary = check.found;
        return check;
    }
    if (stemReading.size() > kanaTail.size() && stemReading.ends_with(kanaTail))
        stemReading.resize(stemReading.size() - kanaTail.size());
    else
        stem = word;  // the reading does not end as the word does: the whole word counts
    const size_t at = sentence.find(stem);
    if (at == std::u32string::npos) return check;
    check.found = true;
    const auto putReadingIn = [&] {
        std::u32string said = sentence;
        std::u32string reading = DecodeUtf8(utf8Reading);
        if (stem != word) reading.resize(reading.size() - tail.size());
        said.replace(at, stem.size(), reading);
        check.sayText = EncodeUtf8(said);
        check.putIn = EncodeUtf8(reading);
    };
    // The words that hold the stem, and where the first of them starts.
    size_t pos = 0;
    std::u32string surface, reading;
    size_t spanStart = std::u32string::npos;
    bool readingKnown = true;
    for (const AnalysedWord& w : analysis) {
        const std::u32string s = DecodeUtf8(w.surface);
        const size_t end = pos + s.size();
        if (end > at && pos < at + stem.size()) {
            if (spanStart == std::u32string::npos) spanStart = pos;
            surface += s;
            if (w.reading == "*") readingKnown = false;
            reading += DecodeUtf8(w.reading);
        }
        pos = end;
    }
    if (spanStart == std::u32string::npos || sentence.compare(spanStart, surface.size(), surface) != 0 ||
        !readingKnown) {
        putReadingIn();
        return check;
    }
    const std::u32string before = surface.substr(0, at - spanStart);
    const std::u32string after = surface.substr(at - spanStart + stem.size());
    const std::u32string kanaBefore = DecodeUtf8(ToKatakana(EncodeUtf8(before)));
    const std::u32string kanaAfter = DecodeUtf8(ToKatakana(EncodeUtf8(after)));
    const bool kanaAround =
        std::all_of(before.begin(), before.end(), IsKanaChar) && std::all_of(after.begin(), after.end(), IsKanaChar);
    if (kanaAround && reading.size() >= kanaBefore.size() + kanaAfter.size() && reading.starts_with(kanaBefore) &&
        reading.ends_with(kanaAfter) &&
        reading.substr(kanaBefore.size(), reading.size() - kanaBefore.size() - kanaAfter.size()) == stemReading) {
        check.readAsLibrary = true;
        return check;
    }
    putReadingIn();
    return check;
}

WordSpeech MakeSentenceSpeech(const std::string& utf8Sentence, const std::string& utf8Word,
                              const std::string& utf8Reading, const std::filesystem::path& wav,
                              const JTalkRunner& run) {
    WordSpeech speech;
    const std::u32string sentence = DecodeUtf8(utf8Sentence);
    if (sentence.empty() || utf8Sentence.size() > 600) {
        speech.problem = sentence.empty() ? "没有例句" : "例句太长";
        return speech;
    }
    const auto failed = [&](JTalkRun done) {
        speech.problem = done.problem;
        speech.synthesizerMissing = done.SynthesizerMissing();
        speech.run = std::move(done);
        return speech;
    };
    JTalkRun first = run(utf8Sentence, wav);
    if (!first.Done()) return failed(std::move(first));
    const SentenceWordCheck check =
        CheckSentenceWord(utf8Sentence, ParseTextAnalysis(first.trace), utf8Word, ReadingToSay(utf8Word, utf8Reading));
    if (check.sayText != utf8Sentence) {
        JTalkRun again = run(check.sayText, wav);
        if (!again.Done()) return failed(std::move(again));
        first = std::move(again);
    }
    speech.said = check.sayText == utf8Sentence ? WordSpeech::Said::Written : WordSpeech::Said::Kana;
    speech.text = check.sayText;
    speech.phonemes = ParseLabelPhonemes(first.trace);
    speech.run = std::move(first);
    return speech;
}
