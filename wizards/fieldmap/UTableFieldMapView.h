// The field map of a table destination: each row's target field is picked
// from the target table's fields. A destination cell holds the index of its
// choice (none: -1), so that a choice survives a refill of the list, and
// shows the choice's text.
#pragma once

#include "wizards/fieldmap/UFieldMapView.h"

#include <functional>

class TTableFieldMapView : public TFieldMapView
{
public:
    // Sender, column, row of the cell that became current.
    using TCellSelectEvent = std::function<void(QObject *sender, int column, int row)>;

    explicit TTableFieldMapView(TFieldMapUIPackage *package);
    ~TTableFieldMapView() override;

    QString GetDestField(int row) const override;
    // The name's index among the choices (ignoring case, as Access names
    // do); none when it is no choice.
    void SetDestField(int row, const QString &name) override;
    void SetDestFieldChoices(const QStringList &choices);
    const QStringList &DestFieldChoices() const { return FChoices; }
    // What the destination cell's editor shows while the user picks.
    QString GetEditedDestField() const { return FEditedText; }
    // The row of the destination cell being edited, -1 when none.
    int EditedRow() const { return FEditedRow; }

    // A choice picked in a destination cell's list.
    TNotifyEvent OnDestFieldSelect;
    TCellSelectEvent OnSelectCell;

    // Called by the destination cell's editor when the user picks a choice.
    void DestFieldPicked(int row, const QString &text);

private:
    QStringList FChoices;
    QString FEditedText;
    int FEditedRow = -1;
    QPointer<QAbstractItemDelegate> FDestEditor;
};
