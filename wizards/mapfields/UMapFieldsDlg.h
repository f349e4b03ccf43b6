// The "Map Fields" dialog of the many-tables item map: one table's source
// columns against the fields of its target table. The dialog only holds the
// controls; the fields mapper's field map fills the grid and reads it back.
#pragma once

#include <QDialog>

#include <memory>

class QPushButton;
class QTableWidget;

namespace Ui {
class MapFieldsDlg;
}

class TMapFieldsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TMapFieldsDlg(QWidget *parent = nullptr);
    ~TMapFieldsDlg() override;

    // Shows the dialog modally; true when OK closed it.
    bool Execute();
    void OKBtnClick();
    void CancelBtnClick();
    bool IsOK() const { return FOK; }

    // Escape and the close box are Cancel.
    void reject() override;

    QTableWidget *grdFields() const;
    QPushButton *btnSelectAll() const;
    QPushButton *btnSelectNone() const;
    QPushButton *OKBtn() const;
    QPushButton *CancelBtn() const;

    // Grid columns.
    static constexpr int IncludeColumn = 0;
    static constexpr int SourceColumn = 1;
    static constexpr int DestColumn = 2;
    static constexpr int FormatColumn = 3;
    static constexpr int NullIfColumn = 4;

private:
    std::unique_ptr<Ui::MapFieldsDlg> ui;
    bool FOK = false;
};
