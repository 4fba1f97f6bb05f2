// The program's application object: an exception thrown by an event
// handler is shown with its message and the event loop goes on, and a
// file-size limit makes writes fail instead of ending the program.

#include <sys/resource.h>

#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/appmessage.h"
#include "core/backups.h"
#include "core/gbktext.h"
#include "core/numbertext.h"
#include "core/safewrite.h"
#include "platform/endrequests.h"
#include "shell/endonrequest.h"
#include "shell/lexilarkapplication.h"
#include "widgets/messagebox.h"
#include "widgets/plainmessage.h"

namespace {

class Throwing : public QObject {
public:
    int handled = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("磁盘已满");
        if (e->type() == QEvent::User + 1) StrToInt("12x");
        if (e->type() == QEvent::User + 2) ++handled;
        return QObject::event(e);
    }
};

}  // namespace

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void errorInAnEventHandlerIsShownAndTheLoopGoesOn() {
        std::vector<std::string> shown;
        PlainMessageSink previous =
            SetPlainMessageSink([&](const std::string& gbkText) { shown.push_back(Utf8(gbkText)); });
        Throwing target;
        QEvent first(QEvent::User);
        QVERIFY(!QCoreApplication::sendEvent(&target, &first));
        QCoreApplication::postEvent(&target, new QEvent(QEvent::Type(QEvent::User + 1)));
        QCoreApplication::postEvent(&target, new QEvent(QEvent::Type(QEvent::User + 2)));
        QTRY_COMPARE(target.handled, 1);
        SetPlainMessageSink(previous);
        QCOMPARE(shown, (std::vector<std::string>{"磁盘已满", "'12x' is not a valid integer value"}));
    }

    // Under `ulimit -f` the login's backup and a save fail as writes, with
    // their messages, and the program goes on.
    void aFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram() {
        QTemporaryDir dir;
        const std::filesystem::path root = dir.path().toStdString();
        std::filesystem::create_directories(root / "users" / "user0");
        std::ofstream(root / "users" / "user0" / "lib.lx", std::ios::binary) << std::string(200000, 'w');
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit limit = before;
        limit.rlim_cur = 65536;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        const BackupOutcome backup = MakeBackup(FromNativePath(root) + "/", 0, 1'800'000'000);
        const SaveResult saved = SafeWriteFile(root / "big.lx", std::string(200000, 'x'));
        setrlimit(RLIMIT_FSIZE, &before);
        QVERIFY(!backup.ok);
        QVERIFY2(Utf8(backup.gbkError).find("无法复制文件") != std::string::npos, Utf8(backup.gbkError).c_str());
        QVERIFY(ListBackups(FromNativePath(root) + "/", 0).empty());
        QVERIFY(!saved);
        QVERIFY(saved.error() == std::errc::file_too_large);
    }

    // A logout (SIGTERM) while a message box waits for the learner: the
    // progress is saved, what the save has to say waits for nobody, and
    // the program ends.
    void anEndRequestWhileAMessageBoxWaitsSavesAndEnds() {
        const MessageSink before = SetMessageSink({});
        InstallMessageBoxSink();
        EndRequests requests;
        bool endRequested = false;
        int saves = 0;
        EndOnRequest(
            requests,
            [&saves] {
                ++saves;
                ShowAppMessageUtf8("文件打不开：\r\nlib.lx\r\n\r\n没有保存。");
                if (ShowAppMessageUtf8("要删除吗？", kMsgYesNoDefaultNo) != kIdNo) saves = -100;
            },
            endRequested);
        bool boxReturned = false;
        QTimer::singleShot(0, [&boxReturned] {
            ShowAppMessageUtf8("文件打不开");
            boxReturned = true;
        });
        QTimer::singleShot(300, [] { std::raise(SIGTERM); });
        // Should a box still wait, it is closed here and the test fails.
        bool boxesLeftWaiting = false;
        QTimer watchdog;
        watchdog.setInterval(10000);
        QObject::connect(&watchdog, &QTimer::timeout, [&boxesLeftWaiting] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                    boxesLeftWaiting = true;
                    box->done(0);
                }
            }
        });
        watchdog.start();
        QCoreApplication::exec();
        watchdog.stop();
        SetMessageSink(before);
        SetPlainMessageSink({});
        QVERIFY(!boxesLeftWaiting);
        QVERIFY(endRequested);
        QVERIFY(boxReturned);
        QCOMPARE(saves, 1);
    }
};

int main(int argc, char** argv) {
    LexilarkApplication app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lexilarkapplication.moc"
