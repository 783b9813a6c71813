#pragma once

#include <QColor>
#include <QWidget>

class QSkinButton;

// The composer's popup of ten colour swatches: a click reports the colour and closes it, as does
// the loss of activation.
class ColorPeekWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int SwatchCount = 10;

    explicit ColorPeekWidget(QWidget* parent = nullptr);

    static QColor SwatchColor(int n); // 1..10
    QSkinButton* GetSwatch(int n) const;

signals:
    void sig_ApplyColor(QColor col);

protected slots:
    void OnButtonColor01() { Apply(1); }
    void OnButtonColor02() { Apply(2); }
    void OnButtonColor03() { Apply(3); }
    void OnButtonColor04() { Apply(4); }
    void OnButtonColor05() { Apply(5); }
    void OnButtonColor06() { Apply(6); }
    void OnButtonColor07() { Apply(7); }
    void OnButtonColor08() { Apply(8); }
    void OnButtonColor09() { Apply(9); }
    void OnButtonColor10() { Apply(10); }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Apply(int n);
};
