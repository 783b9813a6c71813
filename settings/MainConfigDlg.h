#pragma once

#include "SettingsPrompts.h"
#include "common/widgets/ConfigTabDlg.h"
#include "common/widgets/MainEventFilter.h"

#include <memory>

// The signed-in member's settings: a bar of five tabs over the page area. Every control writes its
// setting when it is used, so the dialog has no OK or Cancel and writes nothing when it closes.
class MainConfigDlg : public ConfigTabDlg, public MainEventFilter
{
    Q_OBJECT
public:
    // parent is the head bar; without prompts the pages open the standard folder chooser and warning.
    explicit MainConfigDlg(QWidget* parent, std::unique_ptr<SettingsPrompts> prompts = nullptr);
    ~MainConfigDlg() override;

private:
    void BuildForm();

    std::unique_ptr<SettingsPrompts> prompts_;
};
