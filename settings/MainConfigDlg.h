#pragma once

#include "common/widgets/ConfigTabDlg.h"
#include "common/widgets/MainEventFilter.h"

#include <memory>

class SettingsShell;

// The signed-in member's settings: a bar of five tabs over the page area. Every control writes its
// setting when it is used, so the dialog has no OK or Cancel and writes nothing when it closes.
class MainConfigDlg : public ConfigTabDlg, public MainEventFilter
{
    Q_OBJECT
public:
    // parent is the head bar; the dialog owns the shell services its pages call.
    MainConfigDlg(QWidget* parent, std::unique_ptr<SettingsShell> shell);
    ~MainConfigDlg() override;

private:
    void BuildForm();

    std::unique_ptr<SettingsShell> shell_;
};
