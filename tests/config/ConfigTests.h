#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

// The test classes of this area, run one after the other by main.
int RunAesCryptoTests(int argc, char** argv);
int RunGlobalConfigTests(int argc, char** argv);
int RunUserConfigTests(int argc, char** argv);

// With this variable set the test program only writes one account's settings in a loop until it
// is killed (the crash test).
constexpr char kConfigWriterVariable[] = "NORVANE_CONFIG_WRITER";
[[noreturn]] void RunConfigWriter();
// With this variable set the test program writes two values of one account and ends at once (the
// exit test).
constexpr char kConfigExitVariable[] = "NORVANE_CONFIG_EXIT";
void WriteBeforeExit();

// Test helpers shared by the classes.
QByteArray ReadFileBytes(const QString& path);
QString LogText();
// Every file under $HOME whose bytes hold needle (as UTF-8 or UTF-16).
QStringList FilesHolding(const QString& needle);
// Writes bytes to path, creating its folder.
void WriteFileBytes(const QString& path, const QByteArray& bytes);
// A value of an INI file as another reader of the file sees it ("group/key").
QVariant RawValue(const QString& path, const QString& key);
// The permission bits of a file or folder.
int FileMode(const QString& path);
// The file's inode, 0 when there is none: a file replaced by a new one has another.
quint64 Inode(const QString& path);

// Counts the times a file is replaced by a new one (Qt's INI writer renames its temporary file over
// it), from the moment of construction.
class FileReplacements
{
public:
    explicit FileReplacements(const QString& path);
    ~FileReplacements();
    FileReplacements(const FileReplacements&) = delete;
    FileReplacements& operator=(const FileReplacements&) = delete;

    bool Watching() const { return fd_ >= 0; }
    int Count();

private:
    QByteArray name_;
    int fd_ = -1;
    int count_ = 0;
};
