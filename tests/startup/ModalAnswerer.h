#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QTimer>

// Answers the modal boxes that come up while it lives: each one is recorded as "title: text" and
// ended with the next answer (a standard-button value), or Cancel once the answers run out.
class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    explicit ModalAnswerer(QList<int> answers = {});

    QStringList seen;
    // For each box: whether it showed the program's icon.
    QList<bool> programIcon;

private:
    void Poll();

    QList<int> answers_;
    QTimer timer_;
};
