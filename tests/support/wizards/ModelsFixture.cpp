/*
 * Builds the database sides, the factory and the session files that model tests work on. SideFile
 * creates an empty database and GenuineSide opens an existing one; both end with a TDBSide whose
 * pointers lead to their own members. ModelsTest publishes two SideFiles and initialises a
 * ModelsFactory, through which NewSession makes sessions. An object whose side is published has to
 * outlive that publication, so TearDown clears both sides before the files are destroyed.
 */
#include "tests/support/wizards/ModelsFixture.h"

#include "platform/dac/AccessEngine.h"
#include "platform/rtl/Exception.h"
#include "database/access/UAccessConvertClassInit.h"
#include "database/UAccessDBClassInit.h"
#include "database/UDBUtil.h"
#include "foundation/URttiUtil.h"
#include "shell/product/UPlintfordSessionKinds.h"
#include "wizards/models/UTableItemMapDestColumnOptions.h"
#include "wizards/models/UTableItemMapSourceColumnOptions.h"
#include "wizards/models/UWizardModelClassInit.h"
#ifdef TARNWICK_WINDOW_TESTS
#include "wizards/variants/UWizardFrameClassInit.h"
#endif
#include "platform/dac/UniScript.h"
#include "platform/dac/genuine/UGenuineAccess.h"
#include "platform/dac/genuine/UGenuineAccessFile.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace modelstest {

void InitClasses()
{
    // The static's initialiser runs on the first call only, so every SideFile can call this
    // without registering the classes again.
    static const bool done = [] {
        AccessDBClassInit();
        AccessConvertClassInit();
        WizardModelClassInit();
#ifdef TARNWICK_WINDOW_TESTS
        // Window tests make pages too: the product's page forms and packages.
        WizardFrameClassInit();
#endif
        return true;
    }();
    (void)done;
}

SideFile::SideFile(const QString &folder, const QString &name, const QString &role)
{
    // The dictionary below is created from a class name, which needs these registrations to be in
    // place.
    InitClasses();
    FileName = folder + QLatin1Char('/') + name;
    dac::CreateAccessDatabase(FileName, QString());
    Connection = testsupport::ConnectAccess(FileName);
    Dictionary = TRttiUtil::CreateObjectAs<TDBDictionary>(
        GetDBClassName(QStringLiteral("Access"), QStringLiteral("DBDictionary")));
    Dictionary->SetConnection(Connection.get());
    ConvertFactory.SetConnection(Connection.get());
    Executor = std::make_unique<ScriptExecutor>(Connection.get());
    // Side keeps plain pointers into this object, including the address of the ConvertFactory
    // member, so the object must stay where it was built. Connection is declared before its users
    // and is therefore destroyed after them.
    Side.Role = role;
    Side.DBType = QStringLiteral("Access");
    Side.Dictionary = Dictionary.get();
    Side.SqlExecutor = Executor.get();
    Side.ConvertFactory = &ConvertFactory;
}

int SideFile::Exec(const QString &sql) const
{
    // A separate query is used instead of Executor, so statements a test runs to prepare data do
    // not pass through the recording executor.
    TUniQuery q(Connection.get());
    q.SetSQL(sql);
    q.Execute();
    return q.RowsAffected();
}

QStringList SideFile::Rows(const QString &sql) const
{
    return testsupport::RowsOf(*Connection, sql);
}

QStringList SideFile::Tables() const
{
    return Dictionary->GetTableNames(QString())->ToStringList();
}

QString GenuineCopy()
{
    // QFile::copy refuses to overwrite, so the target needs a folder where no earlier copy can
    // exist.
    const QString target = testsupport::freshDir(QStringLiteral("genuine")) + QStringLiteral("/fruit.mdb");
    if (!QFile::copy(testsupport::genuineFixture(QStringLiteral("fruit.mdb")), target))
        return QString();
    // QFile::copy carries the permissions over, so a read-only fixture would otherwise give a
    // read-only copy.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}

std::unique_ptr<TUniConnection> ConnectGenuine(const QString &file)
{
    // Being static, the provider is made on the first call and still exists when the returned
    // connection is used later.
    static TAccessUniProvider provider;
    dac::RegisterGenuineAccessReader();
    auto connection = std::make_unique<TUniConnection>();
    connection->SetProviderName(QStringLiteral("Access"));
    connection->SetLoginPrompt(false);
    connection->SetDatabase(file);
    connection->Connect();
    return connection;
}

// Unlike SideFile, this neither creates the file nor calls InitClasses, so the classes must
// already be registered, as they are once a SideFile has been built. The role is fixed as
// "source".
GenuineSide::GenuineSide(const QString &file)
{
    Connection = ConnectGenuine(file);
    Dictionary = TRttiUtil::CreateObjectAs<TDBDictionary>(
        GetDBClassName(QStringLiteral("Access"), QStringLiteral("DBDictionary")));
    Dictionary->SetConnection(Connection.get());
    ConvertFactory.SetConnection(Connection.get());
    Executor = std::make_unique<ScriptExecutor>(Connection.get());
    Side.Role = QStringLiteral("source");
    Side.DBType = QStringLiteral("Access");
    Side.Dictionary = Dictionary.get();
    Side.SqlExecutor = Executor.get();
    Side.ConvertFactory = &ConvertFactory;
}

std::unique_ptr<TObject> ModelsFactory::NewItemMapSourceColumnOptions(const QString &type)
{
    // Only "TableSet" has an options class here; another type throws with its name in the message
    // instead of returning null.
    if (type != QLatin1String("TableSet"))
        throw Exception(QStringLiteral("NewItemMapSourceColumnOptions Error SourceType: ") + type);
    return TRttiUtil::CreateObject(QStringLiteral("UTableItemMapSourceColumnOptions.TTableItemMapSourceColumnOptions"));
}

std::unique_ptr<TObject> ModelsFactory::NewItemMapDestColumnOptions(const QString &type)
{
    if (type != QLatin1String("TableSet"))
        throw Exception(QStringLiteral("NewItemMapDestColumnOptions Error DestType: ") + type);
    return TRttiUtil::CreateObject(QStringLiteral("UTableItemMapDestColumnOptions.TTableItemMapDestColumnOptions"));
}

void ModelsFactory::RegisterSessionExtensions()
{
    for (const TPlintfordSessionKind &kind : PlintfordSessionKinds())
        RegisterSessionExtension(kind.Ext, kind.ConvertType);
}

void ModelsFactory::RegisterSessionFileSettings()
{
    for (const TPlintfordSessionKind &kind : PlintfordSessionKinds())
        RegisterSessionFileSetting(kind.ConvertType, kind.FileSetting);
}

void ModelsFactory::RegisterPartClasses()
{
    for (const TPlintfordPartRow &row : PlintfordPartRows()) {
        // Page parts are left out here; RegisterProductSourcePages adds the ones a window test
        // asks for.
        if (!IsModelPartRow(row))
            continue;
        if (row.Source)
            RegisterSource(row.Type, row.Role, row.ShortClassName);
        else
            RegisterDest(row.Type, row.Role, row.ShortClassName);
    }
}

void ModelsFactory::RegisterProductSourcePages(const QStringList &types)
{
    // Takes from the same table the source rows that RegisterPartClasses passes over. The type
    // must match in full and in case: a list holding only "Table" does not bring in
    // "Table_Origin".
    for (const TPlintfordPartRow &row : PlintfordPartRows())
        if (row.Source && !IsModelPartRow(row) && types.contains(row.Type))
            RegisterSource(row.Type, row.Role, row.ShortClassName);
}

void ModelsTest::SetUp()
{
    Folder = testsupport::freshDir(QStringLiteral("models"));
    Source = std::make_unique<SideFile>(Folder, QStringLiteral("source.mdb"), QStringLiteral("source"));
    Target = std::make_unique<SideFile>(Folder, QStringLiteral("target.mdb"), QStringLiteral("target"));
    SetSourceDBSide(&Source->Side);
    SetTargetDBSide(&Target->Side);
    Factory = std::make_unique<ModelsFactory>();
    Factory->Init();
}

void ModelsTest::TearDown()
{
    // The factory goes while both sides are still published; Source and Target are destroyed
    // later, with the fixture object.
    Factory.reset();
    SetSourceDBSide(nullptr);
    SetTargetDBSide(nullptr);
}

QString ModelsTest::WriteSession(const QString &name, const QStringList &lines) const
{
    const QString path = Folder + QLatin1Char('/') + name;
    QFile file(path);
    // The file is opened without text mode, so the CR LF written below reaches the disk unchanged
    // on every platform. The lines {"[Load]", "A=1"} become "[Load]\r\nA=1\r\n". Truncate lets a
    // test write the same name twice without leftovers.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write session file");
    for (const QString &line : lines)
        file.write((line + QStringLiteral("\r\n")).toUtf8());
    return path;
}

QByteArray ModelsTest::ReadBytes(const QString &path)
{
    QFile file(path);
    // An unreadable file and an empty one give the same result, so a test that cares must check
    // existence itself.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

std::unique_ptr<TConvertSession> ModelsTest::NewSession(const QString &convertType, const QString &file) const
{
    auto session = Factory->NewSession(TConvertTypeOptions::CreateFromConvertType(convertType));
    // Without a file the session keeps the state the factory gave it for the convert type.
    if (!file.isEmpty())
        session->LoadFromFile(file);
    return session;
}

} // namespace modelstest
