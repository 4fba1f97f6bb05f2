// What the study window says when a word has no recording: the word
// synthesized from its reading (made ahead for the next words of the group,
// so that it plays at once), the pitch accent drawn on the reading, and the
// example sentence on request.

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <filesystem>

#include "core/appmessage.h"
#include "core/datalists.h"
#include "core/gbktext.h"
#include "core/kana.h"
#include "core/manage.h"
#include "platform/mediaplayer.h"
#include "platform/speechmaker.h"
#include "study/formmain_ui.h"
#include "widgets/accentline.h"
#include "widgets/screentext.h"

namespace {

// The next words of the group are made while the learner studies this one.
constexpr int kWordsMadeAhead = 4;

constexpr const char* kVoiceFile = "voices/tohoku-f01-neutral.htsvoice";

}  // namespace

QString TformMain::LastSoundFile() const { return ui_->lastSound_; }

bool TformMain::LastSoundSynthesized() const { return ui_->lastSoundSynthesized_; }

void TformMain::SetSpeechVoice(const SpeechVoice& voice) {
    ui_->speechVoice_ = voice;
    ui_->speech_.reset();
}

void TformMain::SpeakSentence() { ui_->SpeakSentence(); }

void TformMain::Ui::BuildSpeech() {
    PanelTAccent = new AccentLine(PanelT);
    PanelEAccent = new AccentLine(PanelE);
    ButtonSpeakSentence = new QPushButton(U("读例句"), GroupBoxMiddle);
    ButtonSpeakSentence->setObjectName("ButtonSpeakSentence");
    ButtonSpeakSentence->setFocusPolicy(
        Qt::TabFocus);  // as every study command: a click leaves the answer box the keyboard
    ButtonSpeakSentence->setToolTip(U("朗读例句（\\ 键）"));
    ButtonSpeakSentence->setVisible(false);
    QObject::connect(ButtonSpeakSentence, &QPushButton::clicked, &window, [this] { SpeakSentence(); });
}

bool TformMain::Ui::SpeechOn() const { return window.manage_.speech; }

SpeechMaker* TformMain::Ui::Speech() {
    if (!speech_) {
        const std::string folder = window.study_.WordLib.ProgramFolder;
        if (folder.empty()) return nullptr;
        if (!speechVoice_) speechVoice_ = SpeechVoiceFor(ToNativePath(folder + kVoiceFile));
        speech_ = std::make_unique<SpeechMaker>(ToNativePath(folder + "speech"), *speechVoice_);
        QObject::connect(speech_.get(), &SpeechMaker::made, &window,
                         [this](const QString& word, const QString& reading, const QString& sentence, bool ok,
                                const QString&) { SpeechMade(word, reading, sentence, ok); });
        QObject::connect(speech_.get(), &SpeechMaker::unavailable, &window, [this](const QString& hint) {
            if (speechNoteGiven_) return;
            speechNoteGiven_ = true;
            ShowAppMessageUtf8(hint.toStdString());
        });
    }
    return speech_.get();
}

std::string TformMain::Ui::ReadingOf(const std::string& gbkWord) const {
    return Utf8(LookupReading(window.study_.DataLists.readingText, gbkWord));
}

void TformMain::Ui::PlayFile(const QString& path, bool synthesized) {
    if (mpl->IsPlaying()) mpl->Stop();
    mpl->Close();
    mpl->SetFileName(path);
    mpl->Open();
    mpl->Play();
    lastSound_ = path;
    lastSoundSynthesized_ = synthesized;
}

void TformMain::Ui::PlaySpeechOf(const std::string& gbkWord) {
    pendingWord_.clear();
    if (!SpeechOn()) return;
    SpeechMaker* speech = Speech();
    if (!speech) return;
    const std::string word = Utf8(gbkWord);
    const std::string reading = ReadingOf(gbkWord);
    if (const auto cached = speech->Find(word, reading)) {
        PlayFile(QString::fromStdString(cached->wav.string()), true);
        return;
    }
    // Played once made, if the word is still on screen then.
    pendingWord_ = word;
    pendingReading_ = reading;
    pendingSentence_.clear();
    speech->Request(word, reading, true);
}

void TformMain::Ui::ShowAccentOf(const std::string& gbkWord) {
    PanelTAccent->Clear();
    PanelEAccent->Clear();
    if (!SpeechOn()) return;
    SpeechMaker* speech = Speech();
    if (!speech) return;
    const std::string word = Utf8(gbkWord);
    const std::string reading = ReadingOf(gbkWord);
    speech->DropAhead();
    if (const auto cached = speech->Find(word, reading)) {
        DrawAccent(word, reading, cached->accent);
    } else if (!word.empty()) {
        speech->Request(word, reading, true);
    }
    // The next words of the group, so that each plays at once when shown.
    const TWordLib& list = window.study_.WordLib;
    for (int ahead = 1; ahead <= kWordsMadeAhead; ++ahead) {
        const int index = list.CurrentIndex + ahead;
        if (list.CurrentIndex < 0 || index >= list.WordCount) break;
        const std::string next = TrimGbk(list.Words[index].Word);
        speech->Request(Utf8(next), ReadingOf(next), false);
    }
}

// The accent goes on the reading; a kana word without one carries it on
// itself.
void TformMain::Ui::DrawAccent(const std::string& word, const std::string& reading,
                               const std::optional<std::vector<AccentPhrase>>& accent) {
    if (!accent) return;
    if (!reading.empty())
        PanelTAccent->SetAccent(*accent);
    else if (IsKanaText(word))
        PanelEAccent->SetAccent(*accent);
}

void TformMain::Ui::SpeechMade(const QString& word, const QString& reading, const QString& sentence, bool ok) {
    const std::string w = word.toStdString();
    const std::string r = reading.toStdString();
    const std::string s = sentence.toStdString();
    const bool onScreen =
        Utf8(TrimGbk(window.study_.WordOnScreen())) == w && ReadingOf(TrimGbk(window.study_.WordOnScreen())) == r;
    if (!ok || !speech_ || !onScreen) return;
    const bool pending = pendingWord_ == w && pendingReading_ == r && pendingSentence_ == s;
    if (s.empty()) {
        const auto cached = speech_->Find(w, r);
        if (!cached) return;
        DrawAccent(w, r, cached->accent);
        if (pending && !window.study_.WordLib.Mute) PlayFile(QString::fromStdString(cached->wav.string()), true);
    } else if (pending && !window.study_.WordLib.Mute) {
        if (const auto cached = speech_->FindSentence(s, w, r))
            PlayFile(QString::fromStdString(cached->wav.string()), true);
    }
    if (pending) pendingWord_.clear();
}

void TformMain::Ui::SpeakSentence() {
    if (!SpeechOn() || window.study_.WordLib.Mute || !MemoSentence->isVisible()) return;
    const QString first = MemoSentence->document()->firstBlock().text().trimmed();
    if (first.isEmpty()) return;
    SpeechMaker* speech = Speech();
    if (!speech) return;
    const std::string gbkWord = TrimGbk(window.study_.WordOnScreen());
    const std::string word = Utf8(gbkWord);
    const std::string reading = ReadingOf(gbkWord);
    const std::string sentence = first.toStdString();
    if (const auto cached = speech->FindSentence(sentence, word, reading)) {
        PlayFile(QString::fromStdString(cached->wav.string()), true);
        return;
    }
    pendingWord_ = word;
    pendingReading_ = reading;
    pendingSentence_ = sentence;
    speech->Request(word, reading, true, sentence);
}

void TformMain::Ui::PlaceSentenceButton() {
    if (!ButtonSpeakSentence) return;
    const bool shown = SpeechOn() && MemoSentence->isVisible();
    ButtonSpeakSentence->setVisible(shown);
    if (!shown) return;
    const QSize size = ButtonSpeakSentence->sizeHint();
    const QRect area = GroupBoxMiddle->contentsRect();
    ButtonSpeakSentence->setGeometry(area.right() - size.width() - 4, area.top() + 4, size.width(), size.height());
    ButtonSpeakSentence->raise();
}
