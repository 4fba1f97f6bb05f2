// lxtool memory JOURNAL [--on YYYY-MM-DD] [--fitted]: what the memory model
// makes of a study journal, one line per word.

#include <cstdio>
#include <ctime>
#include <iostream>

#include "core/gbktext.h"
#include "core/journal.h"
#include "core/memory.h"
#include "core/memoryfit.h"
#include "tools/lxtool.h"

namespace {

constexpr const char* kUsage = "usage: lxtool memory JOURNAL [--on YYYY-MM-DD] [--fitted]";

std::string Fixed6(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

int Memory(const lxtool::Args& args) {
    std::string file;
    std::optional<int> on;
    bool fitted = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--fitted") {
            fitted = true;
        } else if (args[i] == "--on") {
            if (i + 1 == args.size()) return lxtool::Fail(kUsage);
            on = DayNumber(args[++i]);
            if (!on) return lxtool::Fail("--on wants a day as YYYY-MM-DD, not '" + args[i] + "'");
        } else if (file.empty() && args[i].rfind("--", 0) != 0) {
            file = args[i];
        } else {
            return lxtool::Fail(kUsage);
        }
    }
    if (file.empty()) return lxtool::Fail(kUsage);
    const std::optional<int> today = DayNumber(JournalDayOf(std::time(nullptr)));
    if (!today) return lxtool::Fail("cannot tell today's date");
    std::string error;
    const std::optional<std::vector<MemoryAnswer>> answers = MemoryAnswersOfFile(lxtool::PathArg(file), error);
    if (!answers) return lxtool::Fail(Utf8(error));

    FsrsParameters w = kFsrsDefaultParameters;
    if (fitted) {
        const MemoryFit fit = FitMemory(*answers, *today);
        if (!fit.fitted) {
            std::cerr << "lxtool: " << fit.scoredAnswers
                      << " answers at least a day after the one before; the fit needs " << kFitMinimumAnswers
                      << ", so the default parameters are used\n";
        } else {
            std::cerr << "lxtool: held-out log loss " << Fixed6(fit.fittedLoss) << " fitted, "
                      << Fixed6(fit.defaultLoss) << " default (" << fit.heldOut << " of " << fit.scoredAnswers
                      << " answers held out); "
                      << (fit.Better() ? "the fitted parameters are used" : "the default parameters are used") << "\n";
        }
        w = fit.InUse();
    }
    const int day = on ? *on : *today;
    std::cout << "word\tanswers\tlapses\tstability\tdifficulty\trecall\tdue\n";
    for (const MemoryCard& card : MemoryCards(*answers, *today, w))
        std::cout << Utf8(card.word) << '\t' << card.answers << '\t' << card.lapses << '\t'
                  << Fixed6(card.state.stability) << '\t' << Fixed6(card.state.difficulty) << '\t'
                  << Fixed6(RecallOn(card, day, w)) << '\t' << DayText(card.dueDay) << '\n';
    std::cout.flush();
    if (!std::cout) return lxtool::Fail("cannot write to standard output");
    return 0;
}

}  // namespace

LXTOOL_COMMAND("memory", "memory JOURNAL [--on YYYY-MM-DD] [--fitted]",
               "Prints what the memory model (FSRS-6) makes of the study journal JOURNAL\n"
               "(users/userN/journal.sqlite), which it only reads: a header line, then\n"
               "one line per word, whatever library it was answered in:\n"
               "word, answers, lapses, stability (days), difficulty, recall, due,\n"
               "TAB-separated; recall is the chance of recalling the word on the --on\n"
               "day (default today), due the day it falls to 90%. A lapse is a wrong\n"
               "answer at least a day after the one before. With --fitted the\n"
               "parameters are fitted to the journal and used where they predict its\n"
               "most recent fifth of answers better than the defaults; both log losses\n"
               "are said on standard error.",
               Memory);
