/*
 * Shows two rows of five swatches in a frameless popup and reports the colour of the one clicked
 * through sig_ApplyColor. Swatch numbers run from 1 to 10 and tie together the colour table, the
 * handlers, the button names and the cells of the sprite, so all four must keep the same order.
 */
#include "ColorPeekWidget.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Indexed by swatch number less one; SwatchColor does the shift.
const QColor Swatches[ColorPeekWidget::SwatchCount] = {
    QColor(0, 0, 0),      QColor(146, 146, 146), QColor(255, 0, 0),   QColor(255, 192, 0), QColor(255, 255, 0),
    QColor(146, 208, 80), QColor(0, 176, 80),    QColor(0, 176, 240), QColor(0, 112, 192), QColor(112, 48, 160)};
const QColor Outline(175, 175, 177);
constexpr int Side = 14;
constexpr int Columns = 5;
constexpr int SpriteY = 100;

} // namespace

ColorPeekWidget::ColorPeekWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ColorPeekWidget"));
    setFixedSize(110, 65);
    setWindowTitle(tr("ColorPeekWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    layout->addWidget(widget);
    auto* grid = new QGridLayout(widget);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(5, 3, 5, 3);
    using Slot = void (ColorPeekWidget::*)();
    const Slot handlers[SwatchCount] = {&ColorPeekWidget::OnButtonColor01, &ColorPeekWidget::OnButtonColor02,
                                        &ColorPeekWidget::OnButtonColor03, &ColorPeekWidget::OnButtonColor04,
                                        &ColorPeekWidget::OnButtonColor05, &ColorPeekWidget::OnButtonColor06,
                                        &ColorPeekWidget::OnButtonColor07, &ColorPeekWidget::OnButtonColor08,
                                        &ColorPeekWidget::OnButtonColor09, &ColorPeekWidget::OnButtonColor10};
    for (int n = 0; n < SwatchCount; ++n) {
        auto* button = new QSkinButton(widget);
        // Numbered from 1 with two digits, btnColor01_ to btnColor10_. GetSwatch finds the buttons
        // by this name, so both patterns must change together.
        button->setObjectName(QStringLiteral("btnColor%1_").arg(n + 1, 2, 10, QLatin1Char('0')));
        button->setFixedSize(Side, Side);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->showText = false;
        button->SetImage(
            LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_html_editor.png"), 15 * n, SpriteY, Side, Side), true);
        connect(button, &QAbstractButton::clicked, this, handlers[n]);
        // Filled row by row: n = 7 lands in row 1, column 2.
        grid->addWidget(button, n / Columns, n % Columns);
    }
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Comes last because it works on the widget tree, which has to hold the buttons by then.
    ScaleWidgetTreeByDpi(this);
}

QColor ColorPeekWidget::SwatchColor(int n)
{
    // A number outside 1 to 10 gives an invalid QColor instead of reading past the table.
    return n >= 1 && n <= SwatchCount ? Swatches[n - 1] : QColor();
}

QSkinButton* ColorPeekWidget::GetSwatch(int n) const
{
    // Null when no button has that number.
    return findChild<QSkinButton*>(QStringLiteral("btnColor%1_").arg(n, 2, 10, QLatin1Char('0')));
}

void ColorPeekWidget::Apply(int n)
{
    emit sig_ApplyColor(SwatchColor(n));
    close();
}

bool ColorPeekWidget::event(QEvent* e)
{
    // Closes the popup when the user turns to another window; the event still goes on to QWidget.
    if (e->type() == QEvent::WindowDeactivate)
        close();
    return QWidget::event(e);
}

void ColorPeekWidget::paintEvent(QPaintEvent* e)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(Outline, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // A pen 1 wide draws one pixel beyond the given width and height, so both are reduced by one:
    // at 110 wide the right edge falls on x = 109.
    painter.drawRect(0, 0, width() - 1, height() - 1);
    QWidget::paintEvent(e);
}
