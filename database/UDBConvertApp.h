// The application level of every database-to-database program: it owns the
// two database sides and one convert factory per side for the whole run,
// publishes the four process-wide (the wizard parts, the logon forms and the
// command line read them there), runs the database command line and adds the
// database versions to the system information.
#pragma once

#include "convert/UConvertApp.h"

#include <QString>

#include <memory>

class TDBConvertObjectFactory;
class TDBObjectFactory;

class TDBConvertApp : public TConvertApp
{
public:
    // Frees the sides while this level still exists.
    ~TDBConvertApp() override;

    // The application object as a TDBConvertApp; raises "TDBConvertApp not
    // create." when there is none.
    static TDBConvertApp *Instance();

    // The kind words of the two sides. The base rule splits the product name
    // at its first "To" (case-sensitive) and maps each half through
    // ShortCodeToDBType; without "To" both are empty. Products replace it.
    virtual void SetSourceKindName();
    virtual void SetTargetKindName();
    // True when both sides are one database (the target side is then the
    // source side object). False here.
    virtual bool IsOneDatabase() const { return false; }

    const QString &SourceKindName() const { return FSourceKindName; }
    const QString &TargetKindName() const { return FTargetKindName; }
    TDBObjectFactory *SourceSide() const { return FSourceSide.get(); }
    TDBObjectFactory *TargetSide() const;
    TDBConvertObjectFactory *SourceConvertFactory() const { return FSourceConvertFactory.get(); }
    TDBConvertObjectFactory *TargetConvertFactory() const { return FTargetConvertFactory.get(); }

    // "DB Type: <kind>\r\nVersion: <server version>" for a side whose
    // connection is open, else empty.
    QString GetSourceDBInfo() const;
    QString GetTargetDBInfo() const;
    // The base's text, then "\r\nSource DB Version: ..." and "\r\nDest DB
    // Version: ..." for each side whose connection is open.
    QString GetSystemInfo() const override;

    // Runs the database command line with the sides, the convert factories
    // and the session object factory; sets the process exit code from what
    // the runs reported (0 all well, 2 anything failed).
    bool RunCommandLine() override;

    // The product name the base rule splits.
    static QString ProductName() { return QStringLiteral("Tarnwick"); }

protected:
    TDBConvertApp();

    // Kind names, the sides (the target is the source side when one
    // database), the two convert factories bound to their side's
    // connection, then published.
    void Init() override;
    // Source side, target side (unless it is the source side), the convert
    // factories; copes with a start that made only some of them.
    void Done() override;
    TObject *GetSourceLogonOption() const override;
    TObject *GetTargetLogonOption() const override;

    void SetSourceKindNameTo(const QString &kind) { FSourceKindName = kind; }
    void SetTargetKindNameTo(const QString &kind) { FTargetKindName = kind; }

private:
    QString FSourceKindName;
    QString FTargetKindName;
    std::unique_ptr<TDBObjectFactory> FSourceSide;
    std::unique_ptr<TDBObjectFactory> FTargetSide;  // empty when one database
    std::unique_ptr<TDBConvertObjectFactory> FSourceConvertFactory;
    std::unique_ptr<TDBConvertObjectFactory> FTargetConvertFactory;
};

// The process-wide database sides and convert factories published by the
// application's start (nullptr before it and after its shut-down). Tests of
// the parts that read them may publish their own.
// "DB Type: <kind>\r\nVersion: <server version>" for a side whose connection
// is open (with a line naming the format of a genuine Access file), else empty.
QString DBSideInfoText(const QString &kind, TDBObjectFactory *side);

TDBObjectFactory *SourceDBObjectFactory();
TDBObjectFactory *TargetDBObjectFactory();
TDBConvertObjectFactory *SourceDBConvertObjectFactory();
TDBConvertObjectFactory *TargetDBConvertObjectFactory();
void PublishDBSides(TDBObjectFactory *sourceSide, TDBObjectFactory *targetSide,
                    TDBConvertObjectFactory *sourceConvertFactory, TDBConvertObjectFactory *targetConvertFactory);
