// A file-name edit: a line edit with a button that offers the file dialog
// (through the dialog services) and puts the chosen path into the edit.
#pragma once

#include <QLineEdit>

class TFileNameEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TFileNameEdit(QWidget *Parent = nullptr);

    // Qt's filter form ("Log files (*.log);;All files (*)").
    QString Filter;
    // Offers a save dialog instead of an open dialog.
    bool ForSave = true;

    // Shows the dialog; the chosen path becomes the text (as a user's edit).
    void Browse();
};
