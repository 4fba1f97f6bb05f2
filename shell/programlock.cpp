#include "shell/programlock.h"

#include <QByteArray>
#include <QFile>
#include <filesystem>

#include "core/appmessage.h"
#include "core/gbktext.h"
#include "platform/programcall.h"

namespace fs = std::filesystem;

namespace {

// A folder where the lock file belongs holds no program's lock: no program
// makes one there. It is set aside under a free name beside it (nothing of
// it is lost) so that the lock can be taken. False when it stays.
bool SetAsideFolderInTheWay(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_directory(file, ec)) return true;
    fs::path aside = file;
    aside += ".folder";
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)) && n < 1000; ++n) {
        aside = file;
        aside += ".folder-" + std::to_string(n);
    }
    fs::rename(file, aside, ec);
    return !ec;
}

}  // namespace

ProgramFolderLock::ProgramFolderLock(const std::string& gbkProgramFolder)
    : gbkProgramFolder_(gbkProgramFolder), file_(ToNativePath(gbkProgramFolder + "lexilark.lock")) {
    lock_ = std::make_unique<QLockFile>(QFile::decodeName(QByteArray::fromStdString(file_.string())));
    // Only a lock whose process has ended is stale, however long the
    // program that holds it has been running.
    lock_->setStaleLockTime(0);
}

bool ProgramFolderLock::Take() {
    // A folder that cannot be set aside is like a folder where no lock file
    // can be made: no program holds the lock, and this one starts.
    if (!SetAsideFolderInTheWay(file_)) return true;
    if (lock_->tryLock(0)) return true;
    if (lock_->error() != QLockFile::LockFailedError) return true;
    // The message then stands above the window it tells the learner to use.
    CallRunningProgram(gbkProgramFolder_);
    ShowAppMessageUtf8(
        "澜悦单词已经在运行！\r\n\r\n同一个程序文件夹中只能运行一个澜悦单词，请使用已经打开的澜悦单词。");
    return false;
}
