#include "wizards/sessions/UTextFileViewDlg.h"

#include "ui_TextFileViewDlg.h"

#include <QFile>

TTextFileViewDlg::TTextFileViewDlg(QWidget *Parent) : QDialog(Parent), ui(std::make_unique<Ui::TextFileViewDlg>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::close);
}

TTextFileViewDlg::~TTextFileViewDlg() = default;

void TTextFileViewDlg::LoadFile(const QString &FileName)
{
    setWindowTitle(FileName);
    ui->lblFileName->setText(FileName);
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ui->memText->setPlainText(QStringLiteral("Can not read \"") + FileName + QStringLiteral("\": ") +
                                  file.errorString());
        return;
    }
    ui->memText->setPlainText(QString::fromUtf8(file.readAll()));
}

QString TTextFileViewDlg::Text() const
{
    return ui->memText->toPlainText();
}

TTextFileViewDlg *ShowTextFile(const QString &FileName, QWidget *Parent)
{
    auto *viewer = new TTextFileViewDlg(Parent);  // owned by itself: freed when closed
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->LoadFile(FileName);
    viewer->show();
    return viewer;
}
