#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

// The test program doubles as the other process of the two-process cases: started with a child verb
// it does one IPC step and reports on standard output.
int RunChildVerb(const QStringList& args);

// Runs this program with a child verb to its end; returns its standard output, exit code in *code.
QByteArray RunChild(const QStringList& args, int* code);

// A name no other run uses, for servers and segments.
QString UniqueName(const QString& stem);

using TestFactory = std::function<QObject*()>;
std::vector<TestFactory>& IpcTests();

struct IpcTestRegistration
{
    explicit IpcTestRegistration(TestFactory make) { IpcTests().push_back(std::move(make)); }
};
