// Speech: from the entry revealed (the prompt key) to the sound handed to
// the player, for a word whose sound was made ahead into the cache; and
// `lxtool speak` over the built 日语N5词汇, in words per second on every
// processor (build the targets lxtool and program_folder first).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/qt_bench_main.h"
#include "core/appmessage.h"
#include "core/gbktext.h"
#include "core/manage.h"
#include "core/programfolder.h"
#include "core/scrambledfile.h"
#include "core/speechcache.h"
#include "core/wordlib0.h"
#include "platform/hotkey.h"
#include "platform/mediaplayer.h"
#include "study/formmain.h"
#include "tests/support/find_child.h"
#include "widgets/answeredit.h"
#include "widgets/plainmessage.h"

namespace {

namespace fs = std::filesystem;

// A player that notes when it is asked to play.
class TimingPlayer : public MediaPlayer {
public:
    void SetFileName(const QString& path) override { file = path; }
    QString FileName() const override { return file; }
    void Open() override {}
    void Close() override {}
    void Play() override { ++plays; }
    void Stop() override {}
    bool IsPlaying() const override { return false; }
    QString file;
    int plays = 0;
};

const fs::path kSource = LEXILARK_SOURCE_DIR;
const fs::path kBuild = LEXILARK_BINARY_DIR;

void BM_CachedWordFirstSound(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "lexilark_bench_ui_speech";
    fs::remove_all(folder);
    fs::create_directories(folder / "users" / "user0");
    fs::create_directories(folder / "voices");
    fs::copy_file(kSource / "data/voices/tohoku-f01/tohoku-f01-neutral.htsvoice",
                  folder / "voices/tohoku-f01-neutral.htsvoice");
    const std::string gbkFolder = FromNativePath(folder) + "/";
    SetProgramFolder(gbkFolder);
    QuietWindows();
    if (!WriteScrambledFile(ToNativePath(gbkFolder + "lx2.en"), Gbk("\n雨\tあめ\n"))) {
        state.SkipWithError("cannot write lx2.en");
        return;
    }
    // The word's sound, made ahead as the window makes it for the next words.
    const SpeechVoice voice = SpeechVoiceFor(folder / "voices/tohoku-f01-neutral.htsvoice");
    if (!MakeCachedSpeech(folder / "speech", voice, "雨", "あめ").speech) {
        state.SkipWithError("open_jtalk could not make the sound");
        return;
    }
    TWordLib0 lib;
    TWordLib list;
    lib.StudyLib = &list;
    lib.Count = 1;
    lib.Words[0].Word = Gbk("雨");
    lib.Words[0].Meaning = Gbk("雨水");
    list.CurrentIndex = 0;
    lib.Path = gbkFolder + "users/user0/bench.lx";
    lib.SaveWordLib();

    TManage manage;
    manage.SetCurrentLibrary("bench.lx");
    manage.memorymode = 1;  // the word is heard when revealed, not when shown
    auto window = std::make_unique<TformMain>(manage);
    auto player = std::make_unique<TimingPlayer>();
    TimingPlayer& timing = *player;
    window->SetMediaPlayer(std::move(player));
    window->StartStudying();
    window->OpenLastWordLib(gbkFolder + "users/user0/");
    QApplication::processEvents();
    QWidget* box = Child<AnswerEdit>(*window, "EditInput");
    for (auto _ : state) {
        const int before = timing.plays;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(box, &release);
        if (timing.plays == before) {
            state.SkipWithError("the revealed word was not played at once");
            break;
        }
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!window->LastSoundSynthesized()) state.SkipWithError("what was played is not the synthesized sound");
    window.reset();
    fs::remove_all(folder);
}
BENCHMARK(BM_CachedWordFirstSound)->Iterations(200)->Unit(benchmark::kMillisecond);

// lxtool speak over the N5 library: every word synthesized, one process per
// word, on every processor.
void BM_SpeakN5(benchmark::State& state) {
    const fs::path library = kBuild / "Lexilark/wordlib/日语N5词汇.lx";
    const fs::path lxtool = kBuild / "lxtool";
    if (!fs::exists(library) || !fs::exists(lxtool)) {
        state.SkipWithError("build lxtool and program_folder first");
        return;
    }
    TWordLib0 lib;
    lib.OpenWordLib(FromNativePath(library));
    const fs::path out = fs::temp_directory_path() / "lexilark_bench_speak_n5";
    for (auto _ : state) {
        fs::remove_all(out);
        const std::string command =
            "'" + lxtool.string() + "' speak '" + library.string() + "' --out '" + out.string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) state.SkipWithError("lxtool speak failed");
    }
    fs::remove_all(out);
    state.counters["words"] = lib.Count;
    state.counters["words_per_second"] =
        benchmark::Counter(static_cast<double>(lib.Count) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpeakN5)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
