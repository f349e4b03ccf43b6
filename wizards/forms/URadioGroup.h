// A radio group: a titled box of exclusive radio buttons laid out in columns,
// with an item index (-1 for none) that the page controllers read and set.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;

class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget *parent = nullptr);

    void SetItems(const QStringList &items);
    QStringList Items() const { return FItems; }
    void SetColumns(int columns);
    int ItemIndex() const;
    // -1 clears the choice.
    void SetItemIndex(int index);

signals:
    // The user chose an item.
    void Clicked(int index);

private:
    void Rebuild();
    QStringList FItems;
    int FColumns = 1;
    QButtonGroup *FGroup;
    QGridLayout *FLayout;
};
