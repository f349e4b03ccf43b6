/*
 * Offers four kinds of copy task as rows of links, images and buttons, and passes the choice to
 * the callbacks in TStartTaskActions. A kind is an index from 0 to 3 that ties together convert
 * type, session key, widgets, menu and recent list, so the tables here must all keep the same
 * order. FormCreate wires each row; a click then reaches WizardClick, SessionClick or RecentClick,
 * which runs its callback and accepts the dialog. The check box saves through TAppSettings at
 * once, and ShowStartTaskOnce reads the same flag.
 */
#include "shell/dialogs/UStartTaskDlg.h"

#include "ui_UStartTaskDlg.h"

#include "shell/dialogs/UAppSettings.h"
#include "shell/update/UHyperLink.h"
#include "convert/URecentFileList.h"
#include "wizards/frame/UControlEvents.h"

#include <QMenu>
#include <QMouseEvent>
#include <QStyle>

namespace {

// Holds the row's kind on an image label, so that one event filter can serve all eight images.
const char *const KindProperty = "startTaskKind";

} // namespace

const QStringList &TStartTaskDlg::ConvertTypes()
{
    static const QStringList types = {QStringLiteral("TableToTable"), QStringLiteral("QueryToTable"),
                                      QStringLiteral("TableSetToTableSet"), QStringLiteral("TableSetToTable")};
    return types;
}

QString TStartTaskDlg::SessionsKey(int kind)
{
    static const QStringList keys = {QStringLiteral("TableSessions"), QStringLiteral("QuerySessions"),
                                     QStringLiteral("AllSessions"), QStringLiteral("SimilarTablesSessions")};
    // QList::value gives an empty key for a kind outside 0 to 3.
    return TRecentFileList::SessionListKey(keys.value(kind));
}

TStartTaskDlg::TStartTaskDlg(TStartTaskActions actions, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::StartTaskDlg>()), FActions(std::move(actions))
{
    ui->setupUi(this);
    FormCreate();
}

// Defined here, where Ui::StartTaskDlg and TRecentFileList are complete types, as the unique_ptr
// members need.
TStartTaskDlg::~TStartTaskDlg() = default;

// kind indexes the array directly, so it must be 0 to 3; the same holds for the other getters by
// kind.
THyperLink *TStartTaskDlg::WizardLink(int kind) const
{
    THyperLink *links[] = {ui->lblWizardTable, ui->lblWizardQuery, ui->lblWizardAllTables, ui->lblWizardSimilar};
    return links[kind];
}

THyperLink *TStartTaskDlg::SessionLink(int kind) const
{
    THyperLink *links[] = {ui->lblSessionTable, ui->lblSessionQuery, ui->lblSessionAll, ui->lblSessionSimilar};
    return links[kind];
}

QToolButton *TStartTaskDlg::SessionButton(int kind) const
{
    QToolButton *buttons[] = {ui->btnTableSessions, ui->btnQuerySessions, ui->btnAllSessions, ui->JvArrowButton1};
    return buttons[kind];
}

QMenu *TStartTaskDlg::SessionMenu(int kind) const
{
    return FMenus[size_t(kind)];
}

QCheckBox *TStartTaskDlg::NotShow() const { return ui->chkNotShow; }
QPushButton *TStartTaskDlg::CloseButton() const { return ui->btnClose; }

void TStartTaskDlg::FormCreate()
{
    setWindowTitle(QStringLiteral("Start a task - Tarnwick"));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 251, 240));
    setPalette(p);

    // The image numbers do not follow the rows: Image5 is the wizard image of the last row, while
    // Image1 to Image4 belong to the sessions. These arrays put them in order of kind.
    QLabel *wizardImages[] = {ui->Image7, ui->Image8, ui->Image9, ui->Image5};
    QLabel *sessionImages[] = {ui->Image1, ui->Image2, ui->Image3, ui->Image4};
    const char *menuNames[] = {"pmTableSessions", "pmQuerySessions", "pmAllSessions", "pmSimilarSessions"};
    const QPixmap wizardIcon = style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(24, 24);
    const QPixmap sessionIcon = style()->standardIcon(QStyle::SP_DialogOpenButton).pixmap(24, 24);
    for (int kind = 0; kind < 4; ++kind) {
        // kind is captured by value, because the loop variable is gone by the time of the click.
        WizardLink(kind)->OnClick = [this, kind] { WizardClick(kind); };
        SessionLink(kind)->OnClick = [this, kind] { SessionClick(kind); };
        for (QLabel *image : {wizardImages[kind], sessionImages[kind]}) {
            image->setCursor(Qt::PointingHandCursor);
            image->setProperty(KindProperty, kind);
            // A QLabel has no clicked signal, so eventFilter turns a mouse release on the image
            // into the row's click.
            image->installEventFilter(this);
        }
        wizardImages[kind]->setPixmap(wizardIcon);
        sessionImages[kind]->setPixmap(sessionIcon);
        auto *menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(menuNames[kind]));
        // FMenus and FLists are indexed by kind: each pass must add exactly one entry to both, and
        // do so before FillSessions reads them.
        FMenus.push_back(menu);
        SessionButton(kind)->setMenu(menu);
        connect(SessionButton(kind), &QToolButton::clicked, this, [this, kind] { SessionClick(kind); });
        FLists.push_back(std::make_unique<TRecentFileList>(SessionsKey(kind)));
        FillSessions(kind);
    }
    // Set before connecting: a check set from code emits toggled too.
    ui->chkNotShow->setChecked(!TAppSettings::ShowLaunch());
    connect(ui->chkNotShow, &QCheckBox::toggled, this, &TStartTaskDlg::chkNotShowClick);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TStartTaskDlg::FillSessions(int kind)
{
    QMenu *menu = FMenus[size_t(kind)];
    int number = 0;
    for (const QString &file : FLists[size_t(kind)]->Items()) {
        // Numbered for the keyboard ("&1 ", "&2 "...); an "&" of the path is
        // no mnemonic, and the path itself rides along.
        QString text = QString(file).replace(QLatin1Char('&'), QLatin1String("&&"));
        // The first nine files get a digit, later ones only the path. The path's own "&" is
        // doubled before the prefix goes on, or the mnemonic's "&" would be doubled too: "R&D.ses"
        // in third place becomes "&3 R&&D.ses".
        if (++number < 10)
            text.prepend(QStringLiteral("&%1 ").arg(number));
        QAction *item = menu->addAction(text);
        // The click handler takes the path from here, since the item's text has been altered for
        // display.
        item->setData(file);
        connect(item, &QAction::triggered, this, [this, kind, item] { RecentClick(kind, item->data().toString()); });
    }
}

void TStartTaskDlg::WizardClick(int kind)
{
    // An unset callback is skipped, because calling an empty std::function throws. The accept
    // comes after the callback, so the dialog stays open while the wizard runs over it.
    if (FActions.RunWizard)
        CallGuarded([&] { FActions.RunWizard(ConvertTypes()[kind]); });
    accept();
}

void TStartTaskDlg::SessionClick(int kind)
{
    if (FActions.OpenSession)
        CallGuarded([&] { FActions.OpenSession(ConvertTypes()[kind]); });
    accept();
}

void TStartTaskDlg::RecentClick(int kind, const QString &fileName)
{
    // A recent file that is gone is said plainly; the dialog closes as
    // after any choice.
    if (FActions.OpenSessionFile)
        CallGuarded([&] { FActions.OpenSessionFile(ConvertTypes()[kind], fileName); });
    accept();
}

void TStartTaskDlg::chkNotShowClick(bool checked)
{
    // The flag is set first because Save writes whatever is in memory.
    TAppSettings::SetShowLaunch(!checked);
    TAppSettings::Save();
}

bool TStartTaskDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast: only then is the event known to be a QMouseEvent.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QVariant kind = watched->property(KindProperty);
        // An object without the property gives an invalid QVariant, and its event goes on to
        // QDialog.
        if (kind.isValid()) {
            const bool wizard = watched == ui->Image7 || watched == ui->Image8 || watched == ui->Image9
                                || watched == ui->Image5;
            if (wizard)
                WizardClick(kind.toInt());
            else
                SessionClick(kind.toInt());
            // The release is used up here and does not reach the label.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowStartTask(const TStartTaskActions &actions, QWidget *parent)
{
    TStartTaskDlg dlg(actions, parent);
    dlg.exec();
}

void ShowStartTaskOnce(bool &shown, const TStartTaskActions &actions, QWidget *parent)
{
    // When the setting is off, shown stays as it was, so a later call in the same run can still
    // open the dialog if the setting has been turned on.
    if (!TAppSettings::ShowLaunch() || shown)
        return;
    // Marked before it runs: the dialog is modal, and anything that asks
    // again while it is open must not open a second one.
    shown = true;
    ShowStartTask(actions, parent);
}
