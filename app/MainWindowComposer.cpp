// The post composer as other windows open it through the main window.
#include "MainWindow.h"

#include "HeadWidget.h"

#include "common/widgets/MsgBox.h"
#include "feed/composer/AddNewFeedDlg.h"
#include "feed/list/MainFeedWidget.h"

#include <QDateTime>

namespace {

std::function<qint64()>& ComposerClock()
{
    static std::function<qint64()> clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    return clock;
}

} // namespace

void MainWindow::SetComposerClock(std::function<qint64()> clock)
{
    ComposerClock() = clock ? std::move(clock) : [] { return QDateTime::currentMSecsSinceEpoch(); };
}

void MainWindow::ShowAddNewFeedDlg()
{
    // A double click on a write button opens one composer.
    const qint64 now = ComposerClock()();
    if (lastComposerMs_ != 0 && now - lastComposerMs_ < ComposerRepeatMs)
        return;
    lastComposerMs_ = now;

    HeadWidget* head = HeadWidget::GetInstance();
    QVector<feedgroups_info> groups;
    qulonglong team = 0;
    qulonglong feedGroup = 0;
    head->GetCurrentFeedGroup(groups, team, feedGroup);
    feedgroups_info open;
    if (feedGroup != 0 && head->GetFeedGroupInfo(feedGroup, open) && !open.writable) {
        MsgBox::Information(this, tr("Notice"), tr("Select group is no have to a permission."));
        return;
    }
    auto* composer = new AddNewFeedDlg(nullptr);
    if (MainFeedWidget* feedArea = head->GetMainFeedWidget())
        connect(feedArea, &MainFeedWidget::sig_close, composer, &AddNewFeedDlg::Close);
    composer->setAttribute(Qt::WA_DeleteOnClose);
    composer->InitFeedMode(AddNewFeedDlg::NewFeedMode);
    composer->SetFeedGroupList(groups, feedGroup);
    composer->show();
}
