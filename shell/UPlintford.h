// The database-to-database copy application of the product family: the GUI
// run (title and main window), the product's session object factory, the
// date-as-text reading of the database reader and the two database kinds,
// both "Access".
#pragma once

#include "database/UDBConvertApp.h"

#include <QString>

#include <memory>

class QWidget;

class TPlintford : public TDBConvertApp
{
public:
    ~TPlintford() override;

    // Sets the application title to "Tarnwick", shows the main window and
    // runs the event loop until it closes.
    void RunGUI() override;

    // Both database kinds of this product.
    static QString KindName() { return QStringLiteral("Access"); }
    void SetSourceKindName() override;
    void SetTargetKindName() override;

protected:
    TPlintford() = default;

    std::unique_ptr<TObject> CreateSessionObjectFactory() override;
    bool UseStandardDateTimeText() const override { return true; }

    // The main window (TMainForm).
    virtual std::unique_ptr<QWidget> CreateMainForm();
};
