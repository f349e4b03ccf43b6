#include "shell/logon/UDBToDBLogonForm.h"
#include "ui_UDBToDBLogonForm.h"

#include "platform/gui/DialogServices.h"
#include "platform/gui/UCaptions.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "database/UDBConvertApp.h"
#include "database/UDBDictionary.h"
#include "database/UDBLogon.h"
#include "shell/logon/UDBLogonForm.h"
#include "database/UDBObjectFactory.h"
#include "shell/main/UShellUtil.h"
#include "platform/dac/Uni.h"

#include <QLayout>

namespace {

QString ProviderOf(TDBObjectFactory *side)
{
    return side && side->GetDictionary() ? side->GetDictionary()->GetProviderName() : QString();
}

// A tab's caption: the kind and the side, whose first letter is the tab's
// key (Alt+S, Alt+T); an "&" of the kind's name is shown as it is.
QString TabCaption(TDBObjectFactory *side, const QString &which)
{
    return ProviderOf(side).replace(QLatin1Char('&'), QLatin1String("&&")) + QStringLiteral(" (&") + which +
           QLatin1Char(')');
}

} // namespace

TDBToDBLogonForm::TDBToDBLogonForm(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::DBToDBLogonForm>())
{
    ui->setupUi(this);
    FSourceLogonForm = EmbedForm(SourceDBObjectFactory(), ui->tsSource);
    FTargetLogonForm = EmbedForm(TargetDBObjectFactory(), ui->tsDest);
    ui->pgcDB->setTabText(0, TabCaption(SourceDBObjectFactory(), QStringLiteral("Source")));
    ui->pgcDB->setTabText(1, TabCaption(TargetDBObjectFactory(), QStringLiteral("Target")));
    setWindowTitle(QStringLiteral("Tarnwick Logon"));
    connect(ui->btConnect, &QPushButton::clicked, this, [this] { CallGuarded([this] { btConnectClick(); }); });
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnHelp, &QPushButton::clicked, this, [this] { CallGuarded([this] { btnHelpClick(); }); });
    connect(ui->pgcDB, &QTabWidget::currentChanged, this, &TDBToDBLogonForm::TabShown);
    TabShown();
}

TDBToDBLogonForm::~TDBToDBLogonForm()
{
    // The forms are the logons'; the tabs must not delete them.
    for (TDBLogonForm *form : {FSourceLogonForm.data(), FTargetLogonForm.data()})
        if (form) {
            form->hide();
            form->setParent(nullptr);
        }
}

TDBLogonForm *TDBToDBLogonForm::EmbedForm(TDBObjectFactory *side, QWidget *tab)
{
    if (!side)
        throw Exception(QStringLiteral("The database sides are not made."));
    IDBLogonForm *logonForm = side->GetDBLogon()->GetLogonForm();
    auto *form = dynamic_cast<TDBLogonForm *>(logonForm);
    if (!form)
        throw Exception(QStringLiteral("The logon form of ") + side->GetDBType() + QStringLiteral(" is no widget."));
    form->setParent(tab);
    tab->layout()->addWidget(form);
    form->SetFormUseMode(fumMultiLogon);
    // Reparenting hides a widget.
    form->show();
    return form;
}

void TDBToDBLogonForm::showEvent(QShowEvent *event)
{
    for (TDBLogonForm *form : {FSourceLogonForm.data(), FTargetLogonForm.data()})
        if (form) {
            form->ShowConnectState();
            // A file either side connected to since the last showing is
            // offered on both tabs.
            form->RefreshRecentDatabases();
        }
    // The dialog starts in the shown tab's form (its file), not on the tabs.
    if (QWidget *tab = ui->pgcDB->currentWidget())
        if (auto *form = tab->findChild<TDBLogonForm *>())
            form->StartControl()->setFocus(Qt::TabFocusReason);
    QDialog::showEvent(event);
}

void TDBToDBLogonForm::TabShown()
{
    const int tab = ui->pgcDB->currentIndex();
    // The dialog's Help opens the page of the shown side; the form's own
    // opens the page of the kind's logon.
    ui->btnHelp->setAccessibleName(PlainCaption(ui->pgcDB->tabText(tab)) + QStringLiteral(" help"));
    TDBLogonForm *form = tab == 0 ? FSourceLogonForm.data() : FTargetLogonForm.data();
    if (form)
        form->RefreshRecentDatabases();
}

bool TDBToDBLogonForm::Execute()
{
    exec();
    TDBObjectFactory *source = SourceDBObjectFactory();
    TDBObjectFactory *target = TargetDBObjectFactory();
    return source && target && source->GetDBLogon()->IsConnected() && target->GetDBLogon()->IsConnected();
}

bool TDBToDBLogonForm::CheckLogon(TDBObjectFactory *side, int tab, const QString &which)
{
    if (side && side->GetDBLogon()->IsConnected())
        return true;
    ui->pgcDB->setCurrentIndex(tab);
    ShowMessage(QStringLiteral("Please log on to ") + which + QStringLiteral(" ") + ProviderOf(side), this);
    return false;
}

bool TDBToDBLogonForm::CheckSourceLogon()
{
    return CheckLogon(SourceDBObjectFactory(), 0, QStringLiteral("source"));
}

bool TDBToDBLogonForm::CheckTargetLogon()
{
    return CheckLogon(TargetDBObjectFactory(), 1, QStringLiteral("target"));
}

void TDBToDBLogonForm::btConnectClick()
{
    if (CheckSourceLogon() && CheckTargetLogon())
        accept();
}

void TDBToDBLogonForm::btnHelpClick()
{
    ShowHelpTopic(QStringLiteral("logon/") + LowerCase(PlainCaption(ui->pgcDB->tabText(ui->pgcDB->currentIndex()))) +
                      QStringLiteral("_logon.html"),
                  this);
}
