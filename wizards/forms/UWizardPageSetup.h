// Set-up steps that several page forms share and a form file cannot express:
// the SQL editor with its highlighting, fixed-pitch font and edit menu, glyph
// buttons, the image list of the map page, the hidden grid columns.
#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QStyle>

class QAction;
class QPlainTextEdit;
class QTableWidget;
class QToolButton;
class QWidget;

// The images a grid's image column shows (the form's "il1").
class TImageList : public QObject
{
    Q_OBJECT
public:
    TImageList(QObject *owner, const QString &name);
    QList<QIcon> Images;
};

// SQL highlighting, a fixed-pitch font, the pop-up menu "pmQuery" with the
// four edit actions, and the word-wrap switch.
void ConfigureQueryEditor(QWidget *form, QPlainTextEdit *editor, QToolButton *wrapButton,
                          const QList<QAction *> &editActions);
void SetGlyph(QToolButton *button, QStyle::StandardPixmap pixmap);
void ConfigureSummaryPage(QWidget *form);
// The image list "il1", the hidden "Result" and "Rows" columns.
void ConfigureItemMapPage(QWidget *form, QTableWidget *grid);
