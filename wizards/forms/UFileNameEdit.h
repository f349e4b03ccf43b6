// A file-name edit: a line edit with a button that offers the file dialog
// (through the dialog services) and puts the chosen path into the edit.
#pragma once

#include <QLineEdit>

class QAction;

class TFileNameEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TFileNameEdit(QWidget *parent = nullptr);

    // Qt's filter form ("Log files (*.log);;All files (*)").
    QString Filter;
    // Offers a save dialog instead of an open dialog.
    bool ForSave = true;

    // Shows the dialog; the chosen path becomes the text (as a user's edit).
    void Browse();

protected:
    bool event(QEvent *event) override;
};

// The button inside a line edit takes no focus, so Tab never reaches it:
// Alt+Down and F4 in the edit trigger its chooser instead. The keys are said
// in the edit's tooltip and accessible description.
void GiveChooserKeys(QLineEdit *edit, QAction *chooser);
// "Alt+Down or F4 opens the file dialog."
QString ChooserKeysHint();
// The tooltip with the hint as its last line (once).
QString WithChooserKeysHint(const QString &toolTip);
