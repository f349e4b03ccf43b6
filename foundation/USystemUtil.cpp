/*
 * Describes the machine, the program and the Office programs recorded for it, and gives access to
 * folders, child processes and TCP ports. The Office paths come from the user's registry and are
 * handed to ExeVersionText and BinaryArch, which look at the file itself. Folder names build on
 * one another, from AppDataFolder through AppDataSubFolder to ExceptionLogFile. Nothing is cached
 * here, so each call asks again.
 */
#include "foundation/USystemUtil.h"
#include "foundation/URegistryKeys.h"

#include "platform/rtl/Classes.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/SystemServices.h"
#include "foundation/UFileUtil.h"
#include "foundation/URegUtil.h"
#include "foundation/URegistryUtil.h"
#include "foundation/UVersionUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

QString OSVersionText()
{
    const TOSDescription os = OSDescription();
    return QStringLiteral("%1 (Version %2.%3, Build %4, %5)")
        .arg(os.Name)
        .arg(os.Major)
        .arg(os.Minor)
        .arg(os.Build)
        .arg(os.Is64Bit ? QStringLiteral("64-bit Edition") : QStringLiteral("32-bit Edition"));
}

bool IsOS64()
{
    return OSVersionText().contains(QLatin1String("64"));
}

QString OSArch()
{
    return IsOS64() ? QStringLiteral("x64") : QStringLiteral("x86");
}

QString AppArch()
{
    // The pointer size is fixed when the program is built, so a 32-bit build answers "x86" on a
    // 64-bit system as well.
    return sizeof(void *) == 8 ? QStringLiteral("x64") : QStringLiteral("x86");
}

QString AppVersionText()
{
    return FileVersionText(ProgramFilePath()) + QStringLiteral(" (") + AppArch() + QLatin1Char(')');
}

QString SystemLanguageName()
{
    return QLocale::languageToString(QLocale::system().language());
}

QChar SystemDecimalSeparator()
{
    return FormatSettings().DecimalSeparator;
}

namespace {

QString officeKey()
{
    // Both Office paths lie in a subkey named after the program, so programs with different names
    // keep separate paths.
    return CompanyRegistryKey() + QLatin1Char('\\') + FileBaseName(ProgramStartName());
}

} // namespace

QString ReadAccessPath()
{
    return ReadUserRegString(officeKey(), QStringLiteral("AccessPath"));
}

QString ReadExcelPath()
{
    return ReadUserRegString(officeKey(), QStringLiteral("ExcelPath"));
}

QString ExeVersionText(const QString &executablePath)
{
    if (IsProgramFile(executablePath)) {
        int a, b, c, d;
        ProgramVersionParts(a, b, c, d);
        return QStringLiteral("v%1.%2.%3 build %4").arg(a).arg(b).arg(c).arg(d);
    }
    // Only the running program has a version to report, so an error number is chosen for other
    // files: ENODATA when the file exists, ENOENT when it does not. On Linux a missing file shows
    // code 2.
    const int code = QFileInfo::exists(executablePath) ? ENODATA : ENOENT;
    return QStringLiteral("GetFileVersionInfo failed: (%1) %2").arg(code).arg(QString::fromLocal8Bit(std::strerror(code)));
}

QString BinaryArch(const QString &executablePath)
{
    QFile f(executablePath);
    if (executablePath.isEmpty() || !f.open(QIODevice::ReadOnly))
        return QStringLiteral("x86");
    // The headers are looked for in these first 4096 bytes only; a PE header that lies further in
    // counts as "x86".
    const QByteArray head = f.read(4096);
    // ELF: class byte 2 = 64-bit.
    if (head.size() > 4 && head.startsWith("\x7F" "ELF"))
        return head.at(4) == 2 ? QStringLiteral("x64") : QStringLiteral("x86");
    // PE: the optional header's magic 0x20B = PE32+.
    if (head.size() > 0x40 && head.startsWith("MZ")) {
        // The field at 0x3C holds the position of the PE signature. The size check above keeps the
        // four bytes within the data, and memcpy avoids an unaligned read.
        quint32 peOffset = 0;
        std::memcpy(&peOffset, head.constData() + 0x3C, 4);
        // The signature takes 4 bytes and the COFF header 20, so the magic starts 24 bytes in, low
        // byte first. With a PE offset of 128 it is read from bytes 152 and 153, and 0x0B, 0x02
        // there mean 0x20B.
        if (peOffset + 26 < quint32(head.size()) && head.mid(int(peOffset), 4) == QByteArray("PE\0\0", 4)) {
            const uchar lo = uchar(head.at(int(peOffset) + 24));
            const uchar hi = uchar(head.at(int(peOffset) + 25));
            if (lo == 0x0B && hi == 0x02)
                return QStringLiteral("x64");
        }
    }
    return QStringLiteral("x86");
}

QString AccessVersion()
{
    const QString path = ReadAccessPath();
    // Without a recorded path the answer is empty, not the failure text ExeVersionText would give.
    return path.isEmpty() ? QString() : ExeVersionText(path);
}

QString ExcelVersion()
{
    const QString path = ReadExcelPath();
    return path.isEmpty() ? QString() : ExeVersionText(path);
}

QString AccessArch()
{
    // With no recorded path this is "x86", the answer of BinaryArch for an empty name.
    return BinaryArch(ReadAccessPath());
}

QString ExcelArch()
{
    return BinaryArch(ReadExcelPath());
}

QStringList ODBCDriverNames()
{
    return ReadMachineRegValueNames(OdbcDriversKey);
}

void ODBCDriverNames(TStringList &list)
{
    ReadMachineRegValueNames(OdbcDriversKey, list);
}

QString AppDataFolder()
{
    return UserDataLocation();
}

QString DocumentsFolder()
{
    return UserDocumentsLocation();
}

QString AppDataSubFolder(const QString &name)
{
    const QString folder = JoinPath(AppDataFolder(), name);
    // The folder is looked for first because QDir::mkdir also returns false for one that already
    // exists.
    if (!DirectoryExists(folder) && !QDir().mkdir(folder))
        throw Exception(QStringLiteral("Cannot create \"%1\"").arg(folder));
    return IncludeTrailingPathDelimiter(folder);
}

QString ExceptionLogFile(const QString &name)
{
    return AppDataSubFolder(name) + QStringLiteral("exception.log");
}

QString RunAndCapture(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingFolder.isEmpty())
        p.setWorkingDirectory(workingFolder);
    p.start(program, arguments);
    if (!p.waitForStarted())
        return QString();
    // A program that reads its standard input gets end of file at once and does not wait for text
    // that never comes.
    p.closeWriteChannel();
    // There is no time limit: the caller is blocked until the program ends. QProcess collects the
    // output meanwhile, so a full pipe does not stall the program.
    p.waitForFinished(-1);
    // Decoded once at the end, so that a character is never split between
    // two reads.
    return QString::fromLocal8Bit(p.readAll());
}

namespace {

// Does a bind to the address fail because the port is taken? Addresses this
// machine does not have (no IPv6) count as free.
bool bindFails(int family, const void *address, socklen_t length)
{
    const int fd = ::socket(family, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // Lets the bind succeed on Linux when only old connections in TIME_WAIT still use the port; a
    // listening socket still makes it fail.
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Keeps the IPv6 bind off the IPv4 side of the port, which is tried separately.
    if (family == AF_INET6)
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
    const int rc = ::bind(fd, static_cast<const sockaddr *>(address), length);
    // Saved at once, because close may change errno.
    const int error = errno;
    ::close(fd);
    if (rc == 0)
        return false;
    return error != EADDRNOTAVAIL && error != EAFNOSUPPORT;
}

} // namespace

bool IsPortListening(int port)
{
    // Port 0 would make the system pick a free port, and the cast to 16 bits would turn 65537 into
    // port 1.
    if (port <= 0 || port > 65535)
        return false;
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(quint16(port));
    v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bindFails(AF_INET, &v4, sizeof v4))
        return true;
    // The wildcard address also collides with a listener on one of the machine's other addresses,
    // which the loopback bind does not notice.
    v4.sin_addr.s_addr = htonl(INADDR_ANY);
    if (bindFails(AF_INET, &v4, sizeof v4))
        return true;
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(quint16(port));
    v6.sin6_addr = in6addr_loopback;
    if (bindFails(AF_INET6, &v6, sizeof v6))
        return true;
    v6.sin6_addr = in6addr_any;
    return bindFails(AF_INET6, &v6, sizeof v6);
}
