// The font configuration read ahead at start. Each case runs this program
// again as a fresh process, since fontconfig reads its configuration once
// per process: the fonts Qt lists are the same whether the program waited
// for the reading, did not wait (Qt then asks fontconfig while it reads),
// or never read ahead; and a start that ends before it waits, as a refused
// start does, ends cleanly.

#include <QFontDatabase>
#include <QGuiApplication>
#include <QProcess>
#include <QtTest>
#include <cstring>

#include "platform/fontconfigpreload.h"

namespace {

// What a fresh process prints in `mode`: the font families Qt lists, one
// to a line, after the preload was waited for, not waited for, or never
// started; nothing in "early", which ends before the application exists.
int RunChild(const char* mode, int argc, char** argv) {
    const bool preload = std::strcmp(mode, "none") != 0;
    auto fontConfig = preload ? std::make_unique<FontConfigPreload>() : nullptr;
    if (std::strcmp(mode, "early") == 0) return 0;
    QGuiApplication app(argc, argv);
    if (std::strcmp(mode, "wait") == 0) fontConfig->Wait();
    QTextStream(stdout) << QFontDatabase::families().join(u'\n') << '\n';
    return 0;
}

struct ChildResult {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QStringList families;
};

ChildResult Child(const QString& mode) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode});
    ChildResult result;
    if (!child.waitForFinished(60000)) return result;
    result.exitCode = child.exitCode();
    result.status = child.exitStatus();
    result.families = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return result;
}

}  // namespace

class TestFontConfigPreload : public QObject {
    Q_OBJECT
    // What Qt lists in a process that never reads ahead.
    ChildResult plain;

private slots:
    void initTestCase() {
        plain = Child(QStringLiteral("none"));
        QCOMPARE(plain.status, QProcess::NormalExit);
        QCOMPARE(plain.exitCode, 0);
        // The desktop's fonts of the test machine, Latin and Chinese.
        QVERIFY(plain.families.contains(QStringLiteral("DejaVu Sans")));
        QVERIFY(plain.families.contains(QStringLiteral("WenQuanYi Micro Hei")));
    }

    void qtListsTheSameFontsWithOrWithoutTheReadingAhead_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("waited for before the first text") << "wait";
        QTest::newRow("Qt asks while it reads") << "race";
    }
    void qtListsTheSameFontsWithOrWithoutTheReadingAhead() {
        QFETCH(QString, mode);
        const ChildResult read = Child(mode);
        QCOMPARE(read.status, QProcess::NormalExit);
        QCOMPARE(read.exitCode, 0);
        QCOMPARE(read.families, plain.families);
    }

    void aStartEndedBeforeWaitingEndsCleanly() {
        const ChildResult early = Child(QStringLiteral("early"));
        QCOMPARE(early.status, QProcess::NormalExit);
        QCOMPARE(early.exitCode, 0);
    }

    void waitingTwiceIsHarmless() {
        FontConfigPreload fontConfig;
#ifdef Q_OS_LINUX
        QVERIFY(fontConfig.Started());
#endif
        fontConfig.Wait();
        fontConfig.Wait();
        QVERIFY(!QFontDatabase::families().isEmpty());
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return RunChild(argv[2], 1, argv);
    QGuiApplication app(argc, argv);
    TestFontConfigPreload test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fontconfigpreload.moc"
