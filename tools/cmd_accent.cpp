// lxtool accent LIBRARY.lx: the pitch accent the program shows on each
// word's reading, from one analysis of many words at a time.

#include <iostream>

#include "core/kana.h"
#include "core/wordspeech.h"
#include "tools/lxtool.h"
#include "tools/speechsetup.h"

namespace {

int Accent(const lxtool::Args& args) {
    lxtool::SpeechArgs parsed;
    if (!lxtool::ParseSpeechArgs(args, parsed)) return 1;
    if (parsed.rest.size() != 1 || parsed.out || parsed.reading)
        return lxtool::Fail("usage: lxtool accent LIBRARY.lx [--lists DIR] [--voice FILE] [--check]");
    std::filesystem::path listsFolder;
    const auto words = lxtool::LibraryWordsWithReadings(parsed.rest[0], parsed, listsFolder);
    if (!words) return 1;
    const auto voice = lxtool::FindVoice(parsed, listsFolder);
    if (!voice) return 1;
    const JTalkRunner run = [&](const std::string& text, const std::filesystem::path& wav) {
        return RunJTalk(voice->jtalk, text, wav);
    };
    std::vector<std::pair<std::string, std::string>> asked;
    for (const lxtool::LibraryWord& w : *words) asked.emplace_back(w.word, w.reading);
    JTalkRun failure;
    failure.outcome = JTalkRun::Outcome::Done;
    const std::vector<WordSpeech> plans = PlanWordSpeech(asked, run, &failure);
    if (failure.SynthesizerMissing()) return lxtool::Fail(JTalkInstallHint(failure));
    int unsaid = 0;
    for (size_t i = 0; i < plans.size(); ++i) {
        const lxtool::LibraryWord& w = (*words)[i];
        const WordSpeech& plan = plans[i];
        std::cout << w.word << '\t' << ReadingToSay(w.word, w.reading) << '\t' << AccentText(plan.accent) << '\n';
        if (!parsed.check) continue;
        const std::string kana = SpokenReadingOf(ReadingToSay(w.word, w.reading)).kana;
        std::vector<std::string> said = plan.phonemes;
        if (plan.said != WordSpeech::Said::Nothing && said.empty()) {
            // The batch's labels could not be cut at this word: say it alone.
            const JTalkRun alone = run(plan.text, {});
            said = ParseLabelPhonemes(alone.trace);
        }
        if (plan.said == WordSpeech::Said::Nothing || !PhonemesSayKana(said, kana)) {
            ++unsaid;
            std::string heard;
            for (const std::string& p : said) heard += (heard.empty() ? "" : " ") + p;
            std::cerr << "lxtool: " << w.word << " (" << w.reading << ") is not said as its reading"
                      << (plan.problem.empty() ? ": the voice says " + heard : ": " + plan.problem) << "\n";
        }
    }
    std::cout.flush();
    if (!std::cout) return lxtool::Fail("cannot write to standard output");
    if (unsaid > 0) return lxtool::Fail(std::to_string(unsaid) + " words are not said as their readings");
    return 0;
}

}  // namespace

LXTOOL_COMMAND("accent", "accent LIBRARY.lx [--lists DIR] [--voice FILE] [--check]",
               "Prints one UTF-8 line per word of the library: word TAB reading TAB the\n"
               "position of the fall in the reading's morae (0 when it does not fall),\n"
               "one number per accent phrase joined by '+', or '-' where the program\n"
               "shows no accent. Readings come from lx2.en beside the library's folder\n"
               "(or in --lists DIR); the voice is the shipped one (or --voice FILE).\n"
               "With --check, also checks from the voice's labels that every word is\n"
               "said as its reading, naming each one that is not (exit status 1).",
               Accent);
