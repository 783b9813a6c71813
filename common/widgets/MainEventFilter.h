#pragma once

class QDialog;
class QWidget;

// Mixin of dialogs that belong to the main window (named as the second base, after QDialog). When the
// dialog's parent chain reaches an existing main window, the main window filters the dialog's events
// and so learns when it is activated. Neither this class nor Attach ever creates the main window.
class MainEventFilter
{
public:
    MainEventFilter(QWidget* parent, QDialog* dialog);
    // The dialog's destruction ends an installed filter.
    virtual ~MainEventFilter() = default;

    bool IsInstalled() const { return installed_; }
    // Repeats the constructor's decision for a new parent; removes the filter when it no longer applies.
    void Attach(QWidget* parent);

private:
    bool InstallIfUnderMainWindow(QWidget* parent);

    bool installed_ = false;
    QDialog* dialog_;
};

// True when ancestor is the widget itself or on its parent chain; false for a null widget.
bool IsAncestorWidget(const QWidget* ancestor, const QWidget* widget);
