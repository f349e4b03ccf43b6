// The step image on the left of every wizard page: the names of all steps,
// each with its comment, the current step in bold. It only shows; it takes
// no input.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class TWizardStepImage : public QWidget
{
    Q_OBJECT
public:
    struct TItem
    {
        QString Caption;
        QString Comment;
    };

    explicit TWizardStepImage(QWidget *parent = nullptr);

    void Clear();
    void AddItem(const QString &caption, const QString &comment);
    void SetItemIndex(int index);
    int ItemIndex() const { return FItemIndex; }
    const QList<TItem> &Items() const { return FItems; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<TItem> FItems;
    int FItemIndex = -1;
};
