#pragma once
// Makes the sounds of words on a thread of its own, into the learner's
// speech cache, so that the window's thread never waits for the
// synthesizer. What is asked for urgently (the word on screen) goes before
// what is made ahead (the next words). Results come back as a signal on
// the thread that owns the maker.

#include <QObject>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/speechcache.h"

class SpeechMaker : public QObject {
    Q_OBJECT
public:
    SpeechMaker(std::filesystem::path cacheFolder, SpeechVoice voice, QObject* parent = nullptr);
    ~SpeechMaker() override;

    // The sound of the word when it is in the cache already (UTF-8 texts).
    std::optional<CachedSpeech> Find(const std::string& word, const std::string& reading) const;
    std::optional<CachedSpeech> FindSentence(const std::string& sentence, const std::string& word,
                                             const std::string& reading) const;
    // Asks for the sound; an urgent request goes first. A word asked for
    // again is not made twice. With a sentence, the sentence's sound (the
    // word and reading are those it teaches).
    void Request(const std::string& word, const std::string& reading, bool urgent, const std::string& sentence = {});
    // Forgets what was asked ahead and not yet begun.
    void DropAhead();
    // Waits until nothing is asked or being made (tests, benchmarks).
    void WaitIdle();

signals:
    // A sound asked for is made (or cannot be: `problem` says why). Texts
    // UTF-8 in QString form.
    void made(const QString& word, const QString& reading, const QString& sentence, bool ok, const QString& problem);
    // The synthesizer, its dictionary or the voice cannot work here: what to
    // install (said once per maker).
    void unavailable(const QString& hint);

private:
    struct Job {
        std::string word;
        std::string reading;
        std::string sentence;
        bool operator==(const Job&) const = default;
    };
    void Work();

    const std::filesystem::path cacheFolder_;
    const SpeechVoice voice_;
    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    bool missingSaid_ = false;
    std::thread worker_;
};
