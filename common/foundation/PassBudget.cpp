#include "PassBudget.h"

#include <QAbstractEventDispatcher>

PassBudget::PassBudget(int budgetMs, QObject* parent)
    : QObject(parent)
    , budgetMs_(budgetMs)
{
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { pass_.start(); });
}

qint64 PassBudget::LeftMs() const
{
    if (!pass_.isValid())
        return budgetMs_;
    return budgetMs_ - pass_.elapsed();
}
