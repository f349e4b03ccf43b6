/*
 * Asks for the file a session is saved into and closes with success only when that file passes
 * CheckFile. Both save buttons run the same check; the batch button also sets BatchChosen.
 * CheckFile completes the typed name and writes it back into the edit, so FileName returns the
 * completed path afterwards.
 */
#include "wizards/sessions/USessionSaveDlg.h"

#include "platform/gui/DialogServices.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/UFileUtil.h"
#include "foundation/UWholeFile.h"
#include "foundation/USystemUtil.h"
#include "ui_SessionSaveDlg.h"

#include <QDir>

// Takes the pieces in pairs, so a last description without a mask is dropped. "Text
// (*.txt)|*.txt;*.csv" gives "Text (*.txt *.csv)".
QString QtFilterOf(const QString &pipeFilter)
{
    const QStringList pieces = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
        QString description = pieces[i];
        QString mask = pieces[i + 1];
        mask.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A description that already names its masks keeps them once.
        const qsizetype open = description.indexOf(QLatin1Char('('));
        if (open >= 0)
            description = description.left(open).trimmed();
        filters << description + QStringLiteral(" (") + mask + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

TSessionSaveDlg::TSessionSaveDlg(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::SessionSaveDlg>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->btnSave, &QPushButton::clicked, this, &TSessionSaveDlg::SaveClicked);
    connect(ui->btnBatch, &QPushButton::clicked, this, &TSessionSaveDlg::BatchClicked);
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] {
        Saved = false;
        reject();
    });
}

TSessionSaveDlg::~TSessionSaveDlg() = default;

// The answer comes from Saved, which the two save buttons set after their check, and not from the
// result of exec.
bool TSessionSaveDlg::Execute()
{
    exec();
    return Saved;
}

void TSessionSaveDlg::SetFile(const QString &fileName, const QString &filter, const QString &defaultExt)
{
    ui->edtSessionFile->setText(fileName);
    ui->edtSessionFile->Filter = QtFilterOf(filter);
    // Held without its dot, since CheckFile puts the dot in front.
    FDefaultExt = defaultExt;
}

QString TSessionSaveDlg::FileName() const
{
    return ui->edtSessionFile->text();
}

void TSessionSaveDlg::SetDescription(const QString &text)
{
    ui->lblSessionDesc->setText(text);
}

void TSessionSaveDlg::SaveClicked()
{
    if (!CheckFile())
        return;
    Saved = true;
    accept();
}

void TSessionSaveDlg::BatchClicked()
{
    if (!CheckFile())
        return;
    BatchChosen = true;
    Saved = true;
    accept();
}

void TSessionSaveDlg::Refuse(const QString &message)
{
    ShowMessage(message, this);
    ui->edtSessionFile->setFocus();
}

// Completes the name, then tests it. With the extension "abc", a bare "my job" becomes
// "my_job.abc" in the documents subfolder; a name typed with a folder keeps its blanks and its
// place.
bool TSessionSaveDlg::CheckFile()
{
    QString name = ui->edtSessionFile->text();
    if (Trim(name).isEmpty()) {
        Refuse(QStringLiteral("Please choose/enter Sessoin file."));
        return false;
    }
    if (ExtractFilePath(name).isEmpty()) {
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        const QString folder = JoinPath(DocumentsFolder(), QStringLiteral("Tarnwick"));
        // QDir::mkdir also returns false when the folder is already there, so its result would not
        // tell a failure from the usual case.
        QDir().mkdir(folder);
        name = JoinPath(folder, name);
    }
    if (ExtractFileExt(ExtractFileName(name)).isEmpty())
        name += QLatin1Char('.') + FDefaultExt;
    // Written back before the test, so a refused name stands in the edit in its completed form.
    ui->edtSessionFile->setText(name);
    // Checked without making the file: a first save must not find a file of
    // its own making and keep it as the backup.
    const QString error = CheckWholeFileWritable(name);
    if (error.isEmpty())
        return true;
    Refuse(QStringLiteral("Can not create Session file \"") + name + QStringLiteral("\": ") + error +
           QStringLiteral(", please select another file."));
    return false;
}
