#include "stats/memoryview.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "core/journal.h"
#include "stats/chartparts.h"
#include "widgets/screentext.h"

namespace {

constexpr int kDueDays = 30;
constexpr int kWeeksShown = 26;
constexpr int kMonthsShown = 24;

QChartView* NewChartView(QWidget* parent, const char* name) {
    auto* view = new QChartView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setChart(new QChart);
    return view;
}

QTableWidget* NewTable(QWidget* parent, const char* name, const QStringList& headers) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setHorizontalHeaderLabels(headers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    return table;
}

void SetChart(QChartView* view, QChart* chart) {
    QChart* old = view->chart();
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    view->setChart(chart);
    delete old;
}

QTableWidgetItem* Number(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QString Loss(double value) { return QString::number(value, 'f', 3); }

}  // namespace

MemoryView::MemoryView(QObject* parent) : QObject(parent) { BuildPages(); }

MemoryView::~MemoryView() { StopFit(); }

void MemoryView::BuildPages() {
    PageForecast = new QWidget;
    PageForecast->setObjectName(QStringLiteral("PageMemoryForecast"));
    auto* forecast = new QVBoxLayout(PageForecast);
    LabelDue = new QLabel(PageForecast);
    LabelDue->setObjectName(QStringLiteral("LabelDue"));
    forecast->addWidget(LabelDue);
    ChartDue = NewChartView(PageForecast, "ChartDue");
    forecast->addWidget(ChartDue, 1);
    auto* retentionRow = new QHBoxLayout;
    retentionRow->addWidget(new QLabel(U("保持率："), PageForecast));
    ComboRetention = new QComboBox(PageForecast);
    ComboRetention->setObjectName(QStringLiteral("ComboRetention"));
    ComboRetention->addItems({U("按周"), U("按月")});
    retentionRow->addWidget(ComboRetention);
    retentionRow->addStretch(1);
    forecast->addLayout(retentionRow);
    ChartRetention = NewChartView(PageForecast, "ChartRetention");
    forecast->addWidget(ChartRetention, 1);
    LabelFit = new QLabel(PageForecast);
    LabelFit->setObjectName(QStringLiteral("LabelFit"));
    LabelFit->setWordWrap(true);
    forecast->addWidget(LabelFit);

    PageOverview = new QWidget;
    PageOverview->setObjectName(QStringLiteral("PageMemoryOverview"));
    auto* overview = new QVBoxLayout(PageOverview);
    TableLibraries = NewTable(PageOverview, "TableLibraries", {U("词库"), U("学过的单词"), U("今天大约还记得")});
    overview->addWidget(TableLibraries, 1);
    overview->addWidget(new QLabel(U("难记的单词（隔天复习时忘了8次以上）："), PageOverview));
    TableLeeches = NewTable(PageOverview, "TableLeeches", {U("单词"), U("遗忘次数"), U("答题次数")});
    overview->addWidget(TableLeeches, 1);
    ButtonLeeches = new QPushButton(U("全部加入收藏库"), PageOverview);
    ButtonLeeches->setObjectName(QStringLiteral("ButtonLeeches"));
    overview->addWidget(ButtonLeeches, 0, Qt::AlignLeft);

    connect(ComboRetention, &QComboBox::currentIndexChanged, this, [this](int) { FillRetention(); });
    connect(ButtonLeeches, &QPushButton::clicked, this, [this] {
        std::vector<std::string> words;
        for (const MemoryCard* card : Leeches(cards_)) words.push_back(card->word);
        if (!words.empty()) emit addToFavourites(words);
    });
}

void MemoryView::ShowFor(const Journal& journal, int today) {
    StopFit();
    answers_ = MemoryAnswersOf(journal);
    today_ = today;
    parameters_ = kFsrsDefaultParameters;
    fit_ = MemoryFit{};
    fitDone_ = false;
    Fill();
    StartFit();
}

void MemoryView::Fill() {
    cards_ = MemoryCards(answers_, today_, parameters_);
    FillDue();
    FillRetention();
    FillOverview();
    FillFit();
}

void MemoryView::FillDue() {
    const std::vector<int> perDay = DuePerDay(cards_, today_, kDueDays);
    LabelDue->setText(U("今天到期（含已过期）的单词：") + QString::number(perDay.empty() ? 0 : perDay[0]) + U(" 个"));
    auto* set = new QBarSet(U("到期单词"));
    set->setColor(QColor(0x1E, 0x88, 0xE5));
    QStringList labels;
    int highest = 1;
    for (int i = 0; i < kDueDays; ++i) {
        set->append(perDay[static_cast<size_t>(i)]);
        highest = std::max(highest, perDay[static_cast<size_t>(i)]);
        labels << QString::fromStdString(DayText(today_ + i).substr(5));
    }
    SetChart(ChartDue, BarChart(U("未来30天每天到期的单词（最左为今天）"), set, labels, false, CountAxis(highest, 4)));
}

void MemoryView::FillRetention() {
    const bool byMonth = ComboRetention->currentIndex() == 1;
    std::vector<RetentionPeriod> periods =
        byMonth ? RetentionByMonth(answers_, today_) : RetentionByWeek(answers_, today_);
    const size_t shown = byMonth ? kMonthsShown : kWeeksShown;
    if (periods.size() > shown) periods.erase(periods.begin(), periods.end() - static_cast<long>(shown));
    auto* set = new QBarSet(U("保持率 %"));
    set->setColor(QColor(0x4C, 0xAF, 0x50));
    QStringList labels;
    for (const RetentionPeriod& p : periods) {
        set->append(p.answers > 0 ? 100.0 * p.right / p.answers : 0.0);
        labels << QString::fromStdString(byMonth ? p.label : p.label.substr(5));
    }
    auto* percent = new QValueAxis;
    percent->setRange(0, 100);
    percent->setTickCount(3);
    percent->setLabelFormat(QStringLiteral("%d%%"));
    const QString title = periods.empty() ? U("还没有隔天复习的记录")
                          : byMonth       ? U("每月真实保持率（隔天以上复习时答对的比例）")
                                          : U("每周真实保持率（隔天以上复习时答对的比例）");
    SetChart(ChartRetention, BarChart(title, set, labels, periods.size() <= 12, percent));
}

void MemoryView::FillOverview() {
    const auto libraries = RecallByLibrary(cards_, today_, parameters_);
    TableLibraries->setRowCount(static_cast<int>(libraries.size()));
    int row = 0;
    for (const auto& [name, recall] : libraries) {
        TableLibraries->setItem(row, 0, new QTableWidgetItem(Screen(name)));
        TableLibraries->setItem(row, 1, Number(QString::number(recall.words)));
        TableLibraries->setItem(row, 2, Number(QString::number(static_cast<int>(std::lround(recall.expected)))));
        ++row;
    }
    const std::vector<const MemoryCard*> leeches = Leeches(cards_);
    TableLeeches->setRowCount(static_cast<int>(leeches.size()));
    for (int i = 0; i < static_cast<int>(leeches.size()); ++i) {
        const MemoryCard& card = *leeches[static_cast<size_t>(i)];
        TableLeeches->setItem(i, 0, new QTableWidgetItem(Screen(card.word)));
        TableLeeches->setItem(i, 1, Number(QString::number(card.lapses)));
        TableLeeches->setItem(i, 2, Number(QString::number(card.answers)));
    }
    ButtonLeeches->setEnabled(!leeches.empty());
}

void MemoryView::FillFit() {
    if (fit_.scoredAnswers < kFitMinimumAnswers) {
        LabelFit->setText(U("隔天复习的答题满 ") + QString::number(kFitMinimumAnswers) +
                          U(" 次后，记忆模型将按你的记录调整参数（现有 ") + QString::number(fit_.scoredAnswers) +
                          U(" 次）。"));
    } else if (!fitDone_) {
        LabelFit->setText(U("正在按你的记录调整记忆模型的参数……"));
    } else {
        LabelFit->setText(U("预测最近五分之一答题的对数损失（越小越准）：按你的记录调整的参数 ") +
                          Loss(fit_.fittedLoss) + U("，默认参数 ") + Loss(fit_.defaultLoss) +
                          (fit_.Better() ? U("；现采用调整后的参数。") : U("；现采用默认参数。")));
    }
}

void MemoryView::StartFit() {
    // The figures of the answers at hand, at once; the fit itself after.
    fit_ = FitMemory(answers_, today_, FitOptions{kFitMinimumAnswers, 0, &fitStop_});
    fitStop_ = false;
    if (fit_.scoredAnswers < kFitMinimumAnswers) {
        fitDone_ = true;
        FillFit();
        return;
    }
    FillFit();
    fitThread_ = std::thread([this, answers = answers_, today = today_] {
        const MemoryFit fit = FitMemory(answers, today, FitOptions{kFitMinimumAnswers, 250, &fitStop_});
        if (fitStop_) return;
        QMetaObject::invokeMethod(
            this,
            [this, fit] {
                fit_ = fit;
                fitDone_ = true;
                if (fit_.Better()) {
                    parameters_ = fit_.parameters;
                    Fill();
                } else {
                    FillFit();
                }
            },
            Qt::QueuedConnection);
    });
}

void MemoryView::StopFit() {
    fitStop_ = true;
    if (fitThread_.joinable()) fitThread_.join();
}
