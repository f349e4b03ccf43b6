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
    explicit TDestTableView(TDestTableUIPackage *uiPart);
    ~TDestTableView() override;

    bool Validate() override;

    // The current source, which a new table is made for.
    void SetSourceOptions(TSourceOptions *sourceOptions);
    void RefreshTableList();
    // Refills the tables when the schema differs, keeping the chosen table
    // when the new schema has one of that name.
    void SetSchema(const QString &name);
    QString GetSchemaName() const { return FSchemaName; }

    QString GetTableName() const;
    QString GetLoadType() const;
    QString GetUpdateKey() const;
    // A name not in the list leaves the combo box without a choice.
    void SelectTable(const QString &name);
    void SelectLoadType(const QString &name);
    void SelectUpdateKey(const QString &name);
    // Selects the table and reports a change when one is then chosen.
    void SelectTableAndNotify(const QString &name);
    void FillUpdateKeys();
    void ShowUpdateKey();

    void NewTableClick(QObject *sender);
    void RefreshTablesClick(QObject *sender);
    void ShowTableData(QObject *sender);
    void ShowTableCount(QObject *sender);

private:
    void ShowTargetData(bool count);
    void TableChange(QObject *sender);
    void LoadTypeChange(QObject *sender);
    // Made on first use: it needs the create-table dialog, which a program
    // without windows does not have.
    TDestTableCreator &Creator();
    QWidget *Page() const;
    bool Refuse(const QString &text, QWidget *focus) const;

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
