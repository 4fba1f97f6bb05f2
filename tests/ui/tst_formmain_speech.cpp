// What the study window says for a word without a recording: the word
// synthesized from its reading (made ahead for the next words, so a shown
// word plays at once), the accent drawn over the reading, the example
// sentence on its key and button, a recording that still wins, the setting
// that turns it all off, and a synthesizer that cannot work, said once.

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "support/find_child.h"
#include "support/study_fixture.h"
#include "widgets/accentline.h"

namespace fs = std::filesystem;

namespace {

const std::vector<FixtureWord> kWords = {{"雨", "雨水"}, {"花", "花朵"}, {"ひげ", "胡子"}, {"降る", "下（雨）"}};

// A program folder with the shipped voice, the readings and one sentence.
void WriteSpeechFolder(StudyFixture& f, bool withVoice = true) {
    if (withVoice) {
        fs::create_directories(f.programFolder / "voices");
        fs::copy_file(LEXILARK_VOICE_FILE, f.programFolder / "voices" / "tohoku-f01-neutral.htsvoice");
    }
    f.WriteList("lx2.en", "单词\t读音\n雨\tあめ\n花\tはな\n降る\tふる\n");
    f.WriteList("lx3.en", "今日は雨が降ります。\t今天下雨。\n");
    f.WriteList("lx4.en", "index\n降る\t0\n");
    f.WriteLibrary("words.lx", kWords);
    f.manage.speech = true;
}

int SoundsMade(const StudyFixture& f) {
    int count = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(f.programFolder / "speech", error))
        if (entry.path().extension() == ".wav") ++count;
    return count;
}

}  // namespace

class TestStudySpeech : public QObject {
    Q_OBJECT
private slots:
    void aShownWordSpeaksWithItsAccentAndTheNextIsMadeAhead();
    void aRecordingStillWins();
    void theSettingTurnsSpeechAndAccentsOff();
    void aKanaWordWithoutReadingCarriesTheAccentItself();
    void theSentenceKeyAndButtonSayTheSentence();
    void aMissingVoiceIsSaidOnceAndStudyGoesOn();
};

void TestStudySpeech::aShownWordSpeaksWithItsAccentAndTheNextIsMadeAhead() {
    StudyFixture f("speech_word");
    WriteSpeechFolder(f);
    TformMain& w = f.Create();
    f.Open("words.lx");
    f.Press(Qt::Key_Control);  // the entry revealed
    // 雨 is not made yet: it plays once made, still on screen.
    QTRY_COMPARE_WITH_TIMEOUT(f.Player().played.size(), 1, 30000);
    QVERIFY(f.Player().played[0].contains("/speech/"));
    QVERIFY(w.LastSoundSynthesized());
    QCOMPARE(w.LastSoundFile(), f.Player().played[0]);
    auto* accent = Child<AccentLine>(w, "PanelTAccent");
    QCOMPARE(accent->HighMoraeDrawn(), (std::vector<bool>{true, false}));  // あめ, 頭高
    QCOMPARE(accent->FallsDrawn(), std::vector<int>{1});

    // The next words were made meanwhile: 花 plays as it is shown.
    QTRY_VERIFY_WITH_TIMEOUT(SoundsMade(f) >= 3, 30000);
    f.Press(Qt::Key_Down);
    QCOMPARE(f.WordText(), QStringLiteral("花"));
    QCOMPARE(f.Player().played.size(), 2);
    QCOMPARE(accent->HighMoraeDrawn(), (std::vector<bool>{false, true}));  // はな, 尾高
    QCOMPARE(accent->FallsDrawn(), std::vector<int>{2});
    QVERIFY(f.messages.Texts().empty());
}

void TestStudySpeech::aRecordingStillWins() {
    StudyFixture f("speech_recording");
    WriteSpeechFolder(f);
    f.WriteRecording("雨.wav");
    TformMain& w = f.Create();
    f.Open("words.lx");
    f.Press(Qt::Key_Control);
    QCOMPARE(f.PlayedNames(), QStringList{"雨.wav"});
    QVERIFY(!w.LastSoundSynthesized());
    QVERIFY(w.LastSoundFile().endsWith("/wav/雨.wav"));
    // The accent is drawn all the same, once the analysis is made.
    QTRY_COMPARE_WITH_TIMEOUT(Child<AccentLine>(w, "PanelTAccent")->HighMoraeDrawn(), (std::vector<bool>{true, false}),
                              30000);
    QCOMPARE(f.PlayedNames(), QStringList{"雨.wav"});  // and nothing else is played
}

void TestStudySpeech::theSettingTurnsSpeechAndAccentsOff() {
    StudyFixture f("speech_off");
    WriteSpeechFolder(f);
    f.manage.speech = false;
    TformMain& w = f.Create();
    f.Open("words.lx");
    f.Press(Qt::Key_Control);
    f.Press(Qt::Key_Down);
    f.Press(Qt::Key_Control);
    QTest::qWait(300);
    QVERIFY(f.Player().played.isEmpty());
    QVERIFY(Child<AccentLine>(w, "PanelTAccent")->HighMoraeDrawn().empty());
    QVERIFY(!fs::exists(f.programFolder / "speech"));
    QVERIFY(w.LastSoundFile().isEmpty());
}

void TestStudySpeech::aKanaWordWithoutReadingCarriesTheAccentItself() {
    StudyFixture f("speech_kana");
    WriteSpeechFolder(f);
    TformMain& w = f.Create();
    f.Open("words.lx");
    f.Press(Qt::Key_Down);
    f.Press(Qt::Key_Down);
    QCOMPARE(f.WordText(), QStringLiteral("ひげ"));
    QTRY_COMPARE_WITH_TIMEOUT(Child<AccentLine>(w, "PanelEAccent")->HighMoraeDrawn(), (std::vector<bool>{false, true}),
                              30000);
    QVERIFY(Child<AccentLine>(w, "PanelTAccent")->HighMoraeDrawn().empty());
}

void TestStudySpeech::theSentenceKeyAndButtonSayTheSentence() {
    StudyFixture f("speech_sentence");
    WriteSpeechFolder(f);
    f.manage.showsentence = true;
    f.manage.mute = true;  // the words stay silent; the sentence alone is heard
    TformMain& w = f.Create();
    f.Open("words.lx");
    for (int i = 0; i < 3; ++i) f.Press(Qt::Key_Down);
    QCOMPARE(f.WordText(), QStringLiteral("降る"));
    auto* button = Child<QPushButton>(w, "ButtonSpeakSentence");
    QVERIFY(button->isVisible());
    f.Press(Qt::Key_Backslash);
    QTest::qWait(200);
    QVERIFY(f.Player().played.isEmpty());  // muted: nothing at all
    QVERIFY(f.Answer().isEmpty());         // the key types nothing

    f.manage.mute = false;
    w.Session().SyncStudyFlags(false, false, true);
    f.Press(Qt::Key_Backslash);
    QTRY_COMPARE_WITH_TIMEOUT(f.Player().played.size(), 1, 30000);
    QVERIFY(w.LastSoundSynthesized());
    QVERIFY(f.Answer().isEmpty());
    // Made once: the button plays the same sound at once.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(f.Player().played.size(), 2);
    QCOMPARE(f.Player().played[1], f.Player().played[0]);
}

void TestStudySpeech::aMissingVoiceIsSaidOnceAndStudyGoesOn() {
    StudyFixture f("speech_missing");
    WriteSpeechFolder(f, false);
    f.Create();
    f.Open("words.lx");
    f.Press(Qt::Key_Control);
    QTRY_COMPARE_WITH_TIMEOUT(f.messages.Texts().size(), size_t(1), 30000);
    QVERIFY(QString::fromStdString(f.messages.Texts()[0]).contains("tohoku-f01-neutral.htsvoice"));
    f.Press(Qt::Key_Down);
    f.Press(Qt::Key_Down);
    QCOMPARE(f.WordText(), QStringLiteral("ひげ"));  // the words are shown as ever
    f.Press(Qt::Key_Control);
    QTest::qWait(500);
    QCOMPARE(f.messages.Texts().size(), size_t(1));  // said once
    QVERIFY(f.Player().played.isEmpty());
}

QTEST_MAIN(TestStudySpeech)
#include "tst_formmain_speech.moc"
