#pragma once

#include <QFormLayout>
#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

// The two-column form every settings page shares: labels on the left (most 120 px wide), controls
// on the right, and gaps as rows of their own. Texts get 9 points, antialiased; section labels bold.
class MCPageForm
{
public:
    explicit MCPageForm(QWidget* page);

    // A section label at least width wide (0: free), wider when its text needs it.
    QLabel* Label(const char* name, const QString& text, int width = 120);
    // A control of the field column named and worded as given, in 9 points.
    template<class T>
    T* Field(const char* name, const QString& text)
    {
        auto* field = new T(page_);
        field->setText(text);
        Name(field, name);
        return field;
    }
    // The switch of a hot key as it stands while the keyboard hook watches the keys; otherwise the
    // switch is off-limits and unavailable, named noteName, is said beside it.
    QWidget* HotKeySwitch(QAbstractButton* check, const char* noteName, const QString& unavailable);
    // label may be null (a row of the field column only), field may be null (a heading row).
    void Row(QWidget* label, QWidget* field);
    void Gap(QFormLayout::ItemRole role, int height);
    // The room left below the last row, so that the rows keep their gaps on any page height.
    void End();

    QFormLayout* layout() const { return layout_; }

private:
    void Name(QWidget* widget, const char* name);

    QWidget* page_;
    QFormLayout* layout_;
};
