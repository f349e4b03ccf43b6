/*
 * Shows the text of one file in a window with a close button. LoadFile sets the title and heading,
 * then fills the text box with the content or with the reason it could not be read. ShowTextFile
 * opens the viewer without waiting for it to close.
 */
#include "wizards/sessions/UTextFileViewDlg.h"

#include "ui_TextFileViewDlg.h"

#include <QFile>

TTextFileViewDlg::TTextFileViewDlg(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TextFileViewDlg>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::close);
}

TTextFileViewDlg::~TTextFileViewDlg() = default;

void TTextFileViewDlg::LoadFile(const QString &fileName)
{
    setWindowTitle(fileName);
    // The file's name heads the text and names it.
    ui->lblFileName->setText(fileName);
    ui->memText->setAccessibleName(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ui->memText->setPlainText(QStringLiteral("Can not read \"") + fileName + QStringLiteral("\": ") +
                                  file.errorString());
        return;
    }
    ui->memText->setPlainText(QString::fromUtf8(file.readAll()));
}

QString TTextFileViewDlg::Text() const
{
    return ui->memText->toPlainText();
}

TTextFileViewDlg *ShowTextFile(const QString &fileName, QWidget *parent)
{
    auto *viewer = new TTextFileViewDlg(parent);  // owned by itself: freed when closed
    // Closing the window deletes it, as does deleting its parent, so a caller must not keep the
    // returned pointer beyond that.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->LoadFile(fileName);
    viewer->show();
    return viewer;
}
