// Runs every registered scene: argv[1] is the output folder, argv[2] the
// folder of the pristine sample databases, argv[3] (optional) a text that the
// scene names must contain.
#include "app/screenshots/Screenshots.h"

#include "shell/UTarnwickWindows.h"
#include "shell/main/UShellUtil.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <exception>
#include <map>

namespace {

// The registry of scenes, sorted by name, so the scenes run in name order whatever order they
// registered in.
std::map<QString, TScreenshotFunction> &Scenes()
{
    // A local static is built on first use, so scene objects in other source files can register
    // during static initialization, before main and in any order.
    static std::map<QString, TScreenshotFunction> scenes;
    return scenes;
}

// Copies the plain files of one folder, without subfolders. Files that a scene added under names
// of its own stay in the target.
void CopyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QString &name : source.entryList(QDir::Files)) {
        // QFile::copy does not overwrite, so a copy that the last scene changed has to be removed
        // first.
        QFile::remove(to + "/" + name);
        QFile::copy(source.filePath(name), to + "/" + name);
    }
}

} // namespace

TScreenshotScene::TScreenshotScene(const char *name, TScreenshotFunction function)
{
    // A second scene with the same name replaces the first.
    Scenes()[QString::fromUtf8(name)] = std::move(function);
}

TScreenshotContext::TScreenshotContext(QString outputDir, QString sampleDir)
    : m_outputDir(std::move(outputDir)), m_sampleDir(std::move(sampleDir))
{
}

QString TScreenshotContext::SourceDatabase() const { return m_sampleDir + "/source.mdb"; }
QString TScreenshotContext::TargetDatabase() const { return m_sampleDir + "/target.mdb"; }

void TScreenshotContext::Save(QWidget *widget, const QString &name)
{
    widget->show();
    widget->activateWindow();
    // Lets the pending show, layout and paint events run before the widget is grabbed.
    QApplication::processEvents();
    const QString file = m_outputDir + "/" + name + ".png";
    if (widget->grab().save(file)) {
        ++m_saved;
        std::fprintf(stdout, "%s\n", qPrintable(file));
    } else {
        std::fprintf(stderr, "could not write %s\n", qPrintable(file));
    }
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR SAMPLE_DIR [FILTER]\n", argv[0]);
        return 1;
    }
    QTemporaryDir home(QDir::tempPath() + "/tarnwick-shots-XXXXXX");
    const QByteArray h = home.path().toLocal8Bit();
    // The environment is set before InitializeUnits and the application object, so that settings
    // and documents resolve inside the temporary home from the start. Qt reads the platform name
    // when the application is constructed; a platform chosen by the caller is kept.
    qputenv("HOME", h);
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_DATA_HOME", h + "/.local/share");
    qputenv("XDG_DOCUMENTS_DIR", h + "/Documents");
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString output = QString::fromLocal8Bit(argv[1]);
    const QString samples = QString::fromLocal8Bit(argv[2]);
    const QString filter = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    QDir().mkpath(output);

    InitializeUnits();
    int failed = 0;
    {
        // The inner block destroys the application and the context before FinalizeUnits runs.
        TTarnwickGuiApplication app(argc, argv);
        // The program's own icon, as its start-up sets it.
        QApplication::setWindowIcon(ProgramIcon());
        TScreenshotContext context(output, home.path() + "/samples");
        for (const auto &[name, scene] : Scenes()) {
            if (!filter.isEmpty() && !name.contains(filter, Qt::CaseInsensitive))
                continue;
            CopyFolder(samples, context.SampleDir());
            // A scene that throws is counted and the others still run. The exit code is then 2,
            // against 1 for missing arguments and 0 for success.
            try {
                scene(context);
            } catch (const std::exception &e) {
                ++failed;
                std::fprintf(stderr, "scene %s failed: %s\n", qPrintable(name), e.what());
            }
        }
        std::fprintf(stdout, "%d pictures in %s\n", context.Saved(), qPrintable(output));
    }
    FinalizeUnits();
    return failed == 0 ? 0 : 2;
}
