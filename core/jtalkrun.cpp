#include "core/jtalkrun.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "core/plainfile.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace fs = std::filesystem;

namespace {

bool OnPath(const fs::path& program) {
    if (program.has_parent_path()) return fs::exists(program);
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::error_code error;
        if (!folder.empty() && fs::exists(fs::path(folder) / program, error)) return true;
    }
    return false;
}

fs::path ScratchFolder() {
    static std::mt19937_64 random(std::random_device{}());
    static std::mutex lock;
    std::lock_guard<std::mutex> hold(lock);
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) base = "/tmp";
    return base / ("lexilark-speech-" + std::to_string(random()));
}

JTalkRun Failure(JTalkRun::Outcome outcome, std::string problem) {
    JTalkRun run;
    run.outcome = outcome;
    run.problem = std::move(problem);
    return run;
}

}  // namespace

JTalkRun RunJTalk(const JTalkVoice& voice, const std::string& utf8Text, const fs::path& wav) {
    if (!OnPath(voice.program)) return Failure(JTalkRun::Outcome::NoProgram, "找不到语音合成程序 open_jtalk");
    std::error_code error;
    if (!fs::is_regular_file(voice.dictionary / "sys.dic", error))
        return Failure(JTalkRun::Outcome::NoDictionary, "找不到 open_jtalk 的词典 " + voice.dictionary.string());
    if (!fs::is_regular_file(voice.voice, error))
        return Failure(JTalkRun::Outcome::NoVoice, "找不到语音文件 " + voice.voice.string());
#ifdef _WIN32
    (void)utf8Text;
    (void)wav;
    return Failure(JTalkRun::Outcome::NoProgram, "这个系统上没有语音合成");
#else
    const fs::path scratch = ScratchFolder();
    if (!fs::create_directories(scratch, error))
        return Failure(JTalkRun::Outcome::Failed, "无法建立临时文件夹 " + scratch.string());
    struct RemoveScratch {
        fs::path folder;
        ~RemoveScratch() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } removeScratch{scratch};

    std::string line = utf8Text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    const fs::path textFile = scratch / "text.txt";
    const fs::path traceFile = scratch / "trace.txt";
    {
        std::ofstream out(textFile, std::ios::binary);
        out << line << '\n';
        if (!out) return Failure(JTalkRun::Outcome::Failed, "无法写入临时文件 " + textFile.string());
    }
    std::vector<std::string> args = {voice.program.string(), "-x",  voice.dictionary.string(), "-m",
                                     voice.voice.string(),   "-ot", traceFile.string()};
    if (!wav.empty()) {
        args.push_back("-ow");
        args.push_back(wav.string());
    }
    args.push_back(textFile.string());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string errFile = (scratch / "stderr.txt").string();
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = voice.program.has_parent_path()
                            ? posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ)
                            : posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return Failure(JTalkRun::Outcome::NoProgram, "无法启动语音合成程序 open_jtalk");

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(voice.timeoutMs);
    int status = 0;
    while (true) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return Failure(JTalkRun::Outcome::Failed, "语音合成程序没有正常结束");
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return Failure(JTalkRun::Outcome::Failed, "语音合成超时");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::optional<std::string> trace = ReadPlainFile(traceFile);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !trace) {
        std::string said = ReadPlainFile(errFile).value_or("");
        // A voice file that is not one makes the synthesizer refuse it, or
        // end abnormally while it reads it.
        if (said.find("cannot be loaded") != std::string::npos || WIFSIGNALED(status))
            return Failure(JTalkRun::Outcome::NoVoice, "语音文件无法使用：" + voice.voice.string());
        if (said.size() > 300) said.resize(300);
        while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
        return Failure(JTalkRun::Outcome::Failed, "语音合成失败" + (said.empty() ? std::string() : "：" + said));
    }
    // The synthesizer says nothing when it cannot write the sound.
    if (!wav.empty()) {
        const auto size = fs::file_size(wav, error);
        if (error || size <= 44) return Failure(JTalkRun::Outcome::Failed, "无法写入声音文件 " + wav.string());
    }
    JTalkRun run;
    run.outcome = JTalkRun::Outcome::Done;
    run.trace = std::move(*trace);
    return run;
#endif
}

std::string JTalkInstallHint(const JTalkRun& run) {
    switch (run.outcome) {
        case JTalkRun::Outcome::NoProgram:
        case JTalkRun::Outcome::NoDictionary:
            return "单词的合成朗读需要 Open JTalk：请安装 Debian 软件包 open-jtalk 和 open-jtalk-mecab-naist-jdic"
                   "（sudo apt install open-jtalk "
                   "open-jtalk-mecab-naist-jdic）。在那之前单词照常显示，只是没有合成朗读。";
        case JTalkRun::Outcome::NoVoice:
            return run.problem + "。请重新安装澜悦单词，语音文件随程序提供。在那之前单词照常显示，只是没有合成朗读。";
        default:
            return run.problem;
    }
}
