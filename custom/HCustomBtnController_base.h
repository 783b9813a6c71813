#pragma once

#include <QVector>

class QWidget;

// Base of the controllers of the customer buttons in the head bar. The head bar hands a controller
// its buttons after each sign-in, forwards their clicks and asks for a refresh after the teams were
// loaded; the base keeps the buttons and does nothing else. The edition settings own at most one
// controller; the virtual destructor lets an owner delete it through this base.
class HCustomBtnController_base
{
public:
    HCustomBtnController_base() = default;
    virtual ~HCustomBtnController_base() = default;
    HCustomBtnController_base(const HCustomBtnController_base&) = delete;
    HCustomBtnController_base& operator=(const HCustomBtnController_base&) = delete;

    // The head bar's customer buttons in order (not owned); replaces the previous list.
    virtual void SetButtons(const QVector<QWidget*>& buttons) { buttons_ = buttons; }
    // Button index (0 based) was clicked.
    virtual void OnButtonClicked(int index) { Q_UNUSED(index) }
    // Refresh what button index shows; -1 for all.
    virtual void UpdateCounts(int index) { Q_UNUSED(index) }

    const QVector<QWidget*>& GetButtons() const { return buttons_; }

protected:
    QVector<QWidget*> buttons_;
};
