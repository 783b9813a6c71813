#pragma once

#include "LoopbackService.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <cstdio>
#include <iostream>
#include <string>

// Benchmarks whose loopback service runs in a child process of their own program, so that the
// service's threads do not share the measured process: the child is the program started again
// with "--serve".

// main() of such a benchmark: as the child, serve() runs; as the parent, measure(argc, argv) runs
// inside the application object (a QApplication for benchmarks of windows).
template<class App = QCoreApplication, class Serve, class Measure>
int RunWithServingChild(int& argc, char** argv, Serve serve, Measure measure)
{
    if (argc > 1 && std::string(argv[1]) == "--serve") {
        // The service's relay listener runs an event loop in its own thread, which needs one.
        QCoreApplication app(argc, argv);
        return serve();
    }
    App app(argc, argv);
    return measure(argc, argv);
}

// In the child: prints the line the parent waits for, then serves until the parent closes its
// standard input.
template<class Announced>
int ServeUntilParentCloses(LoopbackService& service, const Announced& line)
{
    if (!service.start())
        return 1;
    std::cout << line(service) << std::endl;
    std::string rest;
    std::getline(std::cin, rest);
    return 0;
}

// In the parent: the loopback CA trusted by default, the child started and its first line read;
// an empty line when it did not start in time.
inline QByteArray StartServingChild(QProcess& server, int waitMs)
{
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(QSslCertificate::fromPath(LoopbackService::caFile()));
    QSslConfiguration::setDefaultConfiguration(ssl);
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve")});
    if (!server.waitForReadyRead(waitMs)) {
        std::fprintf(stderr, "the loopback service did not start\n");
        return QByteArray();
    }
    return server.readLine().trimmed();
}

// In the parent, once done: the child is told to end and awaited.
inline void StopServingChild(QProcess& server)
{
    server.closeWriteChannel();
    server.waitForFinished(10000);
}
