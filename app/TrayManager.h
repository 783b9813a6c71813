#pragma once

#include "TrayState.h"

#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>

#include <functional>

class MainWindow;
class QAction;
class QMenu;

// The program's icon in the desktop's notification area: its picture follows the session (signed
// out, present, away, new post notices, locked), it shows the program's balloons and offers the
// tray menu. A member object of the main window.
class TrayManager : public QObject
{
    Q_OBJECT
public:
    // The time a balloon stays up.
    static constexpr int BalloonMs = 10000;
    // Longest texts the notification area takes.
    static constexpr int MaxTipLength = 127;
    static constexpr int MaxTitleLength = 63;
    static constexpr int MaxTextLength = 255;

    explicit TrayManager(QObject* parent = nullptr);
    ~TrayManager() override;

    // Builds the menu and adds the icon; once, by the main window.
    void Initialize(MainWindow* window);
    void CreateTrayIcon();
    void ChangeTrayIcon();
    // The icon kind does not change the balloon: it always carries the current picture.
    void BaloonTrayIcon(const QString& title, const QString& text, int iconKind, int timeoutMs);
    void RemoveTrayIcon();

    TrayIconState CurrentState() const;
    QIcon CurrentPicture() const;
    static QIcon Picture(TrayIconState state);
    QSystemTrayIcon* GetTrayIcon() const { return trayIcon_; }
    QMenu* GetMenu() const { return menu_; }

public slots:
    void OnTrayAction(QSystemTrayIcon::ActivationReason reason);
    void OnTrayBaloonClicked();

private:
    QAction* AddAction(const char* text, std::function<void()> run);
    void UpdateMenu();
    void ShowChangeViewOnTrayOpen();
    QIcon PictureFor(const QString& caller) const;

    MainWindow* mainWindow_ = nullptr;
    QSystemTrayIcon* trayIcon_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* mainAction_ = nullptr;
    QAction* colleaguesAction_ = nullptr;
    QAction* conversationsAction_ = nullptr;
    QAction* lockAction_ = nullptr;
    QAction* logOutAction_ = nullptr;
    QIcon icons_[tis_count];
};
