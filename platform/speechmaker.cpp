#include "platform/speechmaker.h"

#include <QMetaObject>
#include <QPointer>

SpeechMaker::SpeechMaker(std::filesystem::path cacheFolder, SpeechVoice voice, QObject* parent)
    : QObject(parent), cacheFolder_(std::move(cacheFolder)), voice_(std::move(voice)) {
    worker_ = std::thread([this] { Work(); });
}

SpeechMaker::~SpeechMaker() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // At most the one synthesis under way, which has a time limit of its own.
    worker_.join();
}

std::optional<CachedSpeech> SpeechMaker::Find(const std::string& word, const std::string& reading) const {
    return FindCachedSpeech(cacheFolder_, voice_, word, reading);
}

std::optional<CachedSpeech> SpeechMaker::FindSentence(const std::string& sentence, const std::string& word,
                                                      const std::string& reading) const {
    return FindCachedSentence(cacheFolder_, voice_, sentence, word, reading);
}

void SpeechMaker::Request(const std::string& word, const std::string& reading, bool urgent,
                          const std::string& sentence) {
    const Job job{word, reading, sentence};
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (missingSaid_) return;  // the synthesizer cannot work: nothing to make
        for (auto it = jobs_.begin(); it != jobs_.end(); ++it)
            if (*it == job) {
                if (!urgent) return;
                jobs_.erase(it);
                break;
            }
        if (urgent)
            jobs_.push_front(job);
        else
            jobs_.push_back(job);
    }
    wake_.notify_one();
}

void SpeechMaker::DropAhead() {
    std::lock_guard<std::mutex> hold(lock_);
    jobs_.clear();
}

void SpeechMaker::WaitIdle() {
    std::unique_lock<std::mutex> hold(lock_);
    idle_.wait(hold, [this] { return (jobs_.empty() && !busy_) || stop_; });
}

void SpeechMaker::Work() {
    while (true) {
        Job job;
        {
            std::unique_lock<std::mutex> hold(lock_);
            busy_ = false;
            if (jobs_.empty()) idle_.notify_all();
            wake_.wait(hold, [this] { return stop_ || !jobs_.empty(); });
            if (stop_) {
                idle_.notify_all();
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
        }
        const SpeechMade made = job.sentence.empty()
                                    ? MakeCachedSpeech(cacheFolder_, voice_, job.word, job.reading)
                                    : MakeCachedSentence(cacheFolder_, voice_, job.sentence, job.word, job.reading);
        bool tellMissing = false;
        if (made.synthesizerMissing) {
            std::lock_guard<std::mutex> hold(lock_);
            tellMissing = !missingSaid_;
            missingSaid_ = true;
            jobs_.clear();
        }
        const QString word = QString::fromStdString(job.word);
        const QString reading = QString::fromStdString(job.reading);
        const QString sentence = QString::fromStdString(job.sentence);
        const QString problem = QString::fromStdString(made.problem);
        const QString hint = QString::fromStdString(JTalkInstallHint(made.run));
        const bool ok = made.speech.has_value();
        QPointer<SpeechMaker> self(this);
        QMetaObject::invokeMethod(
            this,
            [self, word, reading, sentence, ok, problem, hint, tellMissing] {
                if (!self) return;
                if (tellMissing) emit self->unavailable(hint);
                emit self->made(word, reading, sentence, ok, problem);
            },
            Qt::QueuedConnection);
    }
}
