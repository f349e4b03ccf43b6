// Version texts of files. Only the program itself carries a version (the one
// compiled in); every other file answers "x.x.x.x".
#pragma once

#include <QString>

QString FileVersionText(const QString &fileName);
// Parts 1 to 3 through VersionPart; part 4 is what is left.
void SplitVersionText(const QString &versionText, QString &part1, QString &part2, QString &part3, QString &part4);
// The text before the first "." ("x" when empty), cut off with its "." from
// the text; a text without "." gives "x" and stays.
QString VersionPart(QString &text);
// "major.minor" of FileVersionText ("x.x" without a version).
QString FileMajorMinorVersion(const QString &fileName);
// Is this the program's own executable?
bool IsProgramFile(const QString &fileName);
