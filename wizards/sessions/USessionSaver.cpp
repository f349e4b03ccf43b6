/*
 * Decides whether a session has anything worth saving and runs the save dialog for it. AskSave
 * puts the question only for a session that is not empty and differs from its file. ShowSaveDialog
 * saves into the chosen file, adds the note on the two sides and keeps whether a batch file was
 * asked for.
 */
#include "wizards/sessions/USessionSaver.h"

#include "platform/gui/DialogServices.h"
#include "platform/rtl/SysUtils.h"
#include "wizards/sessions/USessionSaveDlg.h"
#include "convert/UTaskSession.h"
#include "database/USessionSidesNote.h"
#include "platform/dac/Uni.h"
#include "wizards/models/UDBSide.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Works on a copy of the original, so whatever SaveModels leaves alone is the same in both results
// being compared. An empty result means the copy could not be made or read, or holds nothing.
QByteArray SavedBytes(const TTaskSession &session, const QString &original, const QString &copy)
{
    // QFile::copy does not overwrite, and the second call uses the same path as the first.
    QFile::remove(copy);
    if (!QFile::copy(original, copy))
        return QByteArray();
    session.SaveModels(copy);
    QFile file(copy);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

bool SessionDiffersFromFile(const TTaskSession &session)
{
    const QString file = session.FileName();
    if (file.isEmpty() || !FileExists(file))
        return true;
    // A saved file that can no longer be read back (changed or damaged since)
    // cannot show that nothing would be lost: the user is asked.
    try {
        // A private folder: the copies may hold the file's logon sections.
        QTemporaryDir folder;
        if (!folder.isValid())
            return session.IsModified();
        const QString copy = folder.filePath(ExtractFileName(file));
        const std::unique_ptr<TTaskSession> onDisk = session.NewEmptySession();
        onDisk->LoadFromFile(file);
        const QByteArray current = SavedBytes(session, file, copy);
        const QByteArray stored = SavedBytes(*onDisk, file, copy);
        // Without two usable results there is nothing to compare, so the session's own modified
        // flag decides.
        if (current.isEmpty() || stored.isEmpty())
            return session.IsModified();
        return current != stored;
    } catch (const std::exception &) {
        return true;
    }
}

void TSessionSaver::NoteSides(const QString &fileName)
{
    const TDBSide *source = SourceDBSide();
    const TDBSide *target = TargetDBSide();
    const TUniConnection *from = source ? source->Connection() : nullptr;
    const TUniConnection *to = target ? target->Connection() : nullptr;
    // The note compares two databases, so it is written only when both sides have a connection.
    if (!from || !to)
        return;
    TSessionSidesNote::Write(fileName, TSessionSidesNote::SameFile(from->Database(), to->Database()));
}

bool TSessionSaver::AskSave()
{
    if (FSession->IsEmpty() || !SessionDiffersFromFile(*FSession))
        return false;
    return MessageDlg(QStringLiteral("Save changed session now?") + QStringLiteral("\r\n") + FSession->GetDisplayName(),
                      TMsgDlgType::mtConfirmation, mbYes | mbNo, nullptr, mbYes) == mrYes;
}

void TSessionSaver::ShowSaveDialog()
{
    TSessionSaveDlg dialog;
    dialog.SetFile(FSession->FileName(), FSession->Filter(), FSession->DefaultExt());
    QString name = FSession->GetDisplayName();
    // Keeps a display name of several lines on one line of the description.
    name.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
    dialog.SetDescription(QStringLiteral("Save Session (") + name + QLatin1Char(')'));
    if (dialog.Execute()) {
        // If saving throws, no note is written and FBatchChosen keeps its earlier value.
        FSession->SaveToFile(dialog.FileName());
        NoteSides(dialog.FileName());
    }
    FBatchChosen = dialog.BatchChosen;
}
