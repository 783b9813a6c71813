/*
 * A timer looks every 5 ms for an active modal dialog, records its title, text and icon match, and
 * ends it with the next queued answer. The tick arrives through the event loop the open box itself
 * runs, so the box is answered while the code that opened it is still blocked.
 */
#include "ModalAnswerer.h"

#include "BoxAnswerer.h"
#include "common/widgets/MsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

ModalAnswerer::ModalAnswerer(QList<int> answers)
    : answers_(std::move(answers))
{
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::Poll);
    timer_.start(5);
}

namespace {

QString ProgramBoxText(QDialog* dialog)
{
    auto* box = qobject_cast<MsgBox*>(dialog);
    return box ? MsgBoxText(box) : QString();
}

} // namespace

void ModalAnswerer::Poll()
{
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box)
        return;
    auto* message = qobject_cast<QMessageBox*>(box);
    seen << box->windowTitle() + QStringLiteral(": ") + (message ? message->text() : ProgramBoxText(box));
    // Two null icons share the cache key 0, so without the first test they would count as a match.
    programIcon << (!QApplication::windowIcon().isNull() &&
                    box->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey());
    const int answer = answers_.isEmpty() ? QMessageBox::Cancel : answers_.takeFirst();
    // A Qt box answers with the button clicked; any other dialog with its result.
    if (!message)
        box->done(answer);
    else if (QAbstractButton* button = message->button(QMessageBox::StandardButton(answer)))
        button->click();
    else
        message->reject();
}
