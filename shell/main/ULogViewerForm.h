// Shows the run's debug log.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class LogViewerForm;
}

class TLogViewerForm : public QDialog
{
    Q_OBJECT

public:
    explicit TLogViewerForm(QWidget *parent = nullptr);
    // Defined in the .cpp, because unique_ptr can delete Ui::LogViewerForm only where that type is
    // complete.
    ~TLogViewerForm() override;

    void SetLogText(const QString &text);

private:
    std::unique_ptr<Ui::LogViewerForm> ui;
};
