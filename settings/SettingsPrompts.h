#pragma once

#include <QString>

class QWidget;

// The two dialogs a settings page opens; a test hands the settings window its own answers.
class SettingsPrompts
{
public:
    virtual ~SettingsPrompts() = default;

    // The chosen folder, or an empty text when the member cancelled.
    virtual QString ChooseFolder(QWidget* parent, const QString& title, const QString& start);
    // A warning with one Ok button, modal to parent.
    virtual void Warn(QWidget* parent, const QString& title, const QString& text);
};
