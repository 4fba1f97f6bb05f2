// lxtool speak: the words of a library, or one reading, as the program says
// them.

#include <algorithm>
#include <atomic>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>

#include "core/gbktext.h"
#include "core/safewrite.h"
#include "core/speechcache.h"
#include "core/wordspeech.h"
#include "tools/lxtool.h"
#include "tools/speechsetup.h"

namespace fs = std::filesystem;

namespace {

// A word as a file name: a separator or a leading dot would put the file
// elsewhere.
std::string FileNameOf(const std::string& word) {
    std::string name = word;
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
    if (name.empty() || name[0] == '.') name.insert(0, "_");
    return name;
}

int SpeakReading(const lxtool::SpeechArgs& parsed) {
    const auto voice = lxtool::FindVoice(parsed, {});
    if (!voice) return 1;
    const fs::path out = *parsed.out;
    const fs::path scratch = out.string() + ".part";
    const WordSpeech speech =
        MakeWordSpeech(*parsed.reading, *parsed.reading, scratch,
                       [&](const std::string& text, const fs::path& wav) { return RunJTalk(voice->jtalk, text, wav); });
    if (speech.said == WordSpeech::Said::Nothing) {
        std::error_code ignored;
        fs::remove(scratch, ignored);
        return lxtool::Fail(speech.synthesizerMissing ? JTalkInstallHint(speech.run)
                                                      : "'" + *parsed.reading + "' is not said: " + speech.problem);
    }
    std::error_code error;
    fs::rename(scratch, out, error);
    if (error) {
        fs::remove(scratch, error);
        return lxtool::Fail("cannot write " + out.string());
    }
    return 0;
}

int Speak(const lxtool::Args& args) {
    lxtool::SpeechArgs parsed;
    if (!lxtool::ParseSpeechArgs(args, parsed)) return 1;
    const char* usage = "usage: lxtool speak LIBRARY.lx --out DIR | lxtool speak --reading KANA --out FILE.wav";
    if (!parsed.out || parsed.check) return lxtool::Fail(usage);
    if (parsed.reading) {
        if (!parsed.rest.empty()) return lxtool::Fail(usage);
        return SpeakReading(parsed);
    }
    if (parsed.rest.size() != 1) return lxtool::Fail(usage);
    fs::path listsFolder;
    const auto words = lxtool::LibraryWordsWithReadings(parsed.rest[0], parsed, listsFolder);
    if (!words) return 1;
    const auto voice = lxtool::FindVoice(parsed, listsFolder);
    if (!voice) return 1;
    const fs::path outDir = *parsed.out;
    std::error_code error;
    fs::create_directories(outDir, error);
    if (!fs::is_directory(outDir, error)) return lxtool::Fail("cannot make the folder " + outDir.string());
    // One word per file name; the words are said on every processor at once.
    std::vector<const lxtool::LibraryWord*> todo;
    std::set<std::string> names;
    for (const lxtool::LibraryWord& w : *words)
        if (names.insert(FileNameOf(w.word)).second) todo.push_back(&w);
    std::atomic<size_t> next{0};
    std::atomic<int> unsaid{0};
    std::atomic<bool> stop{false};
    std::mutex lock;  // standard error, and the first fatal fault
    std::string fatal;
    const auto work = [&] {
        while (!stop) {
            const size_t i = next++;
            if (i >= todo.size()) return;
            const lxtool::LibraryWord& w = *todo[i];
            const std::string name = FileNameOf(w.word);
            const fs::path target = outDir / (name + ".wav");
            const fs::path scratch = outDir / (name + ".wav.part");
            std::error_code ignored;
            const WordSpeech speech = MakeWordSpeech(
                w.word, w.reading, scratch,
                [&](const std::string& text, const fs::path& wav) { return RunJTalk(voice->jtalk, text, wav); });
            std::lock_guard<std::mutex> hold(lock);
            if (speech.synthesizerMissing) {
                fs::remove(scratch, ignored);
                if (fatal.empty()) fatal = JTalkInstallHint(speech.run);
                stop = true;
            } else if (speech.said == WordSpeech::Said::Nothing) {
                fs::remove(scratch, ignored);
                ++unsaid;
                std::cerr << "lxtool: " << w.word << " is not said: " << speech.problem << "\n";
            } else {
                std::error_code renamed;
                fs::rename(scratch, target, renamed);
                if (renamed) {
                    fs::remove(scratch, ignored);
                    if (fatal.empty()) fatal = "cannot write " + target.string();
                    stop = true;
                }
            }
        }
    };
    const unsigned processors = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> workers;
    for (unsigned k = 1; k < processors; ++k) workers.emplace_back(work);
    work();
    for (std::thread& t : workers) t.join();
    if (!fatal.empty()) return lxtool::Fail(fatal);
    if (unsaid > 0) return lxtool::Fail(std::to_string(unsaid.load()) + " words were not said");
    return 0;
}

}  // namespace

LXTOOL_COMMAND("speak", "speak LIBRARY.lx --out DIR | speak --reading KANA --out FILE.wav",
               "Writes DIR/<word>.wav for every word of the library as the program says\n"
               "it when the word has no recording: the written form where the analysis\n"
               "reads it as the library's reading, else the reading. Readings come from\n"
               "lx2.en beside the library's folder (or --lists DIR); the voice is the\n"
               "shipped one (or --voice FILE). With --reading, says one reading (kana)\n"
               "into FILE.wav. A word that cannot be said is named on standard error\n"
               "(exit status 1); the others are written all the same. The words are\n"
               "said on every processor at once.",
               Speak);
