// Start-up and login with the shipped levels in the library folder and the
// learner's copy of each: the window set made as the program's start makes
// it (the start window reads the levels and their words), the start window
// shown, "开始背单词" logging the administrator in without a password and
// the study window opening the learner's copy of 日语N4词汇, then the
// windows deleted. The argument is the number of levels: 2 (日语N5词汇 and
// 日语N4词汇) against 3 (日语N3词汇 too); the library studied is the same
// in both, so the difference is what the third level costs. The start
// window as the program first shows it is timed as well, since it is on
// the way to the first window the learner sees: its start panel alone,
// which puts reading the levels off until it is drawn, against the whole
// window, which reads them at once (with no levels too).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/qt_bench_main.h"
#include "core/gbktext.h"
#include "core/scrambledfile.h"
#include "core/wordlib0.h"
#include "shell/appwindows.h"
#include "shell/formstart.h"
#include "shell/windowset.h"
#include "study/formmain.h"

namespace {

namespace fs = std::filesystem;

struct Level {
    const char* name;
    int words;  // about as many as the shipped level holds
};
constexpr Level kLevels[] = {{"日语N5词汇", 790}, {"日语N4词汇", 780}, {"日语N3词汇", 1900}};

// A library of `words` entries of the length the shipped ones have.
void WriteLibrary(const std::string& gbkPath, int words) {
    TWordLib0 lib;
    TWordLib list;
    lib.StudyLib = &list;
    lib.Editor = "Lexilark";
    lib.Count = words;
    for (int i = 0; i < words; ++i) {
        lib.Words[i].Word = Gbk("勉強") + std::to_string(i);
        lib.Words[i].Meaning = Gbk("[名][动3] 学习；用功") + std::to_string(i);
    }
    lib.Path = gbkPath;
    lib.SaveWordLib();
}

// A program folder with `levels` shipped levels, the favourites template,
// the learner's copy of each level and an administrator without a password
// whose last library is 日语N4词汇.
struct StartFolder {
    fs::path folder;
    std::string gbk;

    explicit StartFolder(int levels)
        : folder(fs::temp_directory_path() / ("lexilark_bench_ui_start_" + std::to_string(levels))) {
        fs::remove_all(folder);
        fs::create_directories(folder / "wordlib");
        fs::create_directories(folder / "users" / "user0");
        gbk = FromNativePath(folder) + "/";
        WriteLibrary(gbk + "wordlib/" + Gbk("收藏库.lx"), 0);
        for (int i = 0; i < levels; ++i) {
            const std::string file = Gbk(kLevels[i].name) + ".lx";
            WriteLibrary(gbk + "wordlib/" + file, kLevels[i].words);
            WriteLibrary(gbk + "users/user0/" + file, kLevels[i].words);
        }
        WriteScrambledFile(folder / "init.ini", Gbk("<userindex>0</userindex><user0>管理员</user0><password0>"
                                                    "</password0><lastwordlib0>日语N4词汇.lx</lastwordlib0>"));
    }
    ~StartFolder() { fs::remove_all(folder); }
};

// Start-up to the study window showing the learner's library.
bool StartAndLogIn(const std::string& gbkFolder) {
    CreateWindowSet(gbkFolder);
    formStart->show();
    QApplication::processEvents();
    formStart->suiButton1Click();
    QApplication::processEvents();
    const bool studying = formMain->isVisible() && formMain->Session().WordLib0.Count > 0;
    DeleteWindowSet();
    return studying;
}

void BM_StartAndLogin(benchmark::State& state) {
    QuietWindows();
    const StartFolder folder(static_cast<int>(state.range(0)));
    // The first login of a day backs the learner's folder up; that is not
    // what is measured.
    if (!StartAndLogIn(folder.gbk)) state.SkipWithError("the login opened no library");
    for (auto _ : state) {
        if (!StartAndLogIn(folder.gbk)) state.SkipWithError("the login opened no library");
    }
    state.counters["levels"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_StartAndLogin)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Arguments: the levels, and 0 for the start panel alone as the program
// first shows it or 1 for the whole window.
void BM_StartWindow(benchmark::State& state) {
    QuietWindows();
    const StartFolder folder(static_cast<int>(state.range(0)));
    const bool whole = state.range(1) != 0;
    for (auto _ : state) {
        std::unique_ptr<TformStart> start =
            whole ? std::make_unique<TformStart>(folder.gbk)
                  : std::make_unique<TformStart>(folder.gbk, TformStart::StartPanelFirst{});
        if (whole && state.range(0) > 0 && start->LabelLevels->text().isEmpty()) state.SkipWithError("no levels shown");
    }
    state.counters["levels"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_StartWindow)
    ->ArgsProduct({{0, 2, 3}, {0, 1}})
    ->ArgNames({"levels", "whole"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
