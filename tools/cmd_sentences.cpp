// lxtool sentences LIBRARY.lx: how the example sentences of a library's
// words are said, and whether the synthesizer's analysis reads each taught
// word in them as the library does.

#include <iostream>

#include "core/datalists.h"
#include "core/gbktext.h"
#include "core/kana.h"
#include "core/wordspeech.h"
#include "tools/lxtool.h"
#include "tools/speechsetup.h"

namespace {

int Sentences(const lxtool::Args& args) {
    lxtool::SpeechArgs parsed;
    if (!lxtool::ParseSpeechArgs(args, parsed)) return 1;
    if (parsed.rest.size() != 1 || parsed.out || parsed.reading)
        return lxtool::Fail("usage: lxtool sentences LIBRARY.lx [--lists DIR] [--voice FILE] [--check]");
    std::filesystem::path listsFolder;
    const auto words = lxtool::LibraryWordsWithReadings(parsed.rest[0], parsed, listsFolder);
    if (!words) return 1;
    const auto voice = lxtool::FindVoice(parsed, listsFolder);
    if (!voice) return 1;
    StudyDataLists lists;
    std::string gbkFolder = FromNativePath(listsFolder);
    if (!gbkFolder.empty() && gbkFolder.back() != '/') gbkFolder += '/';
    const std::vector<std::string> unreadable = lists.LoadSentenceLists(gbkFolder);
    if (!unreadable.empty()) return lxtool::Fail("cannot read " + Utf8(unreadable.front()));
    const JTalkRunner run = [&](const std::string& text, const std::filesystem::path& wav) {
        return RunJTalk(voice->jtalk, text, wav);
    };
    struct Item {
        std::string word, reading, sentence;
    };
    std::vector<Item> items;
    for (const lxtool::LibraryWord& w : *words) {
        const auto lines = LookupSentences(lists.sentenceIndexText, lists.sentenceLines, Gbk(w.word), 1000);
        if (!lines) continue;
        for (size_t i = 0; i < lines->size(); i += 2)
            items.push_back({w.word, ReadingToSay(w.word, w.reading), Utf8(TrimGbk((*lines)[i]))});
    }
    std::vector<std::string> texts;
    for (const Item& item : items) texts.push_back(item.sentence);
    JTalkRun failure;
    failure.outcome = JTalkRun::Outcome::Done;
    const auto analysed = AnalyseBatch(texts, run, &failure);
    if (failure.SynthesizerMissing()) return lxtool::Fail(JTalkInstallHint(failure));
    std::vector<SentenceWordCheck> checks;
    std::vector<std::string> putIn;
    for (size_t i = 0; i < items.size(); ++i) {
        checks.push_back(analysed[i]
                             ? CheckSentenceWord(items[i].sentence, analysed[i]->words, items[i].word, items[i].reading)
                             : SentenceWordCheck{});
        if (checks.back().sayText.empty()) checks.back().sayText = items[i].sentence;
        std::cout << items[i].word << '\t' << items[i].sentence << '\t' << checks.back().sayText << '\n';
        if (checks.back().sayText != items[i].sentence) putIn.push_back(checks.back().sayText);
    }
    std::cout.flush();
    if (!parsed.check) return 0;
    // What is said in place of a misread sentence must read the word as the
    // library does.
    int faults = 0;
    std::vector<std::string> fixedTexts;
    std::vector<size_t> fixedItems;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!analysed[i]) {
            ++faults;
            std::cerr << "lxtool: the sentence of " << items[i].word << " could not be analysed: " << items[i].sentence
                      << "\n";
        } else if (!checks[i].found) {
            ++faults;
            std::cerr << "lxtool: " << items[i].word << " does not stand in its sentence " << items[i].sentence << "\n";
        } else if (!checks[i].readAsLibrary) {
            fixedTexts.push_back(checks[i].sayText);
            fixedItems.push_back(i);
        }
    }
    const auto again = AnalyseBatch(fixedTexts, run);
    for (size_t k = 0; k < fixedItems.size(); ++k) {
        const Item& item = items[fixedItems[k]];
        const std::string kana = checks[fixedItems[k]].putIn;
        const bool read = again[k] && AnalysedReading(again[k]->words).find(ToKatakana(kana)) != std::string::npos;
        if (!read) {
            ++faults;
            std::cerr << "lxtool: " << item.word << " is not read as " << kana << " even in " << fixedTexts[k] << "\n";
        }
    }
    if (faults > 0) return lxtool::Fail(std::to_string(faults) + " sentences do not say their word as the library");
    return 0;
}

}  // namespace

LXTOOL_COMMAND("sentences", "sentences LIBRARY.lx [--lists DIR] [--voice FILE] [--check]",
               "Prints one UTF-8 line per example sentence of the library's words (from\n"
               "lx3.en and lx4.en): word TAB sentence TAB what the program gives the\n"
               "synthesizer, which is the sentence with the word's reading put in where\n"
               "the analysis reads the word otherwise than the library. With --check,\n"
               "also checks that every word stands in its sentences and is read as the\n"
               "library reads it in what is said (exit status 1 naming each fault).",
               Sentences);
