// The dialog in which the user designs a new table of one database side:
// name, schema, columns (name, type, default, not null, key, auto-increment)
// and indexes, with a read-only view of the statements. OK validates the
// input, has the side's table creator build and run the statements and shows
// the outcome with the statements. In its view-only mode the same dialog
// shows the structure of an existing table.
#pragma once

#include "platform/rtl/Classes.h"

#include <QDialog>
#include <memory>

class QMenu;
class QTableWidget;
class TComboBoxDelegate;
class TDBDictionary;
class TSqlMessageForm;
class TTableCreator;
class TTableInfo;

namespace Ui {
class CreateTableDlg;
}

class TCreateTableDlg : public QDialog
{
public:
    // The columns of the two grids, in order.
    enum TColumnsColumn { clmFieldName, clmDataType, clmDefaultValue, clmNotNull, clmPK, clmAutoInc };
    enum TIndexesColumn { clmIndexName, clmColumns, clmIndexType };

    explicit TCreateTableDlg(QWidget *parent = nullptr);
    ~TCreateTableDlg() override;

    // Set-up by the owner before the modal run.
    void SetViewOnly();
    // Not owned; nullptr unbinds (the creator's types and options stay shown).
    void SetTableCreator(TTableCreator *creator);
    void SetDictionary(TDBDictionary *dictionary);
    void SetTableName(const QString &name);
    QString GetTableName() const;
    void SelectSchema(const QString &name);
    // name=type lines (not owned), used by FillFromFieldList.
    void SetFieldList(const TStringList *fields) { FFieldList = fields; }
    void FillFromFieldList();
    void FillFromTableInfo(const TTableInfo &info);

    // Whether the last run created the table; cleared each time the dialog
    // is shown, so closing it any way after an earlier success reports false.
    bool Created() const { return FCreated; }
    bool ViewOnly() const { return FViewOnly; }

    // The steps behind the buttons, for the owners and tests.
    bool Validate();
    void GridsToTableInfo(TTableInfo &info) const;
    bool CreateTable();
    void ShowSql();
    void ApplyFieldTypeMode();

    const TStringList &AutoDetectedTypes() const { return FAutoDetectedTypes; }
    TSqlMessageForm &MessageForm() { return *FMessageForm; }
    QMenu &ChangeViewMenu() { return *FPmChangeView; }
    Ui::CreateTableDlg &ui() { return *FUi; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OKBtnClick();
    void CancelBtnClick();
    void pmiViewSQLClick();
    void pmiViewFormClick();
    void grdColumnsAfterEdit(int row, int column);
    void btnInsertColumnClick();
    void btnInsertIndexClick();
    void btnDeleteColumnClick();
    void btnDeleteIndexClick();
    void cbbFieldTypeModeChange();

    void SetupGrids();
    int InsertRow(QTableWidget *grid);
    // The type a column row inserted by hand starts with.
    QString NewRowType() const;
    void DeleteRow(QTableWidget *grid, const QString &message);
    void AddColumnRow(const QString &name, const QString &type, const QString &defaultValue, bool notNull,
                      bool primaryKey, bool autoIncrement);
    void AddIndexRow(const QString &name, const QString &columns, const QString &kind);
    void ClearGrids();
    // A cleaned column name that no earlier row has taken (ignoring case).
    QString UniqueFieldName(const QString &name) const;
    void SelectAutoDetect();
    void ActivatePages();
    bool Fail(QTableWidget *grid, int row, int column, const QString &message);
    TTableCreator &Creator() const;

    std::unique_ptr<Ui::CreateTableDlg> FUi;
    TSqlMessageForm *FMessageForm;  // owned as a child of the dialog
    QMenu *FPmChangeView;           // owned as a child of the dialog
    TComboBoxDelegate *FTypeDelegate;
    TComboBoxDelegate *FIndexTypeDelegate;
    TTableCreator *FTableCreator = nullptr;
    const TStringList *FFieldList = nullptr;
    TStringList FAutoDetectedTypes;
    bool FViewOnly = false;
    bool FCreated = false;
    bool FFilling = false;
};

// The text of a grid cell ("" for an empty cell) and whether its box is checked.
QString GridCellText(const QTableWidget &grid, int row, int column);
bool GridCellChecked(const QTableWidget &grid, int row, int column);
