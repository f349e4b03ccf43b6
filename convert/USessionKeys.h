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
#pragma once

#include "convert/UDataConvertModel.h"
#include "platform/rtl/IniFiles.h"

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
    TSessionKeys &Key(const QString &name, V C::*declared, TKeyForm<V> form)
    {
        static_assert(std::is_base_of_v<C, T>, "the member of another class");
        V T::*member = declared;
        TEntry entry;
        entry.Name = name;
        entry.Write = [member, write = form.Write](const T &object) { return write(object.*member); };
        entry.Read = [member, read = form.Read](const TStoredKey &key, const T &object) -> TApply {
            V value = read(key, object.*member);
            return [member, value = std::move(value)](T &target) { target.*member = value; };
        };
        entry.Same = [member, same = form.Same](const T &a, const T &b) { return same(a.*member, b.*member); };
        FEntries.push_back(std::move(entry));
        return *this;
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
            entry.Write = [write = from.Write](const T &object) { return write(object); };
            entry.Read = [read = from.Read](const TStoredKey &key, const T &object) -> TApply {
                return [apply = read(key, object)](T &target) { apply(target); };
            };
            entry.Same = [same = from.Same](const T &a, const T &b) { return same(a, b); };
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
            if (!entry.SavedWhen || entry.SavedWhen(object))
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
            values.push_back(entry.Read(TStoredKey{ini, fileName, sectionName, entry.Name}, object));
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
