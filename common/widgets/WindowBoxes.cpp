#include "WindowBoxes.h"

#include "MsgBox.h"

#include <QTimer>
#include <QWidget>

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
        QTimer::singleShot(0, window_, [window = window_] { window->close(); });
    return QMessageBox::Cancel;
}

bool WindowBoxes::Defer(End end)
{
    if (open_ == 0)
        return false;
    deferred_ = true;
    release_ = release_ || end == End::Delete;
    for (MsgBox* box : window_->findChildren<MsgBox*>(QString(), Qt::FindDirectChildrenOnly))
        box->done(QMessageBox::Cancel);
    window_->hide();
    if (window_->parentWidget())
        window_->setParent(nullptr);
    return true;
}
