// Source set page of tables: the schema and the tables to include. The first page of its wizards, so it has no Back.
#pragma once

#include "wizards/forms/UWizardDlg.h"

#include <memory>

namespace Ui {
class SelectSourceDBSchemaDlg;
}

class TSelectSourceDBSchemaDlg : public TWizardDlg
{
    Q_OBJECT
public:
    explicit TSelectSourceDBSchemaDlg(QWidget *parent = nullptr);
    ~TSelectSourceDBSchemaDlg() override;

    Ui::SelectSourceDBSchemaDlg *Form() const { return ui.get(); }

private:
    std::unique_ptr<Ui::SelectSourceDBSchemaDlg> ui;
};
