#pragma once

#include <QRadioButton>

// A tab of the settings windows' tab bars: its text centred on white over a grey bottom line, blue
// with a thicker blue line while checked. The whole button is its hit area.
class FGConfigTabButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit FGConfigTabButton(QWidget* parent = nullptr);

    // The font the text is painted in: bold 10 pt, narrowed as far as needed to fit the tab's
    // fixed width; a text too long even then is clipped at both sides.
    QFont TextFont() const;

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
};
