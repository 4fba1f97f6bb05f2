#include "tools/speechsetup.h"

#include <unistd.h>

#include "core/datalists.h"
#include "core/gbktext.h"
#include "core/wordlib0.h"
#include "tools/lxtool.h"
#include "tools/openlibrary.h"

namespace fs = std::filesystem;

namespace lxtool {

namespace {

constexpr const char* kVoiceFile = "tohoku-f01-neutral.htsvoice";

fs::path ExecutableFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
}

}  // namespace

bool ParseSpeechArgs(const std::vector<std::string>& args, SpeechArgs& parsed) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::optional<std::string>* target = a == "--lists"     ? &parsed.lists
                                             : a == "--voice"   ? &parsed.voice
                                             : a == "--out"     ? &parsed.out
                                             : a == "--reading" ? &parsed.reading
                                                                : nullptr;
        if (a == "--check") {
            parsed.check = true;
        } else if (target) {
            if (i + 1 >= args.size()) {
                Fail(a + " needs a value");
                return false;
            }
            *target = args[++i];
        } else {
            parsed.rest.push_back(a);
        }
    }
    return true;
}

std::optional<SpeechVoice> FindVoice(const SpeechArgs& args, const fs::path& listsFolder) {
    std::error_code error;
    if (args.voice) {
        if (!fs::is_regular_file(*args.voice, error)) {
            Fail("no voice file '" + *args.voice + "'");
            return std::nullopt;
        }
        return SpeechVoiceFor(*args.voice);
    }
    const fs::path exe = ExecutableFolder();
    const fs::path candidates[] = {listsFolder / "voices" / kVoiceFile, exe / "Lexilark" / "voices" / kVoiceFile,
                                   exe.parent_path() / "share" / "lexilark" / "voices" / kVoiceFile};
    for (const fs::path& c : candidates)
        if (!c.empty() && fs::is_regular_file(c, error)) return SpeechVoiceFor(c);
    Fail(std::string("no voice: give --voice FILE (the shipped voice is voices/") + kVoiceFile +
         " in the program folder)");
    return std::nullopt;
}

std::optional<std::vector<LibraryWord>> LibraryWordsWithReadings(const std::string& utf8Library, const SpeechArgs& args,
                                                                 fs::path& listsFolder) {
    TWordLib0 lib;
    if (!OpenLibraryArg(utf8Library, lib)) return std::nullopt;
    std::error_code error;
    if (args.lists) {
        listsFolder = *args.lists;
    } else {
        // A library lies in wordlib/ or users/userN/ of its program folder.
        const fs::path folder = fs::absolute(fs::path(utf8Library), error).parent_path();
        for (const fs::path& f : {folder, folder.parent_path(), folder.parent_path().parent_path()})
            if (fs::is_regular_file(f / "lx2.en", error)) {
                listsFolder = f;
                break;
            }
    }
    if (listsFolder.empty() || !fs::is_regular_file(listsFolder / "lx2.en", error)) {
        Fail("no readings: lx2.en is not beside the library's folder; give --lists DIR");
        return std::nullopt;
    }
    StudyDataLists lists;
    std::string gbkFolder = FromNativePath(listsFolder);
    if (!gbkFolder.empty() && gbkFolder.back() != '/') gbkFolder += '/';
    const std::vector<std::string> unreadable = lists.LoadWordLists(gbkFolder);
    if (!unreadable.empty()) {
        Fail("cannot read " + Utf8(unreadable.front()));
        return std::nullopt;
    }
    std::vector<LibraryWord> words;
    for (int i = 0; i < lib.Count; ++i) {
        const std::string word = TrimGbk(lib.Words[i].Word);
        words.push_back({Utf8(word), Utf8(LookupReading(lists.readingText, word))});
    }
    return words;
}

}  // namespace lxtool
