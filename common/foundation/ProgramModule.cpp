#include "ProgramModule.h"

#include "Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

ProgramModule::ProgramModule(const QString& name, const QStringList& folders)
    : name_(name)
    , folders_(folders)
{}

QStringList ProgramModule::SearchFolders()
{
    QStringList folders{QCoreApplication::applicationDirPath()};
    const QString extra = qEnvironmentVariable("NORVANE_MODULE_DIR");
    if (!extra.isEmpty())
        folders << extra;
    return folders;
}

QObject* ProgramModule::Root()
{
    if (tried_)
        return root_;
    tried_ = true;
    const QString fileName = QStringLiteral("lib%1.so").arg(name_);
    QString path;
    for (const QString& folder : qAsConst(folders_)) {
        const QFileInfo candidate(QDir(folder), fileName);
        if (candidate.isFile()) {
            path = candidate.absoluteFilePath();
            break;
        }
    }
    if (path.isEmpty()) {
        Refuse(QStringLiteral("%1 is in none of %2").arg(fileName, folders_.join(QStringLiteral(", "))));
        return nullptr;
    }
    loader_.setFileName(path);
    root_ = loader_.instance();
    if (!root_)
        Refuse(loader_.errorString());
    return root_;
}

void ProgramModule::Refuse(const QString& error)
{
    root_ = nullptr;
    error_ = error;
    WriteLog(1, QStringLiteral("ProgramModule::Load"), "[ERROR]module %ls: %ls", qUtf16Printable(name_),
             qUtf16Printable(error));
}
