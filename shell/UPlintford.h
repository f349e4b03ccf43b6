// The database-to-database copy application of the product family: the GUI
// run (title and main window), the product's session object factory, the
// date-as-text reading of the database reader and the two database kinds,
// both "Access".
#pragma once

#include "UConvertApp.h"

#include <QString>

#include <memory>

class QWidget;

class TPlintford : public TConvertApp
{
public:
    ~TPlintford() override;

    // Sets the application title to "Tarnwick", shows the main window and
    // runs the event loop until it closes.
    void RunGUI() override;

    // Both database kinds of this product.
    static QString KindName() { return QStringLiteral("Access"); }
    virtual void SetSourceKindName();
    virtual void SetTargetKindName();
    const QString &SourceKindName() const { return m_sourceKindName; }
    const QString &TargetKindName() const { return m_targetKindName; }

protected:
    TPlintford() = default;

    std::unique_ptr<TObject> CreateSessionObjectFactory() override;
    bool UseStandardDateTimeText() const override { return true; }
    void Init() override;
    void Done() override;
    TObject *GetSourceLogonOption() const override { return nullptr; }
    TObject *GetTargetLogonOption() const override { return nullptr; }

    // The main window; until the program's own main form exists, an empty
    // window titled "Tarnwick".
    virtual std::unique_ptr<QWidget> CreateMainForm();

private:
    QString m_sourceKindName;
    QString m_targetKindName;
};
