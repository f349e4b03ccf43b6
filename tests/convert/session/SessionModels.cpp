/*
 * Stands in for both ends of a conversion in memory: readers take rows from the tables of one
 * shared FakeWorld, and writers append to its Written lists and log their calls there. The option
 * classes keep their choices in INI sections, with each set and its item options sharing a
 * section. FakeItemMap::SelectItem ties the ends together: the source set picks an item, its name
 * goes to the destination set, and the destination learns its place in the run. RegisterFakeParts
 * and TestFactory make the classes reachable by name from the session factory. The world outlives
 * a test, so it has to be reset before the next one.
 */
#include "SessionModels.h"

#include "platform/rtl/IniFiles.h"
#include "tests/support/TestSupport.h"
#include "convert/UConvertTypeOptions.h"
#include "shell/product/UPlintfordSessionKinds.h"

namespace sessiontest {

FakeWorld &FakeWorld::Get()
{
    static FakeWorld world;
    return world;
}

// Assigns a default world over the same object, so references from Get() stay valid, while
// references to its tables or row lists do not. The defaults come back too: "bad" as the failing
// value, ten writer fields, no AfterRow hook.
void FakeWorld::Reset()
{
    *this = FakeWorld();
}

// ---------------------------------------------------------------------------

const FakeTable &FakeTableReader::Data() const
{
    // The method returns a reference, so the fallback has to outlive the call. An unknown table
    // then reads as one without columns or rows.
    static const FakeTable none;
    const auto &tables = FakeWorld::Get().Tables;
    // The table is looked up on every call and no pointer into the hash is kept, so a test may
    // change the world's tables while a reader exists.
    const auto it = tables.constFind(Table);
    return it == tables.cend() ? none : it.value();
}

// A named table fails to open when the world lacks it or marks it FailOpen; a non-empty OpenError
// replaces the default text in both cases. The throw comes before any field is set, so a failed
// open leaves Opened and the row number as they were.
void FakeTableReader::Open()
{
    // No table chosen yet reads as an empty source, as a fresh page does.
    if (!Table.isEmpty() && (!FakeWorld::Get().Tables.contains(Table) || Data().FailOpen))
        throw Exception(FakeWorld::Get().OpenError.isEmpty() ? QStringLiteral("Table not found: ") + Table
                                                             : FakeWorld::Get().OpenError);
    Opened = true;
    FRowNo = 1;
}

bool FakeTableReader::HasNext() const
{
    // Rows count from 1, and the test asks whether the current row exists, not whether one follows
    // it. With two rows, numbers 1 and 2 pass and 3 ends the loop.
    return Opened && FRowNo >= 1 && FRowNo <= Data().Rows.size();
}

QString FakeTableReader::GetColumnName(int column) const
{
    return Data().Columns.value(column);
}

QString FakeTableReader::GetValue(int column) const
{
    // Row number 1 is list index 0. A row number out of range, or a row shorter than the column
    // list, gives an empty string.
    return Data().Rows.value(FRowNo - 1).value(column);
}

int FakeTableReader::RowCount() const
{
    return int(Data().Rows.size());
}

int FakeTableReader::ColumnCount() const
{
    return int(Data().Columns.size());
}

QString FakeTableReader::GetBadFileName() const
{
    // Table "Fruit" gives "fruit_bad.csv" in the test home directory.
    return testsupport::homeDir() + QStringLiteral("/") + Table.toLower() + QStringLiteral("_bad.csv");
}

// ---------------------------------------------------------------------------

QStringList RecordingWriter::GetFieldNames() const
{
    QStringList names;
    // The names run from c0, so the default count of 10 ends at c9.
    for (int i = 0; i < FakeWorld::Get().WriterFieldCount; ++i)
        names << QStringLiteral("c%1").arg(i);
    return names;
}

void RecordingWriter::BeforeWork()
{
    FakeWorld::Get().WriterCalls << QStringLiteral("BeforeWork ") + Target;
}

void RecordingWriter::AfterWork()
{
    // The call is logged before the possible throw, so a failed commit still shows in WriterCalls.
    FakeWorld::Get().WriterCalls << QStringLiteral("AfterWork ") + Target;
    if (FakeWorld::Get().FailAfterWork)
        throw Exception(QStringLiteral("commit failed"));
}

void RecordingWriter::StopWork()
{
    FakeWorld &world = FakeWorld::Get();
    if (!world.UndoOnStop) {
        TDataWriter::StopWork();
        return;
    }
    world.WriterCalls << QStringLiteral("StopWork ") + Target;
    // Written is keyed by target name alone, so this also drops rows that earlier items wrote to
    // the same target.
    world.Written.remove(Target);
    throw EWorkUndone(QStringLiteral("The rows of ") + Target + QStringLiteral(" were undone."));
}

void RecordingWriter::Write()
{
    FakeWorld &world = FakeWorld::Get();
    // Compares whole fields: with the default, "bad" stops the row and "badly" does not. The check
    // precedes the Written lookup, which creates missing entries, so a target whose rows all fail
    // gets no entry.
    if (Current.contains(world.FailingValue))
        throw Exception(QStringLiteral("cannot write row"));
    QList<QStringList> &rows = world.Written[Target];
    rows << Current;
    if (world.AfterRow)
        world.AfterRow(Target, int(rows.size()));
}

// ---------------------------------------------------------------------------

void FakeDestOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    TIniFile ini(fileName);
    ini.WriteString(sectionName, QStringLiteral("TargetTable"), Target);
    ini.WriteBool(sectionName, QStringLiteral("StructOnly"), StructOnly);
}

void FakeDestOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    TIniFile ini(fileName);
    // Missing keys reset both fields, to an empty target and false, so nothing from before the
    // load remains.
    Target = ini.ReadString(sectionName, QStringLiteral("TargetTable"), QString());
    StructOnly = ini.ReadBool(sectionName, QStringLiteral("StructOnly"), false);
}

bool FakeDestOptions::IsEqual(const TDataConvertModel *other) const
{
    const auto &same = SameClass<FakeDestOptions>(other);
    return TDestOptions::IsEqual(other) && same.Target == Target && same.StructOnly == StructOnly;
}

void FakeDestOptions::FreeWriters()
{
    // The base was handed a bare pointer to FWriter, so its own release runs while the writer
    // still exists.
    TDestOptions::FreeWriters();
    FWriter.reset();
}

void FakeDestOptions::SelectWriter()
{
    // CreateWriters must have run, as FWriter is used unchecked. The target is copied here, so a
    // later change of Target reaches the writer only through another SelectWriter.
    FWriter->Target = Target;
    SetDataWriter(FWriter.get());
    ++FakeWorld::Get().WritersSelected;
}

// ---------------------------------------------------------------------------

void FakeSourceSet::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    TIniFile ini(fileName);
    // The names are joined with commas and split at them on load, so a table name must not contain
    // one.
    if (Many)
        ini.WriteString(sectionName, QStringLiteral("Tables"), Tables.join(QLatin1Char(',')));
    else
        ini.WriteString(sectionName, QStringLiteral("SourceTable"), ItemSourceOptions()->GetItemName());
    ItemSourceOptions()->SaveToFile(fileName, sectionName);
}

void FakeSourceSet::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    TIniFile ini(fileName);
    if (Many) {
        const QString text = ini.ReadString(sectionName, QStringLiteral("Tables"), QString());
        // Splitting an empty text would give one empty name, and GetItemCount would report one
        // item instead of none.
        Tables = text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
        ItemSourceOptions()->SetItemName(Tables.value(0));
    } else {
        ItemSourceOptions()->SetItemName(ini.ReadString(sectionName, QStringLiteral("SourceTable"), QString()));
    }
    ItemSourceOptions()->LoadFromFile(fileName, sectionName);
}

bool FakeSourceSet::IsEqual(const TDataConvertModel *other) const
{
    const auto &same = SameClass<FakeSourceSet>(other);
    return same.Tables == Tables && ItemSourceOptions()->IsEqual(same.ItemSourceOptions());
}

void FakeSourceSet::SelectItem(int itemIndex)
{
    // Throws before the name changes, so a failed selection leaves the previous item in place.
    if (FakeWorld::Get().FailSelect.contains(itemIndex))
        throw Exception(QStringLiteral("Cannot select item ") + QString::number(itemIndex));
    if (Many)
        ItemSourceOptions()->SetItemName(Tables.value(itemIndex));
}

QString FakeSourceSet::GetSourceText() const
{
    return Many ? Tables.join(QLatin1Char(',')) : ItemSourceOptions()->GetSourceText();
}

void FakeDestSet::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    ItemDestOptions()->SaveToFile(fileName, sectionName);
}

void FakeDestSet::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    ItemDestOptions()->LoadFromFile(fileName, sectionName);
}

bool FakeDestSet::IsEqual(const TDataConvertModel *other) const
{
    const auto &same = SameClass<FakeDestSet>(other);
    return ItemDestOptions()->IsEqual(same.ItemDestOptions());
}

void FakeDestSet::SelectItem(const TReferableItems &items)
{
    // Many targets: each item goes to the table named after its source.
    if (Many)
        static_cast<FakeDestOptions *>(ItemDestOptions())->Target = items.SourceItemName;
}

QString FakeDestSet::GetDestText() const
{
    return ItemDestOptions()->GetDestText();
}

void FakeItemMap::SelectItem(int itemIndex)
{
    // The source set goes first because the item name read next depends on it. With three tables,
    // index 0 is the first item and index 2 the last; a single item is both.
    SourceSetOptions()->SelectItem(itemIndex);
    TReferableItems items;
    items.SourceItemName = SourceSetOptions()->ItemSourceOptions()->GetItemName();
    DestSetOptions()->SelectItem(items);
    TDestOptions *dest = DestSetOptions()->ItemDestOptions();
    dest->ManyToOne = Kind == 1;
    dest->FirstItem = itemIndex == 0;
    dest->LastItem = itemIndex == GetItemCount() - 1;
}

// ---------------------------------------------------------------------------

namespace {

template <class T, class... A>
std::unique_ptr<TObject> MadeAndInit(A &&...args)
{
    auto object = std::make_unique<T>(std::forward<A>(args)...);
    object->Init();
    return object;
}

} // namespace

void RegisterFakeParts()
{
    using F = TConvertSessionObjectFactory;
    F::RegisterPartMaker(QStringLiteral("FakeSourceOptions"),
                         [](const TPartArgs &) { return MadeAndInit<FakeSourceOptions>(); });
    F::RegisterPartMaker(QStringLiteral("FakeDestOptions"),
                         [](const TPartArgs &) { return MadeAndInit<FakeDestOptions>(); });
    // The leading 1 or N of the name matches the flag passed as Many.
    F::RegisterPartMaker(QStringLiteral("1ItemSourceSetOptions"),
                         [](const TPartArgs &a) { return MadeAndInit<FakeSourceSet>(a.Type, false); });
    F::RegisterPartMaker(QStringLiteral("NItemSourceSetOptions"),
                         [](const TPartArgs &a) { return MadeAndInit<FakeSourceSet>(a.Type, true); });
    F::RegisterPartMaker(QStringLiteral("1ItemDestSetOptions"),
                         [](const TPartArgs &a) { return MadeAndInit<FakeDestSet>(a.Type, false); });
    F::RegisterPartMaker(QStringLiteral("NItemDestSetOptions"),
                         [](const TPartArgs &a) { return MadeAndInit<FakeDestSet>(a.Type, true); });
    // The number is the Kind; FakeItemMap::SelectItem sets ManyToOne for 1 only. The maps are made
    // without the Init call the other parts get.
    F::RegisterPartMaker(QStringLiteral("1To1ItemMapOptions"),
                         [](const TPartArgs &) { return std::make_unique<FakeItemMap>(0); });
    F::RegisterPartMaker(QStringLiteral("NTo1ItemMapOptions"),
                         [](const TPartArgs &) { return std::make_unique<FakeItemMap>(1); });
    F::RegisterPartMaker(QStringLiteral("NToNItemMapOptions"),
                         [](const TPartArgs &) { return std::make_unique<FakeItemMap>(2); });
}

void TestFactory::RegisterSessionExtensions()
{
    for (const TPlintfordSessionKind &kind : PlintfordSessionKinds())
        RegisterSessionExtension(kind.Ext, kind.ConvertType);
}

void TestFactory::RegisterSessionFileSettings()
{
    for (const TPlintfordSessionKind &kind : PlintfordSessionKinds())
        RegisterSessionFileSetting(kind.ConvertType, kind.FileSetting);
}

void TestFactory::RegisterPartClasses()
{
    // Both source types use the same fake class, so a query session also reads a table of the
    // world by name. The class names must match those given in RegisterFakeParts.
    for (const QString &type : {QStringLiteral("Table"), QStringLiteral("Query")})
        RegisterSource(type, QStringLiteral("SourceOptions"), QStringLiteral("FakeSourceOptions"));
    RegisterDest(QStringLiteral("Table"), QStringLiteral("DestOptions"), QStringLiteral("FakeDestOptions"));
}

} // namespace sessiontest
