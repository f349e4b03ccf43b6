#include "platform/gui/UAccessibleLink.h"

#include "platform/gui/UCaptions.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace {

const char *const LinkMark = "tarnwickLink";

// A label of rich text whose links Tab and Return reach (told by its
// settings, which hold before its text is set).
bool HasKeyboardLinks(const QLabel *label)
{
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return rich && (label->textInteractionFlags() & Qt::LinksAccessibleByKeyboard);
}

// The first address of a rich-text label.
QString FirstAddress(const QLabel *label)
{
    static const QRegularExpression href(QStringLiteral("<a\\s[^>]*href\\s*=\\s*[\"']([^\"']*)[\"']"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = href.match(label->text());
    return match.hasMatch() ? QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText() : QString();
}

class TAccessibleLink : public QAccessibleWidget
{
public:
    explicit TAccessibleLink(QLabel *label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && Label()->accessibleName().isEmpty()) {
            const QString shown = HasKeyboardLinks(Label())
                                      ? QTextDocumentFragment::fromHtml(Label()->text()).toPlainText()
                                      : Label()->text();
            return AccessibleCaption(shown);
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action != pressAction() || !Label()->isEnabled())
            return;
        if (!Label()->property(LinkMark).toBool()) {
            // As activating the label's link with the keyboard does.
            QMetaObject::invokeMethod(Label(), "linkActivated", Q_ARG(QString, FirstAddress(Label())));
            return;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(Label(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(Label(), &release);
    }

private:
    QLabel *Label() const { return static_cast<QLabel *>(widget()); }
};

QAccessibleInterface *LinkFactory(const QString &, QObject *object)
{
    auto *label = qobject_cast<QLabel *>(object);
    if (!label || !(label->property(LinkMark).toBool() || HasKeyboardLinks(label)))
        return nullptr;
    return new TAccessibleLink(label);  // owned by QAccessible's cache
}

} // namespace

void MarkAsLink(QLabel *label)
{
    InstallAccessibleLinks();
    label->setProperty(LinkMark, true);
    // A label told before it was marked (its text set while a screen reader
    // listened) is told afresh, as a link.
    if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(label);
        face && face->role() != QAccessible::Link)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}

void InstallAccessibleLinks()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&LinkFactory);
}
