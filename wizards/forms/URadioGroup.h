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

    // Each item is the caption of its button, which may mark its mnemonic
    // with "&"; Items() are the items' texts without that mark.
    void SetItems(const QStringList &captions);
    QStringList Items() const { return FItems; }
    void SetColumns(int columns);
    int ItemIndex() const;
    // -1 clears the choice.
    void SetItemIndex(int index);

signals:
    // The user chose an item.
    void Clicked(int index);

protected:
    // The focus given to the group (by its caption's key, say) goes to the
    // chosen button, or to the first when none is chosen.
    void focusInEvent(QFocusEvent *event) override;

private:
    void Rebuild();
    QStringList FCaptions;
    QStringList FItems;
    int FColumns = 1;
    QButtonGroup *FGroup;
    QGridLayout *FLayout;
};
