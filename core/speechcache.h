#pragma once
// The learner's cache of synthesized words: one sound per voice, written
// form and reading (SpeechCacheName), with the accent shown for it beside
// it. A sound is only ever found whole: it is made under a scratch name
// and renamed into place once its accent is written.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/jtalkanalysis.h"
#include "core/jtalkrun.h"

// The voice and what tells its sounds apart from another voice's: its
// file's name and size.
struct SpeechVoice {
    JTalkVoice jtalk;
    std::string id;
};
SpeechVoice SpeechVoiceFor(const std::filesystem::path& voiceFile);

struct CachedSpeech {
    std::filesystem::path wav;
    std::optional<std::vector<AccentPhrase>> accent;
    bool written = false;  // the written form was said (else the kana reading)
};

std::optional<CachedSpeech> FindCachedSpeech(const std::filesystem::path& cacheFolder, const SpeechVoice& voice,
                                             const std::string& utf8Word, const std::string& utf8Reading);

struct SpeechMade {
    std::optional<CachedSpeech> speech;
    std::string problem;              // UTF-8; why there is no sound
    bool synthesizerMissing = false;  // open_jtalk, its dictionary or the voice cannot work here
    JTalkRun run;                     // the run that failed, for its install hint
};

// Finds the word's sound in the cache or makes it there. A cache folder that
// cannot be made or written is a problem for that word; nothing is written
// anywhere else.
SpeechMade MakeCachedSpeech(const std::filesystem::path& cacheFolder, const SpeechVoice& voice,
                            const std::string& utf8Word, const std::string& utf8Reading);

// The same for an example sentence and the word it teaches (its sound is
// said from the library's reading where the analysis misreads the word).
std::optional<CachedSpeech> FindCachedSentence(const std::filesystem::path& cacheFolder, const SpeechVoice& voice,
                                               const std::string& utf8Sentence, const std::string& utf8Word,
                                               const std::string& utf8Reading);
SpeechMade MakeCachedSentence(const std::filesystem::path& cacheFolder, const SpeechVoice& voice,
                              const std::string& utf8Sentence, const std::string& utf8Word,
                              const std::string& utf8Reading);

// True when the file is a whole RIFF wave file (its size as its header says).
bool IsWholeWave(const std::filesystem::path& wav);
