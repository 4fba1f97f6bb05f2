#pragma once
// The pitch accent drawn over a reading, as dictionaries draw it: a line
// over the morae said high and a hook down where the pitch falls. It lies
// over the label that shows the reading, takes no clicks, and draws in the
// label's text colour, so it is hidden whenever the reading is.

#include <QWidget>
#include <vector>

#include "core/jtalkanalysis.h"

class QLabel;

class AccentLine : public QWidget {
    Q_OBJECT
public:
    explicit AccentLine(QLabel* reading);
    // The accent phrases of the label's text; none (an empty list) draws
    // nothing. Phrases whose morae are not those of the text draw nothing.
    void SetAccent(const std::vector<AccentPhrase>& phrases);
    void Clear() { SetAccent({}); }
    // Per mora of the label's text, whether it is drawn high; empty when
    // nothing is drawn.
    std::vector<bool> HighMoraeDrawn() const;
    // Where the pitch falls, as morae counted from the start of the text
    // (after the n-th mora; after the last for 尾高); empty when nothing is
    // drawn.
    std::vector<int> FallsDrawn() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* reading_;
    std::vector<AccentPhrase> phrases_;
};
