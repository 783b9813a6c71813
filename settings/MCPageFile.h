#pragma once

#include "MCPage.h"

class QLineEdit;
class QSkinButton;
class QSkinCheckButton;
class QSkinRadioButton;

// The "File" tab: where downloads go, closing the download window, accepting direct transfers
// without asking, and the size of the picture caches with a button that empties them.
class MCPageFile : public MCPage
{
    Q_OBJECT
public:
    MCPageFile(QWidget* parent, SettingsPrompts* prompts);

    void LoadSettings() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The thumbnail, image and clip caches together, in bytes.
    static qint64 MeasureCache();

protected slots:
    void OnRoutingPath();
    void OnTargetPath();
    void OnCloseDownWndCheck();
    void OnAutoAcceptCheck();
    void OnClearCache();
    void OnPathPickButton();

private:
    void BuildForm();
    void SkinButtons();
    void SetRouting(bool routing);
    void ShowCacheSize();

    QSkinRadioButton* routingPathButton_ = nullptr;
    QSkinRadioButton* targetPathButton_ = nullptr;
    QLineEdit* downPathEdit_ = nullptr;
    QSkinButton* downPathButton_ = nullptr;
    QSkinCheckButton* closeDownWndCheck_ = nullptr;
    QSkinCheckButton* autoAcceptCheck_ = nullptr;
    QSkinButton* cacheClearButton_ = nullptr;
};
