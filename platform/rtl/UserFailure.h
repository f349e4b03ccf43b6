#pragma once

#include "platform/rtl/Exception.h"

// A failure with a cause the user can put right (a folder that does not
// exist, a file another program holds, a file that was moved): its message
// names the file and says what to do. The windows show it in a plain error
// box; the exception report is kept for what nobody expected.
class EUserFailure : public Exception
{
public:
    using Exception::Exception;
};
