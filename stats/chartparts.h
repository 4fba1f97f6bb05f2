#pragma once
// Parts the statistics charts share.

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>
#include <algorithm>

// An axis from 0 in `steps` whole steps up to at least `highest`.
inline QValueAxis* CountAxis(int highest, int steps = 5) {
    auto* axis = new QValueAxis;
    const int step = std::max(1, (highest + steps - 1) / steps);
    axis->setRange(0, step * steps);
    axis->setTickCount(steps + 1);
    axis->setLabelFormat(QStringLiteral("%d"));
    return axis;
}

// A chart of one set of bars over `labels` (shown or not), against `values`.
inline QChart* BarChart(const QString& title, QBarSet* set, const QStringList& labels, bool labelsShown,
                        QValueAxis* values, qreal barWidth = 0.85) {
    auto* chart = new QChart;
    chart->setTitle(title);
    auto* bars = new QBarSeries;
    bars->append(set);
    bars->setBarWidth(barWidth);
    chart->addSeries(bars);
    auto* axis = new QBarCategoryAxis;
    axis->append(labels);
    axis->setLabelsVisible(labelsShown);
    chart->addAxis(axis, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    bars->attachAxis(axis);
    bars->attachAxis(values);
    return chart;
}
