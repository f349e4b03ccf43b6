// One declaration per key of a session options class: the key's name, the
// member it holds, the text written for it, the stored forms read back (a
// value of any other form is refused, naming file, section, key and the
// accepted forms) with the default, and how two values compare. A class's
// SaveToFile, LoadFromFile and IsEqual are driven from its one table, so a key
// can no longer be written and never read, or read and never compared.
//
// A table lists its keys in the order they are written, which is the order of
// the keys in existing session files. A load reads the keys in that order
// before it changes any member: the first refused key is the one the message
// names, and the model stays as it was.
//
// A key may also be kept in the registry (the logon history keeps the logon
// sections' settings there): it is declared with its registry form, and with
// the registry's own name where that differs ("Save Password" beside the
// section's "SavePassword"). The registry keeps typed values, so its forms
// read and write them as such.
#pragma once

#include "convert/UDataConvertModel.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// The place a stored value is read from, as a refusal names it.
struct TStoredKey
{
    const TIniFile &Ini;
    // As the caller named the file, for the messages.
    const QString &FileName;
    const QString &Section;
    QString Key;

    // Trimmed, one pair of surrounding quotes removed; empty when missing.
    QString Text() const { return Ini.ReadString(Section, Key, QString()); }
    // As stored, blanks around it trimmed and no quote taken off (a list
    // whose first and last entries are quoted).
    QString RawText() const { return Trim(Ini.ReadRawString(Section, Key, QString())); }
    // The same place under another key of the section.
    TStoredKey Other(const QString &key) const { return TStoredKey{Ini, FileName, Section, key}; }
};

// The file name a load opens (the current folder's file for a relative name).
QString ExpandSessionFileName(const QString &fileName);

// How a value of type V is stored under its key.
template <class V>
struct TKeyForm
{
    // The text written for the value.
    std::function<QString(const V &)> Write;
    // The value the stored text stands for; the current value is given for
    // keys that keep it when the file holds none. Raises for a refused text.
    std::function<V(const TStoredKey &, const V &current)> Read;
    // Whether two values are the same session.
    std::function<bool(const V &, const V &)> Same = [](const V &a, const V &b) { return a == b; };
};

// How a value of type V is kept as a registry value.
template <class V>
struct TRegistryForm
{
    std::function<void(TRegistry &, const QString &name, const V &)> Write;
    // Raises the registry's read error for a typed value that must be there.
    std::function<V(const TRegistry &, const QString &name)> Read;
};

// The stock forms.
// Text as it is; a missing key gives the default.
TKeyForm<QString> TextKeyForm(const QString &defaultValue = QString());
// Text under a key that changed its name: the older key is read when the
// current one is empty; only the current key is written.
TKeyForm<QString> RenamedTextKeyForm(const QString &oldKey);
// One of the accepted forms (ReadStoredChoice), written as the value itself.
TKeyForm<QString> ChoiceKeyForm(const QList<TStoredForm> &forms, const QString &defaultValue);
// The same without a default: a missing or empty key is refused too.
TKeyForm<QString> RequiredChoiceKeyForm(const QList<TStoredForm> &forms);
// A whole number from minValue to maxValue (ReadStoredInteger).
TKeyForm<int> IntegerKeyForm(int minValue, int maxValue, int defaultValue);
// A flag written "1" or "0", read as a number (ReadStoredBool).
TKeyForm<bool> FlagKeyForm(bool defaultValue);
// Keys that have always been read leniently, as the INI class reads numbers
// and flags: a text that is no number gives the default instead of a refusal.
TKeyForm<int> LenientIntegerKeyForm(int defaultValue);
TKeyForm<bool> LenientFlagKeyForm(bool defaultValue);

// The registry forms: a text value ("" when missing), an integer or a flag
// that must be there (a missing or mistyped one raises the registry's read
// error), and a flag read as the default when missing.
TRegistryForm<QString> RegistryTextForm();
TRegistryForm<int> RegistryIntegerForm();
TRegistryForm<bool> RegistryFlagForm();
TRegistryForm<bool> RegistryFlagForm(bool defaultValue);

// The form with a check of the value read: the check raises for a value the
// session must not run with.
template <class V>
TKeyForm<V> CheckedKeyForm(TKeyForm<V> form, std::function<void(const V &, const TStoredKey &)> check)
{
    form.Read = [read = form.Read, check](const TStoredKey &key, const V &current) {
        V value = read(key, current);
        check(value, key);
        return value;
    };
    return form;
}

template <class T>
class TSessionKeys
{
public:
    // A key holding the member (of T or of a class T extends), stored in the
    // given form.
    template <class V, class C>
    TSessionKeys &Key(const QString &name, V C::*declared, TKeyForm<V> form, TRegistryForm<V> registry = {})
    {
        static_assert(std::is_base_of_v<C, T>, "the member of another class");
        V T::*member = declared;
        return KeyAt(name, [member](auto &object) -> auto & { return object.*member; }, std::move(form),
                     std::move(registry));
    }

    // A key held where a member pointer cannot point (a member of an owned
    // part): field(object) gives the value's place, for a const object and
    // for one the load changes.
    template <class V, class F>
    TSessionKeys &KeyAt(const QString &name, F field, TKeyForm<V> form, TRegistryForm<V> registry = {})
    {
        TEntry entry;
        entry.Name = name;
        entry.Write = [field, write = form.Write](const T &object) { return write(field(object)); };
        entry.Read = [field, read = form.Read](const TStoredKey &key, const T &object) -> TApply {
            V value = read(key, field(object));
            return [field, value = std::move(value)](T &target) { field(target) = value; };
        };
        entry.Same = [field, same = form.Same](const T &a, const T &b) { return same(field(a), field(b)); };
        if (registry.Write) {
            entry.RegistryName = name;
            entry.RegistryWrite = [field, write = registry.Write](TRegistry &reg, const QString &regName,
                                                                   const T &object) { write(reg, regName, field(object)); };
            entry.RegistryRead = [field, read = registry.Read](const TRegistry &reg, const QString &regName) -> TApply {
                V value = read(reg, regName);
                return [field, value = std::move(value)](T &target) { field(target) = value; };
            };
        }
        FEntries.push_back(std::move(entry));
        return *this;
    }

    // A key whose value no one member holds (a list kept in several members,
    // or in a part the object points to): write gives its text from the whole
    // object; read gives the value the stored text stands for (it raises for
    // a refused one), and store puts it into the object once every key is
    // read; same compares two objects by it. Without write the key is only
    // read: another part of the session writes it.
    template <class V>
    TSessionKeys &KeyOf(const QString &name, std::function<QString(const T &)> write,
                        std::function<V(const TStoredKey &, const T &)> read, std::function<void(T &, const V &)> store,
                        std::function<bool(const T &, const T &)> same)
    {
        TEntry entry;
        entry.Name = name;
        entry.Write = std::move(write);
        entry.Read = [read = std::move(read), store = std::move(store)](const TStoredKey &key,
                                                                        const T &object) -> TApply {
            return [store, value = read(key, object)](T &target) { store(target, value); };
        };
        entry.Same = std::move(same);
        FEntries.push_back(std::move(entry));
        return *this;
    }

    // A key only written, from the whole object (it names what the object
    // is; nothing reads it back).
    TSessionKeys &Written(const QString &name, std::function<QString(const T &)> write)
    {
        TEntry entry;
        entry.Name = name;
        entry.Write = std::move(write);
        entry.Read = [](const TStoredKey &, const T &) -> TApply { return [](T &) {}; };
        entry.Same = [](const T &, const T &) { return true; };
        FEntries.push_back(std::move(entry));
        return *this;
    }

    // The registry keeps the last key under another name.
    TSessionKeys &InRegistryAs(const QString &registryName)
    {
        FEntries.back().RegistryName = registryName;
        return *this;
    }

    // The last key's registry value is this text of the whole object (a
    // password kept only when the user asked for it).
    TSessionKeys &InRegistryWritten(std::function<QString(const T &)> text)
    {
        FEntries.back().RegistryWrite = [text = std::move(text)](TRegistry &reg, const QString &regName,
                                                                 const T &object) { reg.WriteString(regName, text(object)); };
        return *this;
    }

    // The last key is read only when the flag key declared before it is
    // stored set; otherwise its member keeps its value.
    TSessionKeys &ReadWhenSet(const QString &flagName)
    {
        for (const TEntry &entry : FEntries)
            if (entry.Name == flagName) {
                FEntries.back().ReadWhenIni = entry.Name;
                FEntries.back().ReadWhenRegistry = entry.RegistryName;
                return *this;
            }
        throw Exception(QStringLiteral("TSessionKeys: no flag key ") + flagName);
    }

    // The keys of the table of a class T extends, in their order.
    template <class B>
    TSessionKeys &Include(const TSessionKeys<B> &base)
    {
        static_assert(std::is_base_of_v<B, T>, "the table of another class");
        for (const auto &from : base.FEntries) {
            TEntry entry;
            entry.Name = from.Name;
            if (from.SavedWhen)
                entry.SavedWhen = [when = from.SavedWhen](const T &object) { return when(object); };
            if (from.Write)
                entry.Write = [write = from.Write](const T &object) { return write(object); };
            entry.Read = [read = from.Read](const TStoredKey &key, const T &object) -> TApply {
                return [apply = read(key, object)](T &target) { apply(target); };
            };
            entry.Same = [same = from.Same](const T &a, const T &b) { return same(a, b); };
            entry.RegistryName = from.RegistryName;
            if (from.RegistryWrite)
                entry.RegistryWrite = [write = from.RegistryWrite](TRegistry &reg, const QString &regName,
                                                                    const T &object) { write(reg, regName, object); };
            if (from.RegistryRead)
                entry.RegistryRead = [read = from.RegistryRead](const TRegistry &reg, const QString &regName) -> TApply {
                    return [apply = read(reg, regName)](T &target) { apply(target); };
                };
            entry.ReadWhenIni = from.ReadWhenIni;
            entry.ReadWhenRegistry = from.ReadWhenRegistry;
            FEntries.push_back(std::move(entry));
        }
        return *this;
    }

    // The last key is written only when the condition holds for the object;
    // it is still read and compared.
    TSessionKeys &SavedWhen(std::function<bool(const T &)> condition)
    {
        FEntries.back().SavedWhen = std::move(condition);
        return *this;
    }

    // The last key compares by a rule of the whole object instead of its value.
    TSessionKeys &ComparedBy(std::function<bool(const T &, const T &)> same)
    {
        FEntries.back().Same = std::move(same);
        return *this;
    }

    // Writes the keys in their order; opens and closes the file itself.
    void Save(const T &object, const QString &fileName, const QString &sectionName) const
    {
        TIniFile ini(fileName);
        for (const TEntry &entry : FEntries)
            if (entry.Write && (!entry.SavedWhen || entry.SavedWhen(object)))
                ini.WriteString(sectionName, entry.Name, entry.Write(object));
    }

    // Reads every key before any member changes: a refused value raises and
    // leaves the object as it was.
    void Load(T &object, const QString &fileName, const QString &sectionName) const
    {
        const TIniFile ini(ExpandSessionFileName(fileName));
        std::vector<TApply> values;
        values.reserve(FEntries.size());
        for (const TEntry &entry : FEntries)
            if (entry.ReadWhenIni.isEmpty() || ini.ReadInteger(sectionName, entry.ReadWhenIni, 0) != 0)
                values.push_back(entry.Read(TStoredKey{ini, fileName, sectionName, entry.Name}, object));
        for (const TApply &apply : values)
            apply(object);
    }

    // The same for the open key of a registry: the keys kept there, in
    // their order, under their registry names.
    void SaveToRegistry(const T &object, TRegistry &registry) const
    {
        for (const TEntry &entry : FEntries)
            if (entry.RegistryWrite && (!entry.SavedWhen || entry.SavedWhen(object)))
                entry.RegistryWrite(registry, entry.RegistryName, object);
    }
    void LoadFromRegistry(T &object, const TRegistry &registry) const
    {
        std::vector<TApply> values;
        for (const TEntry &entry : FEntries) {
            if (!entry.RegistryRead)
                continue;
            if (!entry.ReadWhenRegistry.isEmpty()
                && !(registry.ValueExists(entry.ReadWhenRegistry) && registry.ReadBool(entry.ReadWhenRegistry)))
                continue;
            values.push_back(entry.RegistryRead(registry, entry.RegistryName));
        }
        for (const TApply &apply : values)
            apply(object);
    }

    bool Same(const T &a, const T &b) const
    {
        for (const TEntry &entry : FEntries)
            if (!entry.Same(a, b))
                return false;
        return true;
    }

    // The declared keys in their order.
    QStringList Names() const
    {
        QStringList names;
        for (const TEntry &entry : FEntries)
            names << entry.Name;
        return names;
    }
    // The names of the keys the registry keeps, in their order.
    QStringList RegistryNames() const
    {
        QStringList names;
        for (const TEntry &entry : FEntries)
            if (entry.RegistryWrite)
                names << entry.RegistryName;
        return names;
    }

private:
    template <class>
    friend class TSessionKeys;

    using TApply = std::function<void(T &)>;
    struct TEntry
    {
        QString Name;
        std::function<bool(const T &)> SavedWhen;
        std::function<QString(const T &)> Write;
        std::function<TApply(const TStoredKey &, const T &)> Read;
        std::function<bool(const T &, const T &)> Same;
        // Empty write and read: not kept in the registry.
        QString RegistryName;
        std::function<void(TRegistry &, const QString &, const T &)> RegistryWrite;
        std::function<TApply(const TRegistry &, const QString &)> RegistryRead;
        // The flag key (its section and registry names) that must be set for
        // this key to be read; empty: always read.
        QString ReadWhenIni;
        QString ReadWhenRegistry;
    };

    std::vector<TEntry> FEntries;
};

// A model whose keys are all in its table: T declares
// static const TSessionKeys<T> &Keys(), and saving, loading and comparing
// follow it. Base is the model class T extends.
template <class T, class Base = TDataConvertModel>
class TSessionKeyModel : public Base
{
public:
    using Base::Base;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override
    {
        T::Keys().Save(static_cast<const T &>(*this), fileName, sectionName);
    }
    void LoadFromFile(const QString &fileName, const QString &sectionName) override
    {
        T::Keys().Load(static_cast<T &>(*this), fileName, sectionName);
    }
    bool IsEqual(const TDataConvertModel *other) const override
    {
        return T::Keys().Same(static_cast<const T &>(*this), Base::template SameClass<T>(other));
    }
};
