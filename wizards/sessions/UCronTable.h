// The scheduled tasks of this program in the user's crontab. Each task is
// one entry preceded by a marker comment naming it ("# Tarnwick task: name");
// every other line of the table is kept as it was. The table is read with
// "crontab -l" (no table yet is an empty one) and replaced with "crontab -".
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

struct TCronTask
{
    QString Name;
    QString Schedule;  // the five time fields, or an "@daily" kind of word
    QString Command;
};

class TCronTable
{
public:
    // Raises with a message when crontab cannot be started or fails.
    void Load();
    void Save() const;

    QList<TCronTask> Tasks() const;
    bool HasTask(const QString &name) const;
    void Add(const TCronTask &task);
    // False when there is no task of the name.
    bool Remove(const QString &name);

    // The table's text as crontab gets it (ending with a line break).
    QString Text() const;
    void SetText(const QString &text);

    // "'<batch file>'": the batch file run as it is (its "#!/bin/sh" line
    // names the shell), quoted for sh, with every "%" escaped (cron turns a
    // bare "%" into a line break).
    static QString CommandForBatchFile(const QString &batchFile);
    // The batch file of a command CommandForBatchFile made (or of the
    // "/bin/sh '<batch file>'" that earlier versions wrote), else "".
    static QString BatchFileOfCommand(const QString &command);
    // The first time after After (to the minute) at which cron starts the
    // schedule, in local time; invalid for "@reboot" and for a schedule that
    // cannot be read or never comes (30 February).
    static QDateTime NextRun(const QString &schedule, const QDateTime &after);
    // NextRun as the task list shows it: "yyyy-mm-dd hh:nn", "at start-up"
    // for "@reboot", "" when there is none.
    static QString NextRunText(const QString &schedule, const QDateTime &after);
    static QString MarkerOf(const QString &name);
    // Why a name or schedule cannot be used, or "" when it can.
    static QString CheckName(const QString &name);
    static QString CheckSchedule(const QString &schedule);

private:
    qsizetype MarkerLine(const QString &name) const;
    QStringList FLines;
};

// The crontab program ("crontab" found on PATH unless set): a test points
// it at a stand-in. Empty restores the default.
void SetCrontabProgram(const QString &program);
