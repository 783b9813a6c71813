/*
 * Gives the settings pages their common window setup, first-show loading, flat drop-down look and
 * saving with undo. A page's controls are filled just before it first appears; later shows keep
 * what the controls hold. Painting and sizing of a drop-down use the same font and margins, so
 * they must be changed together.
 */
#include "MCPage.h"

#include "SettingsPrompts.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionComboBox>

namespace {
QFont FlatComboFont(const QComboBox* combo)
{
    QFont textFont = combo->font();
    textFont.setPointSize(8);
    textFont.setWeight(75);
    return textFont;
}
} // namespace

MCPage::MCPage(QWidget* parent, SettingsPrompts* prompts)
    : QDialog(parent)
    , prompts_(prompts)
{
    // Without the window bit the dialog is embedded in its parent instead of opening as a window
    // of its own.
    setWindowFlags((windowFlags() & ~Qt::Window) | Qt::FramelessWindowHint);
    QFont pageFont = font();
    pageFont.setPointSize(9);
    pageFont.setWeight(75);
    setFont(pageFont);
}

void MCPage::showEvent(QShowEvent* event)
{
    if (firstShow_) {
        firstShow_ = false;
        LoadSettings();
    }
    QDialog::showEvent(event);
}

void MCPage::PaintFlatCombo(QComboBox* combo, const QPixmap& arrow)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QRect r = combo->rect();
    const bool enabled = combo->isEnabled();
    QColor fill = Qt::white;
    if (!enabled)
        fill = QColor(248, 248, 248);
    else if (option.state & QStyle::State_MouseOver)
        fill = QColor(218, 240, 255);
    QPainter painter(combo);
    painter.fillRect(r, fill);
    painter.setPen(QColor(205, 205, 205));
    // The outline covers one pixel more than the rect's size, hence the shorter right and bottom.
    painter.drawRect(QRect(r.topLeft(), QPoint(r.right() - 1, r.bottom() - 1)));
    painter.setFont(FlatComboFont(combo));
    painter.setPen(enabled ? QColor(26, 28, 32) : QColor(150, 150, 150));
    painter.drawText(QRect(QPoint(r.left() + 7, r.top() + 5), QPoint(r.right() - 20, r.bottom() - 5)),
                     Qt::AlignLeft | Qt::AlignVCenter, combo->currentText());
    if (!arrow.isNull()) {
        const int top = (r.top() + r.bottom()) / 2 - (arrow.height() - 1) / 2;
        painter.drawPixmap(r.right() - 4 - arrow.width(), top, arrow);
    }
}

void MCPage::FitFlatCombo(QComboBox* combo)
{
    const QFontMetrics metrics(FlatComboFont(combo));
    int width = 75;
    for (int i = 0; i < combo->count(); ++i)
        width = qMax(width, metrics.horizontalAdvance(combo->itemText(i)) + 7 + 20 + 2);
    combo->setFixedSize(width, 30);
}

void MCPage::SelectComboData(QComboBox* combo, int value)
{
    const int found = combo->findData(value, Qt::UserRole);
    combo->setCurrentIndex(found >= 0 ? found : 0);
}

bool MCPage::Kept(ConfigStore* store, const std::function<void()>& undo)
{
    if (store->Flush())
        return true;
    // The old value is back before the message appears.
    undo();
    prompts_->Warn(this, tr("Settings"), tr("The setting could not be saved."));
    return false;
}
