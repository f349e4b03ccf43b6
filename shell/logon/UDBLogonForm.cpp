/*
 * Carries one side's logon from the form's fields to an open connection. A click on the connect
 * button passes through ConnectButtonClick and ConnectClick to DoConnect, which reads the controls
 * into FDBLogonOption, applies that to FConnection and the tunnel, connects and records the logon
 * in the history. The same option object works the other way when a remembered logon is chosen: it
 * is loaded by name and written into the controls. Errors rise as exceptions through ConnectClick,
 * which sets the label to match and passes them on to CallGuarded.
 */
#include "shell/logon/UDBLogonForm.h"

#include "platform/rtl/UserFailure.h"
#include "platform/dac/AccessEngine.h"
#include "platform/rtl/SysUtils.h"
#include "database/UDBConvertApp.h"
#include "database/UDBLogonOption.h"
#include "database/UDBObjectFactory.h"
#include "wizards/frame/UFindComponent.h"
#include "platform/dac/genuine/UGenuineAccess.h"
#include "foundation/ULog.h"
#include "database/USSHConnection.h"
#include "shell/main/UShellUtil.h"
#include "platform/dac/Uni.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPalette>


TDBLogonForm::TDBLogonForm(QWidget *parent) : QWidget(parent)
{
    // The two-side logon dialog's lookups stop here: these controls are the
    // form's own.
    MarkAsForm(this);
}

TDBLogonForm::~TDBLogonForm() = default;

void TDBLogonForm::SetConnection(TUniConnection *connection)
{
    FConnection = connection;
    // InitControls runs again on each call. A derived form that calls InitRecentDatabases from it
    // needs SetDBLogonOption to have been called first, because the option is used there without a
    // null check.
    InitControls();
}

void TDBLogonForm::FindStandardControls()
{
    // The label doubles as the "already looked up" mark. Without this return, each Show... call
    // would connect the buttons again and one click would start several connects.
    if (lblConnect)
        return;
    lblConnect = FindComponentOrRaise<QLabel>(this, QStringLiteral("lblConnect"));
    btnConnect = FindComponentOrRaise<QAbstractButton>(this, QStringLiteral("btnConnect"));
    btnHelp = FindComponentOrRaise<QAbstractButton>(this, QStringLiteral("btnHelp"));
    connect(btnConnect, &QAbstractButton::clicked, this, &TDBLogonForm::ConnectButtonClick);
    connect(btnHelp, &QAbstractButton::clicked, this, [this] { CallGuarded([this] { HelpClick(); }); });
}

void TDBLogonForm::SetFormUseMode(TFormUseMode mode)
{
    FindStandardControls();
    FFormUseMode = mode;
    switch (mode) {
    case fumConfig:
        btnConnect->setMinimumWidth(btnConnect->sizeHint().width() + 16);
        break;
    case fumSingleLogon:
        setWindowTitle(QStringLiteral("Logon - Tarnwick"));
        break;
    case fumSwitchLogon:
        btnConnect->hide();
        btnHelp->hide();
        lblConnect->hide();
        break;
    case fumMultiLogon:
        break;
    }
    // Runs after FFormUseMode is set, since ShowNotConnected picks its text by the mode. Setting a
    // mode therefore also resets the label, even over an open connection; ShowConnectState brings
    // the real state back.
    lblConnect->repaint();
    btnConnect->repaint();
    ShowNotConnected();
    btnConnect->setText(mode == fumConfig ? QStringLiteral("T&est Connection") : QStringLiteral("Conn&ect"));
}

namespace {

void SetLabel(QLabel *label, const QString &text, const QColor &colour)
{
    // An invalid colour, QColor(), means the default one: the empty palette drops the green or red
    // left by an earlier result.
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    } else {
        label->setPalette(QPalette());
    }
    label->setText(text);
}

} // namespace

void TDBLogonForm::ShowConnectState()
{
    if (FConnection && FConnection->Connected())
        ShowConnected();
    else
        ShowNotConnected();
}

void TDBLogonForm::ShowConnecting()
{
    FindStandardControls();
    SetLabel(lblConnect, QStringLiteral("Connecting ..."), QColor());
    // The connect blocks the GUI thread: the text must show before it.
    repaint();
}

void TDBLogonForm::ShowConnected()
{
    FindStandardControls();
    SetLabel(lblConnect, FFormUseMode == fumConfig ? QStringLiteral("Successful!") : QStringLiteral("Connected."),
             QColor(Qt::darkGreen));
}

void TDBLogonForm::ShowNotConnected()
{
    FindStandardControls();
    // In fumConfig the label stays empty until a test has run.
    SetLabel(lblConnect, FFormUseMode == fumConfig ? QString() : QStringLiteral("Not Connected."), QColor());
}

void TDBLogonForm::ShowCannotConnect()
{
    FindStandardControls();
    SetLabel(lblConnect, QStringLiteral("Cannot Connect."), QColor(Qt::red));
}

QString TDBLogonForm::GetSide() const
{
    TDBObjectFactory *source = SourceDBObjectFactory();
    TDBObjectFactory *target = TargetDBObjectFactory();
    // With one side missing, or one factory serving as both, there is no side to name. Otherwise a
    // connection that is not the source's counts as "Dest".
    if (!source || !target || source == target)
        return QString();
    return source->GetConnection() == FConnection ? QStringLiteral("Source") : QStringLiteral("Dest");
}

bool TDBLogonForm::IsTargetForm() const
{
    TDBObjectFactory *target = TargetDBObjectFactory();
    // Unlike GetSide, this needs no source side, so a form whose factory serves as both sides
    // counts as the target too.
    return target && FConnection && target->GetConnection() == FConnection;
}

void TDBLogonForm::InitRecentDatabases()
{
    if (!cbbRecentDatabases) {
        cbbRecentDatabases = FindComponentOrRaise<QComboBox>(this, QStringLiteral("cbbRecentDatabases"));
        // "activated" is the user's choice only: filling the list below does
        // not load an entry twice.
        connect(cbbRecentDatabases, &QComboBox::activated, this,
                [this] { CallGuarded([this] { RecentDatabaseChange(); }); });
    }
    const QStringList names = FDBLogonOption->ListConnections();
    cbbRecentDatabases->clear();
    cbbRecentDatabases->addItems(names);
    if (names.isEmpty())
        return;
    // The last server is kept per side, under the same GetSide key that DoConnect writes. If that
    // name has left the history, indexOf gives -1 and the first entry is loaded instead.
    const QString last = FDBLogonOption->GetLastServer(GetSide());
    const int index = names.indexOf(last);
    cbbRecentDatabases->setCurrentIndex(index >= 0 ? index : 0);
    FDBLogonOption->LoadFromRegistry(cbbRecentDatabases->currentText());
    OptionToControls(FDBLogonOption);
}

void TDBLogonForm::RefreshRecentDatabases()
{
    if (!cbbRecentDatabases || !FDBLogonOption)
        return;
    const QStringList names = FDBLogonOption->ListConnections();
    QString selected = cbbRecentDatabases->currentText();
    // An open connection decides the selection; otherwise the entry chosen before is kept. A name
    // no longer listed gives index -1, which leaves the box with nothing selected. No settings are
    // loaded, so unsaved input in the controls survives.
    if (FConnection && FConnection->Connected())
        selected = FDBLogonOption->GetConnectionName(FConnection);
    cbbRecentDatabases->clear();
    cbbRecentDatabases->addItems(names);
    cbbRecentDatabases->setCurrentIndex(int(names.indexOf(selected)));
}

void TDBLogonForm::RecentDatabaseChange()
{
    FDBLogonOption->LoadFromRegistry(cbbRecentDatabases->currentText());
    OptionToControls(FDBLogonOption);
}

void TDBLogonForm::ConnectButtonClick()
{
    // A failed attempt leaves the connection closed, so nothing closes then.
    CallGuarded([this] { ConnectClick(); });
    if (FFormUseMode == fumSingleLogon && FConnection && FConnection->Connected())
        close();
}

void TDBLogonForm::ConnectClick()
{
    if (!ValidateInput())
        return;
    ShowConnecting();
    TWaitCursor wait(this);
    // The handlers are tried in order, so the two specific types must stand before std::exception.
    // ELogonRefused is an EUserFailure and so passes without the kind's hint; a bare throw keeps
    // its type for the handler above.
    try {
        BeforeConnect();
        DoConnect();
        ShowConnected();
    } catch (const EAbort &) {
        // The user declined a step (creating the file): nothing was tried.
        ShowNotConnected();
        throw;
    } catch (const EUserFailure &) {
        // Already says what to do (a refused target, a missing folder).
        ShowCannotConnect();
        throw;
    } catch (const std::exception &e) {
        // The user's own file or settings: the database's words and the
        // kind's hint, in a plain box.
        ShowCannotConnect();
        throw EUserFailure(ExceptionMessage(e) + GetConnectErrorHint());
    }
}

void TDBLogonForm::DoConnect()
{
    // The order matters: the controls fill the option, the option fills the connection and tunnel,
    // and only then does Connect use them.
    ControlsToOption(FDBLogonOption);
    FDBLogonOption->ApplyToConnectionAndSSH(FConnection, FSSHConnection);
    Connect();
    if (!FConnection->Connected())
        return;
    // A copy writes into the target: a file the layer can only read is no
    // target, whatever it holds.
    if (IsTargetForm() && FConnection->ReadOnly()) {
        // The file name and kind are read before the disconnect, as the refusal text needs them.
        const QString file = FConnection->Database();
        const dac::TDatabaseFileKind kind = dac::DetectDatabaseFile(file);
        FConnection->Disconnect();
        if (FSSHConnection)
            FSSHConnection->Disconnect();
        const bool genuine = kind == dac::TDatabaseFileKind::GenuineJet3 || kind == dac::TDatabaseFileKind::GenuineJet4 ||
                             kind == dac::TDatabaseFileKind::GenuineAce;
        throw ELogonRefused(genuine ? dac::GenuineWriteRefusalText(file, kind)
                                    : QStringLiteral("Cannot update. Database or object is read-only."));
    }
    // Reached only after the read-only check, so a refused target enters neither the history nor
    // the last-server entry.
    const QString name = FDBLogonOption->GetConnectionName(FConnection);
    FDBLogonOption->SaveToRegistry(name);
    FDBLogonOption->SetLastServer(name, GetSide());
    RefreshRecentDatabases();
    TLog::Global()->Debug(FDBLogonOption->GetDescription());
}

void TDBLogonForm::Connect()
{
    if (FDBLogonOption->UseSSH && FSSHConnection) {
        FSSHConnection->DestPort = FConnection->Port();
        FSSHConnection->Connect();
        FConnection->SetServer(QStringLiteral("127.0.0.1"));
        FConnection->SetPort(FSSHConnection->LocalPort);
    }
    FConnection->Connect();
}

void TDBLogonForm::HelpClick()
{
    // The provider name forms the page name: "SQL Server" becomes "sql server", then "mssql", and
    // opens logon/mssql_logon.html.
    QString provider = LowerCase(FConnection ? FConnection->ProviderName() : QString());
    if (provider == QLatin1String("sql server"))
        provider = QStringLiteral("mssql");
    ShowHelpTopic(QStringLiteral("logon/") + provider + QStringLiteral("_logon.html"), window());
}
