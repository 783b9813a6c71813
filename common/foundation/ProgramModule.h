#pragma once

#include <QObject>
#include <QPluginLoader>
#include <QString>
#include <QStringList>

// A part of the program kept in a library of its own ("lib<name>.so" beside the executable) and
// loaded on its first use, so that start-up does not pay for what it pulls in (the web engine, the
// audio stack). The module offers its services through an interface of its root object.
class ProgramModule
{
public:
    // name: the file's name without "lib" and ".so"; folders: where to look for it, in this order.
    explicit ProgramModule(const QString& name, const QStringList& folders = SearchFolders());
    ProgramModule(const ProgramModule&) = delete;
    ProgramModule& operator=(const ProgramModule&) = delete;

    // The module's interface T, loaded on the first call; null when the module is missing, does
    // not load or does not offer T. ErrorText says which, and the log has said it once.
    template<class T>
    T* Get()
    {
        QObject* root = Root();
        T* offered = qobject_cast<T*>(root);
        if (root && !offered)
            Refuse(QStringLiteral("%1 does not offer %2")
                       .arg(loader_.fileName(), QLatin1String(qobject_interface_iid<T*>())));
        return offered;
    }

    const QString& ErrorText() const { return error_; }

    // The program's own folder, then NORVANE_MODULE_DIR when set (the build tree's test programs
    // live apart from the program).
    static QStringList SearchFolders();

private:
    QObject* Root();
    void Refuse(const QString& error);

    QString name_;
    QStringList folders_;
    QPluginLoader loader_;
    bool tried_ = false;
    QObject* root_ = nullptr;
    QString error_;
};
