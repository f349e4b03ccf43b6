// Shows the whole text of a memo cell, or a binary cell's bytes as hex, of
// the SQL window's grid in a modal window.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TextViewerForm;
}

class TTextViewerForm : public QDialog
{
public:
    explicit TTextViewerForm(QWidget *parent = nullptr);
    ~TTextViewerForm() override;

    // The text into memLog, then shown modally, centred on the main window.
    void ShowText(const QString &text);

private:
    std::unique_ptr<Ui::TextViewerForm> ui;
};
