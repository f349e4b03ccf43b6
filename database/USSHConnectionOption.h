// The SSH tunnel settings of a logon option (host, port, user, password and
// whether the password is remembered).
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>

class TSSHConnectionOption : public TObject
{
public:
    QString SSHHost;
    int SSHPort = 22;
    QString SSHUserName;
    bool SSHSavePassword = false;
    QString SSHPassword;
    bool SSHPasswordEncrypted = false;
};
