// The target table as the user chooses it: the table combo box (filled with
// the tables of the target schema, never its views), a new table made
// through the create-table dialog, the load type, and the update key that
// Update and Upsert need (the table's unique columns first, then every other
// column).
#pragma once

#include "wizards/frame/UDataConvertView.h"

#include <memory>

class QAbstractButton;
class QComboBox;
class QLabel;
class QWidget;
class TDBDictionary;
class TDestTableCreator;
class TDestTableUIPackage;
class TSourceOptions;

class TDestTableView : public TDataConvertView
{
public:
    explicit TDestTableView(TDestTableUIPackage *UIPart);
    ~TDestTableView() override;

    bool Validate() override;

    // The current source, which a new table is made for.
    void SetSourceOptions(TSourceOptions *SourceOptions);
    void RefreshTableList();
    // Refills the tables when the schema differs, keeping the chosen table
    // when the new schema has one of that name.
    void SetSchema(const QString &Name);
    QString GetSchemaName() const { return FSchemaName; }

    QString GetTableName() const;
    QString GetLoadType() const;
    QString GetUpdateKey() const;
    // A name not in the list leaves the combo box without a choice.
    void SelectTable(const QString &Name);
    void SelectLoadType(const QString &Name);
    void SelectUpdateKey(const QString &Name);
    // Selects the table and reports a change when one is then chosen.
    void SelectTableAndNotify(const QString &Name);
    void FillUpdateKeys();
    void ShowUpdateKey();

    void NewTableClick(QObject *Sender);
    void RefreshTablesClick(QObject *Sender);
    void ShowTableData(QObject *Sender);
    void ShowTableCount(QObject *Sender);

private:
    void ShowTargetData(bool Count);
    void TableChange(QObject *Sender);
    void LoadTypeChange(QObject *Sender);
    // Made on first use: it needs the create-table dialog, which a program
    // without windows does not have.
    TDestTableCreator &Creator();
    QWidget *Page() const;
    bool Refuse(const QString &Text, QWidget *Focus) const;

    QComboBox *FTableCombo;
    QAbstractButton *FNewTableButton;
    QAbstractButton *FRefreshButton;
    QComboBox *FLoadTypeCombo;
    QLabel *FUpdateKeyLabel;
    QComboBox *FUpdateKeyCombo;
    QString FSchemaName;
    TDBDictionary *FDictionary;
    TSourceOptions *FSourceOptions = nullptr;
    std::unique_ptr<TDestTableCreator> FCreator;
};
