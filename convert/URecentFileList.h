// A recent-files list kept in the current user's registry: one key per list,
// the files as string values "0", "1", ... with the most recent first. The
// session kinds keep theirs under "Software\Quorvale\Tarnwick\" + their
// subkey; the start dialog reads the same keys with this class.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>
#include <QStringList>

class TRecentFileList : public TObject
{
public:
    explicit TRecentFileList(const QString &keyPath = QString());
    ~TRecentFileList() override;

    // The full key path below HKEY_CURRENT_USER; an empty key keeps nothing.
    void SetKey(const QString &keyPath) { FKeyPath = keyPath; }
    QString Key() const { return FKeyPath; }

    // The most files a list keeps.
    int Capacity = 10;

    // The files, most recent first.
    QStringList Items() const;
    // Puts the file first; an entry of the same name (spelled exactly so)
    // moves up instead of appearing twice.
    void Add(const QString &fileName);
    void Remove(const QString &fileName);
    void Clear();

    // "Software\Quorvale\Tarnwick\" + SubKey.
    static QString SessionListKey(const QString &subKey);

private:
    void Store(const QStringList &files) const;

    QString FKeyPath;
};
