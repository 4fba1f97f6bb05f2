#include "widgets/accentline.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "core/kana.h"

AccentLine::AccentLine(QLabel* reading) : QWidget(reading), reading_(reading) {
    setObjectName(reading->objectName() + QStringLiteral("Accent"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(reading->rect());
    reading->installEventFilter(this);
    show();
}

void AccentLine::SetAccent(const std::vector<AccentPhrase>& phrases) {
    if (phrases == phrases_) return;
    phrases_ = phrases;
    update();
}

std::vector<bool> AccentLine::HighMoraeDrawn() const {
    const std::vector<std::string> morae = SplitMorae(reading_->text().toStdString());
    std::vector<bool> high;
    for (const AccentPhrase& p : phrases_) {
        const std::vector<bool> h = HighMorae(p);
        high.insert(high.end(), h.begin(), h.end());
    }
    if (high.size() != morae.size() || morae.empty()) return {};
    return high;
}

std::vector<int> AccentLine::FallsDrawn() const {
    if (HighMoraeDrawn().empty()) return {};
    std::vector<int> falls;
    int start = 0;
    for (const AccentPhrase& p : phrases_) {
        if (p.fall > 0) falls.push_back(start + p.fall);
        start += p.morae;
    }
    return falls;
}

bool AccentLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == reading_) {
        switch (event->type()) {
            case QEvent::Resize:
                setGeometry(reading_->rect());
                break;
            case QEvent::PaletteChange:
            case QEvent::FontChange:
            case QEvent::Paint:
                update();
                break;
            default:
                break;
        }
    }
    return false;
}

void AccentLine::paintEvent(QPaintEvent*) {
    const std::vector<bool> high = HighMoraeDrawn();
    if (high.empty()) return;
    const QString text = reading_->text();
    const std::vector<std::string> morae = SplitMorae(text.toStdString());
    const QFontMetrics metrics(reading_->font());
    const QRect area = reading_->contentsRect();
    const int textWidth = metrics.horizontalAdvance(text);
    const QRect textRect =
        QStyle::alignedRect(layoutDirection(), reading_->alignment(), QSize(textWidth, metrics.height()), area);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(reading_->palette().color(QPalette::WindowText));
    pen.setWidth(std::max(1, metrics.height() / 18));
    painter.setPen(pen);
    const int top = textRect.top() + std::max(1, (metrics.ascent() - metrics.capHeight()) / 3);
    const int hook = std::max(3, metrics.height() / 5);
    QString before;
    const std::vector<int> falls = FallsDrawn();
    for (size_t i = 0; i < morae.size(); ++i) {
        const int left = textRect.left() + metrics.horizontalAdvance(before);
        before += QString::fromStdString(morae[i]);
        const int right = textRect.left() + metrics.horizontalAdvance(before);
        if (high[i]) painter.drawLine(left + 1, top, right - 1, top);
        const bool fallsHere = std::find(falls.begin(), falls.end(), static_cast<int>(i) + 1) != falls.end();
        // A phrase said high to its end (尾高) falls on what follows it: the
        // hook stands after its last mora.
        if (fallsHere) painter.drawLine(right - 1, top, right - 1, top + hook);
    }
}
