#pragma once

#include <QDockWidget>

// A styled dock panel that becomes an ordinary task-bar window with its own caption when floated.
class DockWidget : public QDockWidget
{
    Q_OBJECT
public:
    DockWidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

public slots:
    void OnTopLevelChanged(bool isFloating);
};
