/*
 * Draws the wizard's steps as a numbered, word-wrapped list on a gradient. The setters store the
 * items and the current index and schedule a repaint; paintEvent lays the list out anew from the
 * top, so no positions are kept.
 */
#include "wizards/variants/UWizardStepImage.h"

#include <QPainter>

namespace {
const int StepWidth = 137;
}

TWizardStepImage::TWizardStepImage(QWidget *parent) : QWidget(parent)
{
    setMinimumWidth(StepWidth);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(font().pointSizeF());
    setFont(f);
    setAccessibleName(tr("Wizard steps"));
}

void TWizardStepImage::Clear()
{
    FItems.clear();
    FItemIndex = -1;
    update();
}

void TWizardStepImage::AddItem(const QString &caption, const QString &comment)
{
    FItems.append({caption, comment});
    update();
}

// The index counts from 0 while the painted numbers start at 1. With -1 or an index past the end
// no step is bold.
void TWizardStepImage::SetItemIndex(int index)
{
    FItemIndex = index;
    update();
}

QSize TWizardStepImage::sizeHint() const
{
    // With an M 10 pixels wide, 12 of them make 120 and StepWidth wins with 137; at 14 pixels the
    // hint grows to 168.
    return QSize(qMax(StepWidth, fontMetrics().horizontalAdvance(QLatin1Char('M')) * 12), 300);
}

void TWizardStepImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor(0x1f, 0x3a, 0x68));
    background.setColorAt(1, QColor(0x3b, 0x6e, 0xa8));
    p.fillRect(rect(), background);
    p.setPen(Qt::white);
    const int margin = fontMetrics().height() / 2 + 4;
    int y = margin;
    const int width = this->width() - 2 * margin;
    for (int i = 0; i < FItems.size(); ++i) {
        QFont caption = font();
        caption.setBold(i == FItemIndex);
        caption.setPointSizeF(font().pointSizeF() * 1.1);
        p.setFont(caption);
        const QString number = QString::number(i + 1) + QStringLiteral(". ");
        // The height of 10000 is just room to wrap in; boundingRect gives the height really used,
        // which moves y on. The font is set before measuring because bold text can wrap
        // differently.
        const QRect captionRect(margin, y, width, 10000);
        const QRect used = p.boundingRect(captionRect, Qt::TextWordWrap, number + FItems[i].Caption);
        p.drawText(captionRect, Qt::TextWordWrap, number + FItems[i].Caption);
        y += used.height();
        QFont comment = font();
        comment.setBold(i == FItemIndex);
        p.setFont(comment);
        const QRect commentRect(margin + margin, y, width - margin, 10000);
        const QRect usedComment = p.boundingRect(commentRect, Qt::TextWordWrap, FItems[i].Comment);
        p.drawText(commentRect, Qt::TextWordWrap, FItems[i].Comment);
        y += usedComment.height() + margin;
    }
}
