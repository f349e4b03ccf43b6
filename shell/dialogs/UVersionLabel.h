// A label showing a file's version through a mask with four "%s" places
// (major, minor, release, build). At run time the file is always the running
// program, whatever name is given.
#pragma once

#include <QLabel>
#include <QString>

class TVersionLabel : public QLabel
{
public:
    explicit TVersionLabel(QWidget *parent = nullptr);

    QString FileName() const { return FFileName; }
    void SetFileName(const QString &fileName);
    QString Mask() const { return FMask; }
    void Refresh();

    static QString DefaultMask() { return QStringLiteral("Version %s.%s (Release %s Build %s)"); }
    // The mask with its four places filled in one pass, so that a "%" inside
    // a value is never read as a place.
    static QString FormatMask(const QString &mask, const QStringList &values);

private:
    QString FFileName;
    QString FMask;
};
