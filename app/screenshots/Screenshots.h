// A developer's tool, not a test: renders the program's windows to PNG files
// so that a person can look at them. Each area of the windows adds a file
// here that registers its scenes with TScreenshotScene; the tool runs every
// scene under the offscreen platform in a private home.
#pragma once

#include <QString>

#include <functional>

class QWidget;

class TScreenshotContext
{
public:
    explicit TScreenshotContext(QString outputDir, QString sampleDir);
    // Folder holding fresh copies of the sample databases (source.mdb,
    // target.mdb) and the sample sessions; a scene may change them, the next
    // scene gets them anew.
    const QString &SampleDir() const { return m_sampleDir; }
    QString SourceDatabase() const;
    QString TargetDatabase() const;
    // Lays out, shows and renders the widget into "<name>.png".
    void Save(QWidget *widget, const QString &name);
    int Saved() const { return m_saved; }

private:
    QString m_outputDir;
    QString m_sampleDir;
    int m_saved = 0;
};

using TScreenshotFunction = std::function<void(TScreenshotContext &)>;

// A static object of this type registers a scene; the tool is one program
// whose scene files are compiled into it, so the registrations are kept.
struct TScreenshotScene
{
    TScreenshotScene(const char *name, TScreenshotFunction function);
};
