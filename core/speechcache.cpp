#include "core/speechcache.h"

#include <atomic>
#include <fstream>
#include <functional>
#include <system_error>

#include "core/plainfile.h"
#include "core/safewrite.h"
#include "core/wordspeech.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace fs = std::filesystem;

SpeechVoice SpeechVoiceFor(const fs::path& voiceFile) {
    SpeechVoice voice;
    voice.jtalk.voice = voiceFile;
    std::error_code error;
    const auto size = fs::file_size(voiceFile, error);
    voice.id = voiceFile.stem().string() + "-" + (error ? std::string("0") : std::to_string(size));
    return voice;
}

bool IsWholeWave(const fs::path& wav) {
    std::ifstream in(wav, std::ios::binary);
    char header[12] = {};
    if (!in.read(header, sizeof header)) return false;
    if (std::string_view(header, 4) != "RIFF" || std::string_view(header + 8, 4) != "WAVE") return false;
    const auto* b = reinterpret_cast<const unsigned char*>(header + 4);
    const std::uintmax_t riffSize = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uintmax_t>(b[3]) << 24);
    std::error_code error;
    const auto size = fs::file_size(wav, error);
    return !error && size == riffSize + 8 && size > 44;
}

namespace {

// A sentence's sound is named by the sentence and its word, apart from any
// word's.
std::string SentenceKey(const std::string& utf8Sentence, const std::string& utf8Word) {
    return "sentence\n" + utf8Sentence + "\n" + utf8Word;
}

std::optional<CachedSpeech> FindByName(const fs::path& cacheFolder, const std::string& name) {
    const fs::path wav = cacheFolder / (name + ".wav");
    std::error_code error;
    if (!fs::is_regular_file(wav, error)) return std::nullopt;
    const std::optional<std::string> about = ReadPlainFile(cacheFolder / (name + ".txt"));
    if (!about) return std::nullopt;
    // "written" or "kana", then the accent ("1/2+0/3" or "-").
    const size_t lineEnd = about->find('\n');
    if (lineEnd == std::string::npos) return std::nullopt;
    const std::string kind = about->substr(0, lineEnd);
    std::string accent = about->substr(lineEnd + 1);
    while (!accent.empty() && (accent.back() == '\n' || accent.back() == '\r')) accent.pop_back();
    if (kind != "written" && kind != "kana") return std::nullopt;
    CachedSpeech cached;
    cached.wav = wav;
    cached.written = kind == "written";
    cached.accent = ParseAccentPhrases(accent);
    return cached;
}

using Maker = std::function<WordSpeech(const fs::path& wav)>;

SpeechMade MakeByName(const fs::path& cacheFolder, const std::string& name, const Maker& make) {
    SpeechMade made;
    if (std::optional<CachedSpeech> cached = FindByName(cacheFolder, name)) {
        made.speech = std::move(cached);
        return made;
    }
    std::error_code error;
    fs::create_directories(cacheFolder, error);
    if (error || !fs::is_directory(cacheFolder)) {
        made.problem = "无法建立语音缓存文件夹 " + cacheFolder.string();
        return made;
    }
    static std::atomic<int> serial{0};
#ifdef _WIN32
    const long pid = 0;
#else
    const long pid = static_cast<long>(getpid());
#endif
    const fs::path scratch =
        cacheFolder / (name + "." + std::to_string(pid) + "-" + std::to_string(++serial) + ".wav.part");
    const WordSpeech speech = make(scratch);
    const auto dropScratch = [&] { fs::remove(scratch, error); };
    if (speech.said == WordSpeech::Said::Nothing) {
        dropScratch();
        made.problem = speech.problem;
        made.synthesizerMissing = speech.synthesizerMissing;
        made.run = speech.run;
        return made;
    }
    const std::string cannotWrite = "无法写入语音缓存文件夹 " + cacheFolder.string();
    if (!IsWholeWave(scratch)) {
        dropScratch();
        made.problem = cannotWrite;
        return made;
    }
    const std::string about = std::string(speech.said == WordSpeech::Said::Written ? "written" : "kana") + "\n" +
                              AccentPhrasesText(speech.accent) + "\n";
    if (!SafeWriteFile(cacheFolder / (name + ".txt"), about)) {
        dropScratch();
        made.problem = cannotWrite;
        return made;
    }
    const fs::path wav = cacheFolder / (name + ".wav");
    fs::rename(scratch, wav, error);
    if (error) {
        dropScratch();
        made.problem = cannotWrite;
        return made;
    }
    made.speech = CachedSpeech{wav, speech.accent, speech.said == WordSpeech::Said::Written};
    return made;
}

JTalkRunner RunnerOf(const SpeechVoice& voice) {
    return [&voice](const std::string& text, const fs::path& wav) { return RunJTalk(voice.jtalk, text, wav); };
}

}  // namespace

std::optional<CachedSpeech> FindCachedSpeech(const fs::path& cacheFolder, const SpeechVoice& voice,
                                             const std::string& utf8Word, const std::string& utf8Reading) {
    return FindByName(cacheFolder, SpeechCacheName(voice.id, utf8Word, utf8Reading));
}

std::optional<CachedSpeech> FindCachedSentence(const fs::path& cacheFolder, const SpeechVoice& voice,
                                               const std::string& utf8Sentence, const std::string& utf8Word,
                                               const std::string& utf8Reading) {
    return FindByName(cacheFolder, SpeechCacheName(voice.id, SentenceKey(utf8Sentence, utf8Word), utf8Reading));
}

SpeechMade MakeCachedSentence(const fs::path& cacheFolder, const SpeechVoice& voice, const std::string& utf8Sentence,
                              const std::string& utf8Word, const std::string& utf8Reading) {
    return MakeByName(cacheFolder, SpeechCacheName(voice.id, SentenceKey(utf8Sentence, utf8Word), utf8Reading),
                      [&](const fs::path& wav) {
                          return MakeSentenceSpeech(utf8Sentence, utf8Word, utf8Reading, wav, RunnerOf(voice));
                      });
}

SpeechMade MakeCachedSpeech(const fs::path& cacheFolder, const SpeechVoice& voice, const std::string& utf8Word,
                            const std::string& utf8Reading) {
    // A word that cannot be said needs neither the synthesizer nor the cache.
    const SpokenReading spoken = SpokenReadingOf(ReadingToSay(utf8Word, utf8Reading));
    if (!spoken.problem.empty()) {
        SpeechMade made;
        made.problem = spoken.problem;
        return made;
    }
    return MakeByName(cacheFolder, SpeechCacheName(voice.id, utf8Word, utf8Reading),
                      [&](const fs::path& wav) { return MakeWordSpeech(utf8Word, utf8Reading, wav, RunnerOf(voice)); });
}
