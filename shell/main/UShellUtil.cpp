#include "shell/main/UShellUtil.h"

#include "platform/gui/ShellOpen.h"
#include "platform/system/SystemServices.h"

#include <QFileInfo>
#include <QStringList>

TWaitCursor::TWaitCursor(QWidget *widget) : FWidget(widget)
{
    if (FWidget)
        FWidget->setCursor(Qt::WaitCursor);
}

TWaitCursor::~TWaitCursor()
{
    if (FWidget)
        FWidget->unsetCursor();
}

QString HelpTopicFile(const QString &topic)
{
    return QFileInfo(ProgramFilePath()).absolutePath() + QStringLiteral("/Help/") + topic;
}

void ShowHelpTopic(const QString &topic)
{
    // Handed over as a path: the shell makes the file URL, so the blanks and
    // brackets of the topic names are escaped.
    ShellOpen(HelpTopicFile(topic));
}

QString QtFileFilter(const QString &vclFilter)
{
    const QStringList parts = vclFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i < parts.size(); i += 2) {
        QString description = parts.at(i);
        const QString patterns = i + 1 < parts.size() ? parts.at(i + 1) : QString();
        QString qtPatterns = patterns;
        qtPatterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const int open = description.indexOf(QLatin1Char('('));
        const int close = description.lastIndexOf(QLatin1Char(')'));
        if (open >= 0 && close > open)
            description = description.left(open) + QLatin1Char('(') +
                          description.mid(open + 1, close - open - 1).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                          description.mid(close);
        else if (!qtPatterns.isEmpty())
            description += QStringLiteral(" (") + qtPatterns + QLatin1Char(')');
        filters << description;
    }
    return filters.join(QStringLiteral(";;"));
}
