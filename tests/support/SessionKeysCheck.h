// The round trip every options class with a key table must pass: a filled
// model saved and loaded back is equal to itself; changing any one declared
// member makes it unequal, and that change survives its own save and load. The
// test names one change per declared key and is told when a key has none, so a
// key added to a table is covered the day it is added.
#pragma once

#include "convert/USessionKeys.h"
#include "platform/rtl/IniFiles.h"
#include "tests/support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

template <class T>
struct TKeyChange
{
    QString Key;
    std::function<void(T &)> Change;
};

// make gives a new model of the class; fill sets every member to a value
// that is saved (no default, no value left out by a condition); the changes
// name each key of T::Keys() once.
template <class T>
void ExpectEveryKeyRoundTrips(const std::function<std::unique_ptr<T>()> &make, const std::function<void(T &)> &fill,
                              const QList<TKeyChange<T>> &changes)
{
    const QString section = QStringLiteral("Load");
    const QString folder = freshDir(QStringLiteral("keys"));
    QStringList changed;
    for (const TKeyChange<T> &change : changes)
        changed << change.Key;
    ASSERT_EQ(changed, T::Keys().Names()) << "one change per declared key, in the table's order";

    std::unique_ptr<T> filled = make();
    fill(*filled);
    const QString file = folder + QStringLiteral("/filled.ini");
    filled->SaveToFile(file, section);
    EXPECT_EQ(TIniFile(file).ReadSection(section), T::Keys().Names()) << "every key written, in order";
    std::unique_ptr<T> loaded = make();
    loaded->LoadFromFile(file, section);
    EXPECT_TRUE(filled->IsEqual(loaded.get())) << "a saved model loads back equal";

    int n = 0;
    for (const TKeyChange<T> &change : changes) {
        SCOPED_TRACE(change.Key.toStdString());
        std::unique_ptr<T> other = make();
        fill(*other);
        change.Change(*other);
        EXPECT_FALSE(filled->IsEqual(other.get())) << "the comparison sees the key";
        const QString otherFile = folder + QStringLiteral("/changed") + QString::number(++n) + QStringLiteral(".ini");
        other->SaveToFile(otherFile, section);
        std::unique_ptr<T> reloaded = make();
        reloaded->LoadFromFile(otherFile, section);
        EXPECT_TRUE(other->IsEqual(reloaded.get())) << "the changed value is saved and loaded";
        EXPECT_FALSE(filled->IsEqual(reloaded.get())) << "the change survives the file";
    }
}

// The same for a class made by its default constructor.
template <class T>
void ExpectEveryKeyRoundTrips(const std::function<void(T &)> &fill, const QList<TKeyChange<T>> &changes)
{
    ExpectEveryKeyRoundTrips<T>([] { return std::make_unique<T>(); }, fill, changes);
}

} // namespace testsupport
