/*
 * Shows the log as plain text, so markup in it appears as typed, in the system's fixed-width font.
 */
#include "shell/main/ULogViewerForm.h"
#include "ui_ULogViewerForm.h"

#include <QFontDatabase>

TLogViewerForm::TLogViewerForm(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::LogViewerForm>())
{
    ui->setupUi(this);
    ui->memLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

TLogViewerForm::~TLogViewerForm() = default;

void TLogViewerForm::SetLogText(const QString &text)
{
    ui->memLog->setPlainText(text);
}
