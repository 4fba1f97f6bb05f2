#pragma once
// What lxtool's speech commands share: the readings of a library's words
// (the data list lx2.en of the program folder the library lies in, or of
// --lists DIR) and the voice (--voice FILE, else the one shipped with the
// program).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/speechcache.h"

namespace lxtool {

struct SpeechArgs {
    std::vector<std::string> rest;  // the arguments that are not options of speech
    std::optional<std::string> lists;
    std::optional<std::string> voice;
    std::optional<std::string> out;
    std::optional<std::string> reading;
    bool check = false;
};
// False (after an error message) for an option without its value.
bool ParseSpeechArgs(const std::vector<std::string>& args, SpeechArgs& parsed);

// The voice named by --voice, else the shipped one found beside lxtool
// (the program folder Lexilark/, or share/lexilark of an installation) or
// in the lists' folder; nothing (after an error message) when there is none.
std::optional<SpeechVoice> FindVoice(const SpeechArgs& args, const std::filesystem::path& listsFolder);

struct LibraryWord {
    std::string word;     // UTF-8, trimmed
    std::string reading;  // UTF-8, from lx2.en; empty when it has none
};
// The words of the library with their readings; nothing after an error
// message. `listsFolder` receives the folder lx2.en was read from.
std::optional<std::vector<LibraryWord>> LibraryWordsWithReadings(const std::string& utf8Library, const SpeechArgs& args,
                                                                 std::filesystem::path& listsFolder);

}  // namespace lxtool
