#pragma once

#include <QWidget>

// The colleague and conversation window of a signed-in session, docked beside the main window.
// Closing it only hides it; the session's end closes it for good.
class ChangeViewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ChangeViewWidget(QWidget* parent = nullptr);

    void ForceClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool forceClose_ = false;
};
