/*
 * Shows a modal About box built from plain strings. ShowAbout puts the texts into a
 * TAboutBoxDialog, Execute has CreateBox make and fill a TAboutBox from them through the box's
 * accessors, and then runs it. What the link does is decided at the click from the labels' texts,
 * so HyperType is data as well as wording.
 */
#include "shell/dialogs/UAboutBoxDialog.h"

#include "ui_UAboutBoxDialog.h"

#include "platform/rtl/SysUtils.h"
#include "platform/system/SystemServices.h"
#include "shell/update/UHyperLink.h"
#include "foundation/USystemUtil.h"
#include "shell/dialogs/UVersionLabel.h"
#include "shell/update/UWebSettings.h"

#include <QApplication>
#include <QStyle>

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::AboutBox>())
{
    ui->setupUi(this);
    QFont f = ui->ProductName->font();
    f.setBold(true);
    ui->ProductName->setFont(f);
    ui->HyperLink1->OnClick = [this] { HyperLink1Click(); };
    connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here because Ui::AboutBox is only forward-declared in the header, and unique_ptr needs
// the full type to delete it.
TAboutBox::~TAboutBox() = default;

QLabel *TAboutBox::ProductName() const { return ui->ProductName; }
QLabel *TAboutBox::Copyright() const { return ui->Copyright; }
QLabel *TAboutBox::Comments() const { return ui->Comments; }
QLabel *TAboutBox::HyperType() const { return ui->HyperType; }
TVersionLabel *TAboutBox::VersionLabel1() const { return ui->VersionLabel1; }
THyperLink *TAboutBox::HyperLink1() const { return ui->HyperLink1; }
QLabel *TAboutBox::ProgramIcon() const { return ui->ProgramIcon; }
QPushButton *TAboutBox::OKButton() const { return ui->OKButton; }

void TAboutBox::HyperLink1Click()
{
    const QString link = ui->HyperLink1->text();
    // The match is exact, colon and case included: "homepage" opens nothing.
    if (ui->HyperType->text() == QLatin1String("Homepage:"))
        THyperLink::ShellOpen(link, this);
    else if (ui->HyperType->text() == QLatin1String("Support:"))
        THyperLink::ShellOpen(QStringLiteral("mailto:") + link, this);
}

std::unique_ptr<TAboutBox> TAboutBoxDialog::CreateBox(QWidget *parent) const
{
    auto box = std::make_unique<TAboutBox>(parent);
    // With the width "x86", "Tarnwick" becomes "Tarnwick (x86)".
    box->ProductName()->setText(ProductName + QStringLiteral(" (") + AppArch() + QLatin1Char(')'));
    box->Copyright()->setText(Copyright);
    box->Comments()->setText(Comments);
    box->HyperType()->setText(HyperType);
    box->HyperLink1()->SetCaption(URL);
    box->VersionLabel1()->SetFileName(ProgramFilePath());
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = box->style()->standardIcon(QStyle::SP_ComputerIcon);
    box->ProgramIcon()->setPixmap(icon.pixmap(48, 48));
    return box;
}

bool TAboutBoxDialog::Execute(QWidget *parent) const
{
    // The box is freed on return even when it has a parent; Qt then takes it off the parent's
    // child list, so it is not deleted twice.
    std::unique_ptr<TAboutBox> box = CreateBox(parent);
    box->exec();
    return true;
}

QString AboutCopyright()
{
    QString text = TWebSettings::CopyrightWording();
    return text.replace(QLatin1String("{year}"), FormatDateTime(QStringLiteral("yyyy"), Now()));
}

void ShowAbout(QWidget *parent)
{
    TAboutBoxDialog about;
    about.Copyright = AboutCopyright();
    about.ProductName = QStringLiteral("Tarnwick");
    about.Execute(parent);
}
