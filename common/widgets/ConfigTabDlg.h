#pragma once

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <QVector>

class FGConfigTabButton;
class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QVBoxLayout;

// The shape of the settings windows: a bar of tab buttons over a page area that shows one page at a
// time and keeps it the area's size. Pages are frameless children of the area, created once.
class ConfigTabDlg : public QDialog
{
    Q_OBJECT
public:
    QWidget* CurrentPage() const { return currentPage_; }
    QWidget* PageOf(int tab) const;
    QAbstractButton* TabButton(int tab) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    // Shows the button's page at the area's size and hides the others; a button without one does nothing.
    void OnTabButtonClicked(QAbstractButton* button);

protected:
    explicit ConfigTabDlg(QWidget* parent);

    // "buttonWidget_" (50 high) with one "selButtonN_" per text, all in the exclusive "buttonGroup_",
    // added to layout; then "pageWidget_" below it with the given geometry until the first layout pass.
    void BuildTabsAndPageArea(QVBoxLayout* layout, const QStringList& texts, const QRect& pageGeometry);
    // The page of the tab, at (0, 0) of the page area and its size.
    void AddPage(int tab, QWidget* page);
    // Connects the tabs and shows the first tab's page.
    void StartTabs();

    QWidget* buttonWidget_ = nullptr;
    QHBoxLayout* buttonLayout_ = nullptr;
    QWidget* pageWidget_ = nullptr;
    QButtonGroup* buttonGroup_ = nullptr;
    QVector<FGConfigTabButton*> tabButtons_;
    QHash<QAbstractButton*, QWidget*> pages_;

private:
    QWidget* currentPage_ = nullptr;
};
