#include "stats/studycalendar.h"

#include <QDate>
#include <QPainter>
#include <algorithm>

#include "core/journal.h"
#include "widgets/screentext.h"

namespace {
constexpr int kWeeks = 53;
constexpr int kCell = 9;
constexpr int kGap = 2;
constexpr int kSmallestStep = 8;  // a cell and its gap on a small screen
constexpr int kShades = 5;        // besides the empty day
// Rows of the week, Sunday on top; every other one is named.
const char* const kWeekdays[] = {"", "一", "", "三", "", "五", ""};

QColor Mix(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t);
}
}  // namespace

StudyCalendar::StudyCalendar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Calendar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StudyCalendar::SetDays(const std::map<std::string, int>& minutes, const std::string& today) {
    minutes_ = minutes;
    today_ = today;
    update();
}

int StudyCalendar::MinutesOn(const std::string& day) const {
    const auto it = minutes_.find(day);
    return it == minutes_.end() ? 0 : it->second;
}

// A few minutes of study are set apart from a short look at the words, and
// both from a day without study.
int StudyCalendar::ShadeOf(int minutes) {
    if (minutes <= 0) return 0;
    if (minutes < 2) return 1;
    if (minutes < 10) return 2;
    if (minutes < 30) return 3;
    if (minutes < 60) return 4;
    return 5;
}

QColor StudyCalendar::ColourOf(int shade) const {
    if (shade <= 0) return empty_;
    // The palest shade is already a third of the way to the full colour,
    // so that a day of study never looks like a day without.
    return Mix(empty_, full_, 0.3 + 0.7 * (shade - 1) / (kShades - 1));
}

void StudyCalendar::SetColours(const QColor& empty, const QColor& full) {
    empty_ = empty;
    full_ = full;
    update();
}

int StudyCalendar::LabelWidth() const { return fontMetrics().horizontalAdvance(U("五")) + 4; }

int StudyCalendar::LabelHeight() const { return fontMetrics().height() + 2; }

QSize StudyCalendar::sizeHint() const {
    return {LabelWidth() + kWeeks * (kCell + kGap), LabelHeight() + 7 * (kCell + kGap)};
}

QSize StudyCalendar::minimumSizeHint() const {
    return {LabelWidth() + kWeeks * kSmallestStep, LabelHeight() + 7 * kSmallestStep};
}

void StudyCalendar::paintEvent(QPaintEvent*) {
    if (today_.empty()) return;
    QPainter painter(this);
    const int left = LabelWidth();
    const int top = LabelHeight();
    const int step = std::max(4, std::min((width() - left) / kWeeks, (height() - top) / 7));
    const int cell = std::max(3, step - kGap);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int row = 0; row < 7; ++row)
        painter.drawText(QRect(0, top + row * step, left - 2, step), Qt::AlignRight | Qt::AlignVCenter,
                         U(kWeekdays[row]));
    // The last column ends with today; its row is today's weekday.
    const QDate last = QDate::fromString(QString::fromStdString(today_), Qt::ISODate);
    const int lastRow = last.dayOfWeek() % 7;  // Sunday on top
    int lastMonthLabelEnd = -1;
    for (int column = 0; column < kWeeks; ++column) {
        for (int row = 0; row < 7; ++row) {
            const int back = (kWeeks - 1 - column) * 7 + (lastRow - row);
            if (back < 0 || back > 364) continue;
            const QDate date = last.addDays(-back);
            const std::string day = date.toString(Qt::ISODate).toStdString();
            painter.fillRect(left + column * step, top + row * step, cell, cell, ColourOf(ShadeOf(MinutesOn(day))));
            // The month over the column that holds its first day.
            if (date.day() == 1) {
                const QString month = QString::number(date.month()) + U("月");
                const int x = left + column * step;
                if (x > lastMonthLabelEnd) {
                    painter.drawText(QPoint(x, top - 3 - fontMetrics().descent()), month);
                    lastMonthLabelEnd = x + fontMetrics().horizontalAdvance(month) + 2;
                }
            }
        }
    }
}
