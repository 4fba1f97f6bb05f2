#pragma once
// The memory pages of "学习统计": what the memory model makes of the
// journal. "复习预测": the words falling due each of the next 30 days and
// the true retention by week or month; "记忆概况": per library, how many of
// its learned words the learner likely still knows today, and the words
// that keep being forgotten (leeches), which go to the favourites in one
// click. Once the learner has answers enough, the model is fitted to them
// on a second thread; the fitted parameters are used where they predict the
// learner's latest answers better, and both figures are shown.

#include <QObject>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/memory.h"
#include "core/memoryfit.h"

class Journal;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

class MemoryView : public QObject {
    Q_OBJECT
public:
    explicit MemoryView(QObject* parent = nullptr);
    ~MemoryView() override;

    // The two pages, made here and owned by whoever adds them to its tabs.
    QWidget* PageForecast = nullptr;
    QWidget* PageOverview = nullptr;

    QLabel* LabelDue = nullptr;  // due today
    QChartView* ChartDue = nullptr;
    QComboBox* ComboRetention = nullptr;  // by week, by month
    QChartView* ChartRetention = nullptr;
    QLabel* LabelFit = nullptr;
    QTableWidget* TableLibraries = nullptr;
    QTableWidget* TableLeeches = nullptr;
    QPushButton* ButtonLeeches = nullptr;

    // Reads the journal's answers and shows them as of `today` (local day);
    // a fit of the previous reading still running is given up.
    void ShowFor(const Journal& journal, int today);
    // The fit of the last reading, once it has ended.
    bool FitDone() const { return fitDone_; }
    const MemoryFit& Fit() const { return fit_; }

signals:
    // The learner sent the leeches (GBK) to the favourites.
    void addToFavourites(const std::vector<std::string>& gbkWords);

private:
    void BuildPages();
    void Fill();
    void FillDue();
    void FillRetention();
    void FillOverview();
    void FillFit();
    void StartFit();
    void StopFit();

    std::vector<MemoryAnswer> answers_;
    int today_ = 0;
    FsrsParameters parameters_ = kFsrsDefaultParameters;
    std::vector<MemoryCard> cards_;
    MemoryFit fit_;
    bool fitDone_ = false;
    std::thread fitThread_;
    std::atomic<bool> fitStop_{false};
};
