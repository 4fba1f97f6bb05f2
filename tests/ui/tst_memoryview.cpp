// The memory pages of the statistics page on journals made for the test:
// the due words, the retention, the libraries' recall and the leeches hold
// what the model makes of the journal; the leeches go to the favourites in
// one click; a learner with answers enough sees the fitted and the default
// figures once the fit has run.

#include <sqlite3.h>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

#include "core/gbktext.h"
#include "core/journal.h"
#include "core/memory.h"
#include "stats/formstats.h"
#include "stats/memoryview.h"
#include "support/local_time.h"
#include "support/message_recorder.h"
#include "support/simulated_learner.h"
#include "widgets/screentext.h"

namespace {

constexpr std::time_t kDay = 24 * 60 * 60;
const std::time_t kNow = LocalTime(2026, 12, 10, 20, 0);

struct MemoryPage {
    MemoryPage() {
        journal.now = [] { return kNow; };
        journal.Open(std::filesystem::path(dir.path().toStdString()) / "journal.sqlite", std::string(32, 'a'));
        page.now = [] { return kNow; };
        page.resize(800, 600);
    }
    void Answer(int daysAgo, const char* library, const char* word, bool right, int second = 0) {
        journal.RecordAnswer(
            {kNow - daysAgo * kDay - 3600 + second, Gbk(library), Gbk(word), right, right ? "" : "x", 0, 2.0});
    }
    // Shows the memory pages as the learner opens them.
    void Open() {
        page.ShowFor(journal, {Gbk("日语N5词汇"), 10, 3, {}});
        for (int tab = 0; tab < page.Tabs->count(); ++tab)
            if (page.Tabs->tabText(tab) == QStringLiteral("复习预测")) page.Tabs->setCurrentIndex(tab);
    }

    QTemporaryDir dir;
    MessageRecorder messages;
    Journal journal;
    TformStats page;
};

QBarSet* Bars(QChartView* view) {
    const QList<QAbstractSeries*> series = view->chart()->series();
    auto* bars = series.isEmpty() ? nullptr : qobject_cast<QBarSeries*>(series[0]);
    return bars && !bars->barSets().isEmpty() ? bars->barSets()[0] : nullptr;
}

}  // namespace

class TestMemoryView : public QObject {
    Q_OBJECT
private slots:
    void thePagesHoldWhatTheModelMakesOfTheJournal();
    void theLeechesGoToTheFavouritesInOneClick();
    void anEmptyJournalShowsNothingDue();
    void enoughAnswersShowTheFittedAndTheDefaultFigures();
};

void TestMemoryView::thePagesHoldWhatTheModelMakesOfTheJournal() {
    MemoryPage p;
    // 水 learnt 20 days ago, long overdue; 山 right today (due in 2 days);
    // 川 forgotten on eight later days, a leech; 海 in the N4 library too.
    p.Answer(20, "日语N5词汇", "水", true);
    p.Answer(0, "日语N5词汇", "山", true);
    p.Answer(40, "日语N5词汇", "川", true);
    for (int i = 0; i < 8; ++i) p.Answer(36 - 4 * i, "日语N5词汇", "川", false);
    p.Answer(3, "日语N5词汇", "海", true);
    p.Answer(1, "日语N4词汇", "海", true);
    p.Open();
    MemoryView& m = *p.page.Memory;
    QVERIFY(m.PageForecast->isVisible());

    const int today = *DayNumber("2026-12-10");
    const std::vector<MemoryCard> cards = MemoryCards(MemoryAnswersOf(p.journal), today);
    const std::vector<int> due = DuePerDay(cards, today, 30);
    QCOMPARE(due[0], 2);  // 水 and 川
    QCOMPARE(due[2], 1);  // 山
    QCOMPARE(m.LabelDue->text(), QStringLiteral("今天到期（含已过期）的单词：2 个"));
    QBarSet* dueBars = Bars(m.ChartDue);
    QVERIFY(dueBars);
    QCOMPARE(dueBars->count(), 30);
    for (int i = 0; i < 30; ++i) QCOMPARE(dueBars->at(i), double(due[static_cast<size_t>(i)]));

    // Retention by week, then by month: 川's eight lapses and 海's one right.
    const std::vector<RetentionPeriod> weeks = RetentionByWeek(MemoryAnswersOf(p.journal), today);
    QBarSet* weekBars = Bars(m.ChartRetention);
    QVERIFY(weekBars);
    QCOMPARE(weekBars->count(), int(weeks.size()));
    QCOMPARE(weekBars->at(weekBars->count() - 1), 100.0 * weeks.back().right / weeks.back().answers);
    m.ComboRetention->setCurrentIndex(1);
    QBarSet* monthBars = Bars(m.ChartRetention);
    QCOMPARE(monthBars->count(), 2);  // November and December
    QCOMPARE(monthBars->at(0), 0.0);  // November: lapses only
    QVERIFY(m.ChartRetention->chart()->title().startsWith(QStringLiteral("每月")));

    // Per library: its learned words and their summed recall today.
    p.page.Tabs->setCurrentWidget(m.PageOverview);
    QCOMPARE(m.TableLibraries->rowCount(), 2);
    const auto recall = RecallByLibrary(cards, today);
    for (int row = 0; row < 2; ++row) {
        const std::string name = FromScreen(m.TableLibraries->item(row, 0)->text());
        QVERIFY(recall.count(name));
        QCOMPARE(m.TableLibraries->item(row, 1)->text(), QString::number(recall.at(name).words));
        QCOMPARE(m.TableLibraries->item(row, 2)->text(), QString::number(std::lround(recall.at(name).expected)));
    }
    QCOMPARE(m.TableLibraries->item(0, 1)->text(), QStringLiteral("1"));  // 日语N4词汇: 海
    QCOMPARE(m.TableLibraries->item(1, 1)->text(), QStringLiteral("4"));

    QCOMPARE(m.TableLeeches->rowCount(), 1);
    QCOMPARE(m.TableLeeches->item(0, 0)->text(), QStringLiteral("川"));
    QCOMPARE(m.TableLeeches->item(0, 1)->text(), QStringLiteral("8"));
    QCOMPARE(m.TableLeeches->item(0, 2)->text(), QStringLiteral("9"));
    QVERIFY(m.ButtonLeeches->isEnabled());
    QVERIFY(m.LabelFit->text().contains(QStringLiteral("现有 9 次")));
    QVERIFY(p.messages.Texts().empty());
}

void TestMemoryView::theLeechesGoToTheFavouritesInOneClick() {
    MemoryPage p;
    for (const char* word : {"川", "橋"})
        for (int i = 0; i <= 9; ++i) p.Answer(50 - 5 * i, "日语N5词汇", word, i == 0);
    p.Answer(2, "日语N5词汇", "水", false);
    p.Open();
    std::vector<std::vector<std::string>> asked;
    connect(&p.page, &TformStats::addToFavourites, this,
            [&asked](const std::vector<std::string>& words) { asked.push_back(words); });
    p.page.Tabs->setCurrentWidget(p.page.Memory->PageOverview);
    QTest::mouseClick(p.page.Memory->ButtonLeeches, Qt::LeftButton);
    QCOMPARE(asked.size(), size_t(1));
    std::vector<std::string> words = asked[0];
    std::sort(words.begin(), words.end());
    std::vector<std::string> want = {Gbk("川"), Gbk("橋")};
    std::sort(want.begin(), want.end());
    QCOMPARE(words, want);
}

void TestMemoryView::anEmptyJournalShowsNothingDue() {
    MemoryPage p;
    p.Open();
    MemoryView& m = *p.page.Memory;
    QCOMPARE(m.LabelDue->text(), QStringLiteral("今天到期（含已过期）的单词：0 个"));
    QCOMPARE(Bars(m.ChartDue)->count(), 30);
    QCOMPARE(m.ChartRetention->chart()->title(), QStringLiteral("还没有隔天复习的记录"));
    QCOMPARE(m.TableLibraries->rowCount(), 0);
    QCOMPARE(m.TableLeeches->rowCount(), 0);
    QVERIFY(!m.ButtonLeeches->isEnabled());
    QVERIFY(m.FitDone());
}

void TestMemoryView::enoughAnswersShowTheFittedAndTheDefaultFigures() {
    MemoryPage p;
    const int today = *DayNumber("2026-12-10");
    const std::vector<MemoryAnswer> answers =
        SimulatedLearner(ParametersWith({{20, 0.45}, {8, 1.2}, {11, 1.0}, {2, 1.0}}), 250, 360, 11, today - 361);
    sqlite3_exec(p.journal.Handle(), "BEGIN", nullptr, nullptr, nullptr);
    for (const MemoryAnswer& a : answers)
        p.journal.RecordAnswer({a.at, Gbk("日语N5词汇"), a.word, a.right, a.right ? "" : "x", 0, 2.0});
    sqlite3_exec(p.journal.Handle(), "COMMIT", nullptr, nullptr, nullptr);
    p.Open();
    MemoryView& m = *p.page.Memory;
    QTRY_VERIFY_WITH_TIMEOUT(m.FitDone(), 120000);
    const MemoryFit& fit = m.Fit();
    QVERIFY(fit.scoredAnswers >= kFitMinimumAnswers);
    QVERIFY(fit.Better());
    QCOMPARE(m.LabelFit->text(), QStringLiteral("预测最近五分之一答题的对数损失（越小越准）：按你的记录调整的参数 ") +
                                     QString::number(fit.fittedLoss, 'f', 3) + QStringLiteral("，默认参数 ") +
                                     QString::number(fit.defaultLoss, 'f', 3) +
                                     QStringLiteral("；现采用调整后的参数。"));
    // The due words are now those of the fitted parameters.
    const std::vector<MemoryCard> cards = MemoryCards(MemoryAnswersOf(p.journal), today, fit.parameters);
    const std::vector<int> due = DuePerDay(cards, today, 30);
    for (int i = 0; i < 30; ++i) QCOMPARE(Bars(m.ChartDue)->at(i), double(due[static_cast<size_t>(i)]));
}

QTEST_MAIN(TestMemoryView)
#include "tst_memoryview.moc"
