#pragma once

#include <QRadioButton>

// A tab of the settings windows' tab bars: its text centred on white over a grey bottom line, blue
// with a thicker blue line while checked. The whole button is its hit area.
class FGConfigTabButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit FGConfigTabButton(QWidget* parent = nullptr);

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
};
