// The message of the exception an action raises, for tests that compare the
// program's texts: the program's own Exception gives its Message, any other
// exception its what(); "<no exception>" when the action raises none.
#pragma once

#include "platform/rtl/Exception.h"

#include <QString>

#include <exception>
#include <utility>

namespace testsupport {

inline const QString kNoException = QStringLiteral("<no exception>");

template <class F>
QString MessageOf(F &&action)
{
    try {
        std::forward<F>(action)();
    } catch (const std::exception &e) {
        return ExceptionMessage(e);
    }
    return kNoException;
}

} // namespace testsupport
