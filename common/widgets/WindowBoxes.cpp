#include "WindowBoxes.h"

#include "ModalChild.h"
#include "MsgBox.h"

#include <QTimer>
#include <QWidget>

int WindowBoxes::ModalRetryMs = 100;

WindowBoxes::WindowBoxes(QWidget* window)
    : window_(window)
{}

int WindowBoxes::Run(const std::function<int()>& box)
{
    if (deferred_)
        return QMessageBox::Cancel;
    ++open_;
    const int answer = box();
    if (--open_ > 0 || !deferred_)
        return answer;
    // Queued, not here: the box may have run inside the window's own close event, where a close
    // does nothing, and the caller still returns through the window.
    if (release_)
        window_->deleteLater();
    else
        QTimer::singleShot(0, window_, [this] { Finish(End::Close); });
    return QMessageBox::Cancel;
}

void WindowBoxes::Finish(End end)
{
    if (end == End::Delete)
        window_->deleteLater();
    else
        window_->close();
}

bool WindowBoxes::Defer(End end)
{
    if (open_ == 0) {
        QWidget* modal = ActiveModalChildOf(window_);
        if (!modal)
            return false;
        modal->close();
        QTimer::singleShot(ModalRetryMs, window_, [this, end] {
            if (!Defer(end))
                Finish(end);
        });
        return true;
    }
    deferred_ = true;
    release_ = release_ || end == End::Delete;
    for (MsgBox* box : window_->findChildren<MsgBox*>(QString(), Qt::FindDirectChildrenOnly))
        box->done(QMessageBox::Cancel);
    window_->hide();
    if (window_->parentWidget())
        window_->setParent(nullptr);
    return true;
}
