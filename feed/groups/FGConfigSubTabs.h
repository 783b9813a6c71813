#pragma once

#include <QObject>
#include <QVector>

class QHBoxLayout;
class QPushButton;
class QWidget;

// The row of text tabs over a settings page's sub-pages: flat buttons painted blue while their
// sub-page is visible, on a white strip with a grey bottom line. A click shows its sub-page only.
class FGConfigSubTabs : public QObject
{
    Q_OBJECT
public:
    // Builds "tabButtonWidget_" (50 high) in page; the tabs stand at the left.
    explicit FGConfigSubTabs(QWidget* page);

    QWidget* Bar() const { return bar_; }
    // A tab named and worded as given that shows subPage.
    QPushButton* AddTab(const char* name, const QString& text, QWidget* subPage);
    // Closes the row with its expanding room.
    void Finish();
    void Show(int index);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* page_;
    QWidget* bar_;
    QHBoxLayout* layout_;
    QVector<QPushButton*> tabs_;
    QVector<QWidget*> subPages_;
};
