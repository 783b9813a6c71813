#pragma once

#include <QComboBox>
#include <QPixmap>

// A flat combo box: white (light blue under the mouse), a thin grey frame unless borderless, the
// current text and the program's drop-down arrow; its list rows use the skinned row delegate.
class QSkinComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit QSkinComboBox(QWidget* parent = nullptr);

    bool borderless = false;
    QPixmap arrow;

protected:
    void paintEvent(QPaintEvent* e) override;
};
