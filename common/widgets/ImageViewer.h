#pragma once

#include "WindowBoxes.h"

#include "api/ItemRecords.h"

#include <QDialog>
#include <QMenu>
#include <QPixmap>

class QAction;
class QHBoxLayout;
class QSkinButton;
class QSkinCheckButton;
class QVBoxLayout;

// The picture window: one picture on black that the member zooms, fits or shows at its actual
// size, drags when it overflows and copies, with a bar of skinned buttons at the bottom that shows
// while the pointer is over it (or always, when "Show Always" is ticked). Things that are not
// pictures (a deleted file, a video, an ordinary file) are shown as cards. The base of the server
// and profile viewers: it makes every button of the bar and lets ShowToolBox decide which show.
class ImageViewer : public QDialog
{
    Q_OBJECT
public:
    explicit ImageViewer(QWidget* parent = nullptr);
    ~ImageViewer() override;

    // The one entry point that changes the picture; a null picture shows the loading state.
    void ShowImage(const file_info& info, QPixmap pixmap);
    const file_info* GetFileInfo() const { return &fileInfo_; }
    void SetViewMode(int mode);
    int GetViewMode() const { return viewMode_; }
    void SetProgress(int percent) { progress_ = percent; }
    int GetProgress() const { return progress_; }
    double GetZoom() const { return zoom_; }
    bool IsOverflow() const { return overflow_; }
    QWidget* GetImageArea() const { return imageArea_; }
    QPixmap GetPixmap() const { return pixmap_; }
    // Progress of a download in per cent; nothing while the total is unknown.
    static void OnDownloadProgress(void* context, QString fileName, qint64 done, qint64 total, bool* cancel);

    bool CanZoomIn() const;
    bool CanZoomOut() const;

protected:
    virtual void AddContextActions();
    virtual void ShowToolBox(bool show);
    virtual void UpdateCaption();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

    // A card for a file: its icon above the middle line, its name, owner, date and size (or the notice) below.
    QPixmap MakeFileCard(const QPixmap& icon, const file_info& info, const QString& notice) const;
    // A card for a picture that cannot be shown here: the picture cut to 300 x 300 above the notice.
    QPixmap MakeNoticeCard(const QPixmap& picture, const QString& notice) const;
    bool ShowAlwaysTicked() const;
    // "<caption> ( <source> ) [ <fit or original> ] - <file name>" as the title; the title stays
    // as it is while the shown file has no name.
    void SetScaledCaption(const QString& caption, const QString& source, const QString& fit, const QString& original);

protected slots:
    void OnButtonCheckShowAlways();
    void OnButtonViewOriginal();
    void OnButtonViewFit();
    void OnImageZoomIn();
    void OnImageZoomOut();
    void OnImageCopy();

protected:
    QAction* copyAction_;
    QAction* zoomInAction_;
    QAction* zoomInAction2_;
    QAction* zoomOutAction_;
    QAction* zoomOutAction2_;
    QAction* actualSizeAction_;
    QAction* fitAction_;
    QMenu contextMenu_;

    QVBoxLayout* verticalLayout_;
    QWidget* buttonWidget_;
    QHBoxLayout* horizontalLayout_2_;
    QSkinCheckButton* showCheckBox_;
    QSkinButton* prevButton_;
    QSkinButton* nextButton_;
    QSkinButton* originalButton_;
    QSkinButton* fitButton_;
    QSkinButton* downButton_;
    QSkinButton* cloudButton_;
    QSkinButton* fileViewButton_;

    file_info fileInfo_;
    QString ownerName_; // shown on the card of an ordinary file
    QPixmap pixmap_;
    int viewMode_ = 1;
    bool firstShow_ = true;
    double zoom_ = 1.0;
    int progress_ = 0;
    bool overflow_ = false;
    QPixmap loadingPixmap_;
    QWidget* imageArea_;
    // Every box of the viewer runs through it, so that a close meanwhile waits for the box.
    WindowBoxes boxes_{this};

private:
    void BuildForm();
    QSkinButton* AddSkinButton(int y, int stripWidth, QSize size, const QString& text);
    QAction* AddAction(const QString& text, const QKeySequence& key, void (ImageViewer::*slot)());
    void LayoutFit();
    void LayoutActualSize();
    void LayoutLoading();
    void CentreArea();
    QRect InsetView() const;
    // The rectangle moved so that it leaves no gap inside the inset view on an axis where it is
    // larger, and centred on an axis where it is not.
    QRect ClampToInsetView(QRect rect) const;
    void PaintImageArea();
    void PaintToolBox();
    bool FilterImageArea(QEvent* event);
    void RestoreLayout();
    void SaveGeometry();
};
