#include "BoxAnswerer.h"

#include "common/widgets/MsgBox.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

BoxAnswerer::BoxAnswerer()
    : timer_(new QTimer(this))
{
    connect(timer_, &QTimer::timeout, this, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* plain = qobject_cast<QMessageBox*>(modal)) {
            texts.append(plain->text());
            plain->reject();
            return;
        }
        auto* box = qobject_cast<MsgBox*>(modal);
        if (!box || !box->isVisible())
            return;
        texts.append(MsgBoxText(box));
        box->done(QMessageBox::Ok);
    });
    timer_->start(5);
}

QString MsgBoxText(MsgBox* box)
{
    // The box's copy command is the one way to its text: hyphens, title, hyphens, text, hyphens.
    box->OnTextCopy();
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    return lines.mid(3, lines.size() - 4).join(QLatin1Char('\n'));
}

void WhenModalShows(std::function<bool(QWidget*)> ready, std::function<void(QWidget*)> act, int boundMs)
{
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, ready, act, boundMs] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool shown = modal && ready(modal);
        if (!shown && clock->elapsed() < boundMs)
            return;
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (shown)
            act(modal);
        else if (modal)
            modal->close();
    });
    timer->start();
}

void WhenBoxShows(std::function<void(MsgBox*)> act, int boundMs)
{
    WhenModalShows<MsgBox>(std::move(act), boundMs);
}
