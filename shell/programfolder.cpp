#include "shell/programfolder.h"

#include <QCoreApplication>
#include <QFile>
#include <filesystem>

#include "core/appmessage.h"
#include "core/datafolder.h"
#include "core/gbktext.h"
#include "platform/datahome.h"

namespace fs = std::filesystem;

namespace {

fs::path NativePath(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }

// A folder as the learner reads it, without its trailing separator.
std::string Folder(const std::string& gbkFolder) {
    return gbkFolder.size() > 1 && gbkFolder.back() == '/' ? gbkFolder.substr(0, gbkFolder.size() - 1) : gbkFolder;
}

}  // namespace

std::string ExecutableFolder() { return FromNativePath(NativePath(QCoreApplication::applicationDirPath())) + "/"; }

ProgramFolders FindProgramFolder() {
    const ProgramFolderChoice choice =
        ChooseProgramFolder(NativePath(QCoreApplication::applicationDirPath()), UserDataHome());
    ProgramFolders folders;
    folders.installed = choice.installed;
    if (!choice.programFolder.empty()) folders.program = FromNativePath(choice.programFolder) + "/";
    folders.shipped = FromNativePath(choice.shippedFolder) + "/";
    if (!choice.readOnlyProgress.empty()) folders.readOnlyProgress = FromNativePath(choice.readOnlyProgress) + "/";
    return folders;
}

bool MakeProgramFolder(const ProgramFolders& folders) {
    if (!folders.installed) return true;
    if (folders.program.empty()) {
        ShowAppMessageUtf8(
            "找不到保存学习进度的文件夹：系统没有为当前用户设置主文件夹（HOME）。\r\n\r\n"
            "澜悦单词现在退出。");
        return false;
    }
    // Progress in two places, with no word, would leave the learner
    // studying on in one and looking for it in the other.
    if (!folders.readOnlyProgress.empty() && !IsLaidOut(ToNativePath(folders.program)) &&
        ShowAppMessage(Gbk("澜悦单词的程序文件夹不能写入，学习进度不能保存在那里：\r\n") +
                           Folder(folders.readOnlyProgress) + Gbk("\r\n\r\n要改用你自己的文件夹保存学习进度吗？\r\n") +
                           Folder(folders.program) +
                           Gbk("\r\n\r\n选“是”，程序文件夹里的用户和进度会复制一份到那里，以后的学习进度只保存在"
                               "那里，程序文件夹里的不再改变。\r\n选“否”，澜悦单词现在退出；可以先让程序文件夹能够"
                               "写入，再重新启动。"),
                       kMsgYesNo) != kIdYes)
        return false;
    const std::string failure = CreateDataFolder(ToNativePath(folders.program));
    if (failure.empty()) return true;
    ShowAppMessage(failure);
    return false;
}

bool LayOutProgramFolder(const ProgramFolders& folders) {
    if (!folders.installed) return true;
    const DataFolderLayout layout = LayOutDataFolder(ToNativePath(folders.shipped), ToNativePath(folders.program));
    if (!layout.fatal.empty()) {
        ShowAppMessage(layout.fatal);
        return false;
    }
    for (const SaveResult& kept : layout.notUpdated)
        ShowAppMessage(kept.Message() + Gbk("\r\n\r\n新版本的这个文件没有放进来，澜悦单词继续使用原来的文件。"));
    return true;
}
