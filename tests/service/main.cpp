/*
 * Turns the command line into a running loopback service and keeps it up until SIGINT or SIGTERM.
 * The order matters: demo data and a generated team go into the state first, then the routes are
 * registered, and only then does the service start and print its addresses to stdout. Bad data or
 * option values met before the start return 2; a failure to start, or to take the telephony port,
 * returns 1. After that the event loop runs, and a timer watches the flag that the signal handler
 * sets.
 */
#include "LoopbackService.h"
#include "routes/DirectoryState.h"
#include "routes/PictureAddresses.h"
#include "routes/ServiceRoutes.h"
#include "telephony/TelephonyStandIn.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonObject>
#include <QMutexLocker>
#include <QTextStream>
#include <QTimer>

#include <csignal>

namespace {
// A signal handler may portably write little more than a volatile sig_atomic_t, so the request to
// stop is kept in one.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("norvane-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Loopback stand-in of the Norvane service"));
    parser.addHelpOption();
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Load the built-in demo data."));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Load demo data from <file>."),
                                  QStringLiteral("file"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Listen on <port> (default: a free one)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption telephonyPort(
        QStringLiteral("telephony-port"),
        QStringLiteral("Also stand in for the telephony server on <port> of 127.0.0.1, "
                       "answering with the demo data's phone states."),
        QStringLiteral("port"));
    const QCommandLineOption uploadRate(
        QStringLiteral("upload-rate"),
        QStringLiteral("Take uploads at most <KiB> kibibytes a second, so that their progress can be watched "
                       "(default: as fast as they come)."),
        QStringLiteral("KiB"), QStringLiteral("0"));
    const QCommandLineOption generatedMembers(
        QStringLiteral("generated-members"),
        QStringLiteral("Add a team of <count> generated members, with the demo member in it (team %1).")
            .arg(kGeneratedTeam),
        QStringLiteral("count"), QStringLiteral("0"));
    parser.addOptions({demo, data, port, telephonyPort, uploadRate, generatedMembers});
    // Exits the process by itself on --help or an unknown option, so the code below sees only
    // options that were parsed.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    LoopbackService service;
    // --data wins over --demo; with neither, the name stays empty and nothing is loaded.
    const QString dataFile = parser.isSet(data)   ? parser.value(data)
                             : parser.isSet(demo) ? LoopbackService::defaultDemoData()
                                                  : QString();
    if (!dataFile.isEmpty() && !service.loadDemoData(dataFile)) {
        err << "cannot read demo data from " << dataFile << Qt::endl;
        return 2;
    }
    if (parser.isSet(demo) && !parser.isSet(data) && !service.mergeDemoData(LoopbackService::demoFeedData())) {
        err << "cannot read demo data from " << LoopbackService::demoFeedData() << Qt::endl;
        return 2;
    }
    bool membersOk = false;
    const int members = parser.value(generatedMembers).toInt(&membersOk);
    // The flag catches text that is no number or does not fit an int, which toInt() alone would
    // turn into 0, a valid count meaning no team.
    if (!membersOk || members < 0) {
        err << "invalid member count " << parser.value(generatedMembers) << Qt::endl;
        return 2;
    }
    if (members > 0) {
        QMutexLocker lock(&service.stateMutex());
        if (!AddGeneratedTeam(service.state(), kGeneratedTeam, members, kDemoMember)) {
            err << "the data holds no demo member to add to a generated team" << Qt::endl;
            return 2;
        }
    }
    bool portOk = false;
    const uint wanted = parser.value(port).toUInt(&portOk);
    // The range is checked before the cast to quint16: 65536 would wrap to 0, which asks for a
    // free port instead of failing.
    if (!portOk || wanted > 65535) {
        err << "invalid port " << parser.value(port) << Qt::endl;
        return 2;
    }
    bool rateOk = false;
    const qint64 kibPerSecond = parser.value(uploadRate).toLongLong(&rateOk);
    if (!rateOk || kibPerSecond < 0) {
        err << "invalid upload rate " << parser.value(uploadRate) << Qt::endl;
        return 2;
    }
    // The option is in KiB and the service takes bytes, so 4 becomes 4096; the default 0 stays 0,
    // which means no limit.
    service.setUploadRate(kibPerSecond * 1024);
    RegisterServiceRoutes(service);
    if (!service.start(quint16(wanted))) {
        err << "norvane-service: " << service.errorString() << Qt::endl;
        return 1;
    }
    PublishPictureAddresses(service);
    // Printed only after start(), because with port 0 the number is not known before. Each line is
    // a name, a tab and the address.
    for (ServiceRole role :
         {ServiceRole::Auth, ServiceRole::Dispatcher, ServiceRole::Edge, ServiceRole::Event, ServiceRole::File})
        out << LoopbackService::roleName(role) << "\t" << service.url(role, QStringLiteral("/")).toString() << Qt::endl;
    // Declared outside the if so that it lives until the event loop has returned.
    TelephonyStandIn telephony;
    if (parser.isSet(telephonyPort)) {
        const uint telephonyWanted = parser.value(telephonyPort).toUInt(&portOk);
        // Unlike --port, 0 is refused here. The tests short-circuit, so Listen() gets only a
        // number that fits a port.
        if (!portOk || telephonyWanted == 0 || telephonyWanted > 65535 || !telephony.Listen(quint16(telephonyWanted))) {
            err << "norvane-service: cannot listen on telephony port " << parser.value(telephonyPort) << Qt::endl;
            return 1;
        }
        QMutexLocker lock(&service.stateMutex());
        telephony.SetAnswer(service.state().value(QStringLiteral("telephony_states")).toString().toUtf8());
        out << "telephony\t127.0.0.1:" << telephony.Port() << Qt::endl;
    }
    out << "ca\t" << LoopbackService::caFile() << Qt::endl;
    // Comes after all the addresses, and Qt::endl flushes, so a process reading the output has
    // everything it needs once it sees this line.
    out << "ready" << Qt::endl;

    // Only a flag in the handler; the event loop looks at it.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    QTimer stopCheck;
    QObject::connect(&stopCheck, &QTimer::timeout, &app, [] {
        if (stopRequested)
            QCoreApplication::quit();
    });
    // A signal is noticed within about 200 ms. One that arrives before exec() is not lost either:
    // the flag stays set until the first tick.
    stopCheck.start(200);
    const int rc = app.exec();
    service.stop();
    return rc;
}
