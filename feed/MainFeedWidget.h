#pragma once

#include <QWidget>

// The feed area below the head bar, created at every sign-in and closed at log-out.
class MainFeedWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MainFeedWidget(QWidget* parent);

signals:
    // The feed area is closing; the windows opened from it close with it.
    void sig_close();

protected:
    void closeEvent(QCloseEvent* event) override;
};
