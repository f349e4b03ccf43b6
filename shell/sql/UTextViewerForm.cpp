/*
 * Puts a text into a read-out box with a fixed-pitch font and runs the window modally, so ShowText
 * returns only once the user has closed it.
 */
#include "shell/sql/UTextViewerForm.h"

#include "ui_UTextViewerForm.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScreen>

TTextViewerForm::TTextViewerForm(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TextViewerForm>())
{
    ui->setupUi(this);
    ui->memLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

TTextViewerForm::~TTextViewerForm() = default;

void TTextViewerForm::ShowText(const QString &text)
{
    ui->memLog->setPlainText(text);
    // With no active window to centre on, the screen's free area is used, then a plain 1024 by 768
    // rectangle.
    const QWidget *centre = QApplication::activeWindow();
    const QRect area = centre ? centre->frameGeometry()
                              : (screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768));
    move(area.center() - rect().center());
    exec();
}
