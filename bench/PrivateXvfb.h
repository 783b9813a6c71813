#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

// An X server of the benchmark's own for the client processes it starts, so that they carry what a
// desktop session loads (GL, the X connection); without Xvfb they draw off screen.
class PrivateXvfb
{
public:
    PrivateXvfb()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty())
            return;
        // It picks a free display itself and writes its number to the given descriptor (its stdout).
        // A desktop's X server keeps running its session as programs come and go; without -noreset
        // this one would start over (keyboard map compiled again and all) each time the one program
        // it serves ends, while the next one connects: 20-30 ms of every start that no desktop has.
        server_.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (server_.waitForStarted() && server_.waitForReadyRead(10000))
            display_ = QLatin1Char(':') + QString::fromLatin1(server_.readLine().trimmed());
        if (display_.size() < 2)
            display_.clear();
    }
    ~PrivateXvfb()
    {
        server_.terminate();
        server_.waitForFinished();
    }
    PrivateXvfb(const PrivateXvfb&) = delete;
    PrivateXvfb& operator=(const PrivateXvfb&) = delete;

    bool IsRunning() const { return !display_.isEmpty(); }
    QString Display() const { return display_; }

    // The platform and display a client process is to use.
    void Apply(QProcessEnvironment& environment) const
    {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           IsRunning() ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
        if (IsRunning())
            environment.insert(QStringLiteral("DISPLAY"), display_);
    }

private:
    QProcess server_;
    QString display_;
};
