#pragma once

#include "SettingsPrompts.h"
#include "common/widgets/MainEventFilter.h"

#include <QDialog>
#include <QHash>

#include <memory>

class FGConfigTabButton;
class MCPage;
class QAbstractButton;
class QButtonGroup;

// The signed-in member's settings: a bar of five tabs over the page area. Every control writes its
// setting when it is used, so the dialog has no OK or Cancel and writes nothing when it closes.
class MainConfigDlg : public QDialog, public MainEventFilter
{
    Q_OBJECT
public:
    // parent is the head bar; without prompts the pages open the standard folder chooser and warning.
    explicit MainConfigDlg(QWidget* parent, std::unique_ptr<SettingsPrompts> prompts = nullptr);
    ~MainConfigDlg() override;

    MCPage* CurrentPage() const { return currentPage_; }
    MCPage* PageOf(int tab) const;
    QAbstractButton* TabButton(int tab) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void OnTabButtonClicked(QAbstractButton* button);

private:
    void BuildForm();

    std::unique_ptr<SettingsPrompts> prompts_;
    QWidget* buttonWidget_ = nullptr;
    QWidget* pageWidget_ = nullptr;
    QButtonGroup* buttonGroup_ = nullptr;
    QVector<FGConfigTabButton*> tabButtons_;
    QHash<QAbstractButton*, MCPage*> pages_;
    MCPage* currentPage_ = nullptr;
};
