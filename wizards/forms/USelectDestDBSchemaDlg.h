// Destination set page of tables: the schema, the target tables and the import type.
#pragma once

#include "wizards/forms/UWizardDlg.h"

#include <memory>

namespace Ui {
class SelectDestDBSchemaDlg;
}

class TSelectDestDBSchemaDlg : public TWizardDlg
{
    Q_OBJECT
public:
    explicit TSelectDestDBSchemaDlg(QWidget *parent = nullptr);
    ~TSelectDestDBSchemaDlg() override;

    Ui::SelectDestDBSchemaDlg *Form() const { return ui.get(); }

private:
    std::unique_ptr<Ui::SelectDestDBSchemaDlg> ui;
};
