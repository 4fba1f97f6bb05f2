// What the study window shows of a judged answer besides "正 确" and "错 误":
// the learner's answer set against the word character by character, what a
// reading typed in kana makes of it, and the hints given once a run.

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QSpacerItem>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "core/gbktext.h"
#include "core/manage.h"
#include "study/formmain_ui.h"
#include "widgets/colourvalue.h"
#include "widgets/screentext.h"

namespace {

QString Html(char32_t c) {
    if (c == U' ') return QStringLiteral("&nbsp;");
    return QString::fromUcs4(&c, 1).toHtmlEscaped();
}

// Matching characters in the text colour; wrong and extra ones struck
// through in the border colour; missing ones underlined, in the background
// colour on the border colour. The marks tell them apart where the colours
// do not (a scheme whose border is the text colour).
QString MarkedHtml(const std::vector<MarkedChar>& marks, const QColor& font, const QColor& back, const QColor& border) {
    QString out;
    size_t i = 0;
    while (i < marks.size()) {
        const CharMark mark = marks[i].mark;
        QString run;
        for (; i < marks.size() && marks[i].mark == mark; ++i) run += Html(marks[i].ch);
        switch (mark) {
            case CharMark::Match:
                out += QStringLiteral("<span style=\"color:%1\">%2</span>").arg(font.name(), run);
                break;
            case CharMark::Wrong:
                out += QStringLiteral("<s style=\"color:%1\">%2</s>").arg(border.name(), run);
                break;
            case CharMark::Missing:
                out += QStringLiteral("<u style=\"color:%1;background-color:%2\">%3</u>")
                           .arg(back.name(), border.name(), run);
                break;
        }
    }
    return out;
}

}  // namespace

void TformMain::Ui::ShowAnswerMarks(const AnswerVerdict& verdict, bool right) {
    const QColor font = ColourFromValue(window.study_.WordLib.FontColor);
    const QColor back = ColourFromValue(window.manage_.backcolor);
    const QColor border = ColourFromValue(window.manage_.bordercolor);
    const QString word = Screen(TrimGbk(window.study_.WordOnScreen())).toHtmlEscaped();
    QStringList lines;
    if (right) {
        if (verdict.byReading) {
            const char* form = verdict.form == KanaForm::Katakana ? "片假名" : "平假名";
            lines << U("按读音作答（%1），写法是 %2").arg(U(form), word);
        }
    } else if (verdict.againstReading && verdict.readingMatches) {
        lines << U("读音正确，写法是 ") + word;
    } else if (verdict.againstReading) {
        lines << U("读音对照：") + MarkedHtml(verdict.marks, font, back, border);
        lines << U("写法是 ") + word;
    } else {
        lines << U("你的答案：") + MarkedHtml(verdict.marks, font, back, border);
    }
    if (verdict.latinForJapanese && !inputMethodHintGiven_) {
        inputMethodHintGiven_ = true;
        lines << U("输入法未开启？按 Ctrl+空格 切换到日语输入法");
    }
    if (!right && !goOnHintGiven_) {
        goOnHintGiven_ = true;
        lines << U("改正后按回车或空格再检查，按 ↓ 跳到下一个词");
    }
    if (lines.isEmpty()) {
        HideAnswerMarks();
        return;
    }
    PanelAnswerMarks->setText(lines.join(QStringLiteral("<br>")));
    PanelAnswerMarks->raise();
    PanelAnswerMarks->setVisible(true);
    PlaceAnswerMarks();
}

void TformMain::Ui::HideAnswerMarks() {
    if (PanelAnswerMarks->isHidden() && PanelAnswerMarks->text().isEmpty()) return;
    PanelAnswerMarks->setVisible(false);
    PanelAnswerMarks->clear();
    PlaceAnswerMarks();
}

// The marks across the top of the middle box, as high as their lines need,
// with "错 误" at their end; the sentences below them in what is left. The
// sentences keep the room their lines need where the box has it: on small
// screens the marks take a smaller font first, and only a box too low for
// the smallest marks and the sentences together lets the sentences scroll.
// Without marks the comment panel stands in the middle of the box.
void TformMain::Ui::PlaceAnswerMarks() {
    const int margin = 6;
    const int boxHeight = GroupBoxMiddle->height();
    const int boxWidth = GroupBoxMiddle->width();
    const bool marks = !PanelAnswerMarks->isHidden();
    const int commentWidth = marks ? std::min(PanelComment->width(), PanelComment->sizeHint().width() + 24) : 0;
    const int room = commentWidth ? commentWidth + margin : 0;
    if (commentRoom_->sizeHint().width() != room) {
        commentRoom_->changeSize(room, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        GroupBoxMiddle->layout()->invalidate();
    }
    if (marks) {
        // The room inside the box's frame and its layout's margins.
        const QMargins around = GroupBoxMiddle->layout()->contentsMargins();
        const QRect contents = GroupBoxMiddle->contentsRect();
        const int width = std::max(contents.width() - around.left() - around.right() - room, 1);
        const int inside = std::max(contents.height() - around.top() - around.bottom(), 1);
        const int sentences = MemoSentence->isHidden() ? 0 : SentenceHeight() + GroupBoxMiddle->layout()->spacing();
        int height = 0;
        for (int pixels : {20, 17, 14}) {
            QFont font = PanelAnswerMarks->font();
            font.setPixelSize(pixels);
            PanelAnswerMarks->setFont(font);
            height = PanelAnswerMarks->heightForWidth(width);
            if (height + sentences <= inside) break;
        }
        // "错 误" beside the marks needs its own height too.
        height = std::clamp(std::max(height, PanelComment->height()), 1, inside);
        if (PanelAnswerMarks->height() != height || PanelAnswerMarks->minimumHeight() != height) {
            PanelAnswerMarks->setFixedHeight(height);
            GroupBoxMiddle->layout()->activate();
        }
        PanelComment->resize(commentWidth, PanelComment->height());
        const QRect at = PanelAnswerMarks->geometry();
        PanelComment->move(std::min(at.right() + 1 + margin, boxWidth - margin - commentWidth),
                           at.top() + (at.height() - PanelComment->height()) / 2);
    } else {
        PanelComment->resize(160, PanelComment->height());
        PanelComment->move((boxWidth - PanelComment->width()) / 2,
                           std::max((boxHeight - PanelComment->height()) / 2, 0));
    }
    PanelComment->raise();
}

// The height the sentences and their translations need to be read whole
// at the box's width, as the box itself lays them out.
int TformMain::Ui::SentenceHeight() const {
    const QTextDocument* doc = MemoSentence->document();
    const auto* layout = qobject_cast<const QPlainTextDocumentLayout*>(doc->documentLayout());
    qreal lines = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        lines += layout ? layout->blockBoundingRect(block).height() : MemoSentence->fontMetrics().lineSpacing();
    const QMargins around = MemoSentence->contentsMargins();
    return static_cast<int>(std::ceil(lines + 2 * doc->documentMargin())) + around.top() + around.bottom() + 1;
}
