#pragma once

#include "common/widgets/MainEventFilter.h"

#include <QDialog>
#include <QHash>

#include <memory>

class FGConfigTabButton;
class MCPage;
class QAbstractButton;
class QButtonGroup;
class SettingsShell;

// The signed-in member's settings: a bar of five tabs over the page area. Every control writes its
// setting when it is used, so the dialog has no OK or Cancel and writes nothing when it closes.
class MainConfigDlg : public QDialog, public MainEventFilter
{
    Q_OBJECT
public:
    // parent is the head bar; the dialog owns the shell services its pages call.
    MainConfigDlg(QWidget* parent, std::unique_ptr<SettingsShell> shell);
    ~MainConfigDlg() override;

    MCPage* CurrentPage() const { return currentPage_; }
    MCPage* PageOf(int tab) const;
    QAbstractButton* TabButton(int tab) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void OnTabButtonClicked(QAbstractButton* button);

private:
    void BuildForm();

    std::unique_ptr<SettingsShell> shell_;
    QWidget* buttonWidget_ = nullptr;
    QWidget* pageWidget_ = nullptr;
    QButtonGroup* buttonGroup_ = nullptr;
    QVector<FGConfigTabButton*> tabButtons_;
    QHash<QAbstractButton*, MCPage*> pages_;
    MCPage* currentPage_ = nullptr;
};
