/*
 * Shows the running program's version: SetFileName stores its path, and Refresh splits the version
 * text into four parts and fills the mask with them.
 */
#include "shell/dialogs/UVersionLabel.h"

#include "platform/rtl/SysUtils.h"
#include "platform/system/SystemServices.h"
#include "foundation/UVersionUtil.h"

TVersionLabel::TVersionLabel(QWidget *parent) : QLabel(parent), FMask(DefaultMask())
{
}

void TVersionLabel::SetFileName(const QString &fileName)
{
    // The second test lets the first call through even with an empty name, so the label gets its
    // text.
    if (SameText(fileName, FFileName) && !FFileName.isEmpty())
        return;
    // The running program's own version is the one to show.
    FFileName = ProgramFilePath();
    Refresh();
}

QString TVersionLabel::FormatMask(const QString &mask, const QStringList &values)
{
    QString result;
    int next = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask[i] == QLatin1Char('%') && i + 1 < mask.size()) {
            // Values are taken in order and a place without one stays empty: "%s.%s" with just "7"
            // gives "7.".
            if (mask[i + 1] == QLatin1Char('s')) {
                result += next < values.size() ? values[next] : QString();
                ++next;
                ++i;
                continue;
            }
            if (mask[i + 1] == QLatin1Char('%')) {
                result += QLatin1Char('%');
                ++i;
                continue;
            }
        }
        result += mask[i];
    }
    return result;
}

void TVersionLabel::Refresh()
{
    QString a, b, c, d;
    SplitVersionText(FileVersionText(FFileName), a, b, c, d);
    setText(FormatMask(FMask, {a, b, c, d}));
}
