#pragma once

#include "common/foundation/ConfigStore.h"

#include <QAbstractButton>
#include <QDialog>

#include <functional>

class QComboBox;
class QPainter;
class QPixmap;
class SettingsPrompts;

// The base of the settings dialog's pages: a frameless child in a bold 9-point font that reads its
// settings once, on its first show, so filling the controls never writes anything back.
class MCPage : public QDialog
{
    Q_OBJECT
public:
    MCPage(QWidget* parent, SettingsPrompts* prompts);

    // Fills the page's controls from the stores; the base runs it once, on the first show.
    virtual void LoadSettings() {}

    // The flat drop-down of the pages and of the group rows: the box (grey while disabled, light
    // blue under the mouse), its border, its text and the arrow, in place of the style's look.
    static void PaintFlatCombo(QComboBox* combo, const QPixmap& arrow);

protected:
    void showEvent(QShowEvent* event) override;

    // Fixed at 75 x 30, wider when its longest entry needs the room.
    static void FitFlatCombo(QComboBox* combo);
    // The item whose data equals value; the first item when none does.
    static void SelectComboData(QComboBox* combo, int value);
    // After a write to store: waits for the file to take it, since the member is told at once; true
    // when it did, otherwise undo puts the old value back (in the store and on the control) and the
    // page says so.
    bool Kept(ConfigStore* store, const std::function<void()>& undo);
    // A check box's state written with set, kept or undone as above.
    template<class Store>
    bool SaveFlag(Store* store, void (Store::*set)(bool), QAbstractButton* box)
    {
        const bool on = box->isChecked();
        (store->*set)(on);
        return Kept(store, [=] {
            (store->*set)(!on);
            box->setChecked(!on);
        });
    }

    SettingsPrompts* prompts_;

private:
    bool firstShow_ = true;
};
