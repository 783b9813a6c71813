#pragma once

#include "JoinItemData.h"
#include "api/Norvaneapi.h"
#include "common/widgets/MemberPickerDlg.h"

#include <QVector>

#include <memory>

class DepartmentTree;
class DirectorySearchBox;
class JoinList;
class JoinListItem;
class QLineEdit;
class QSkinButton;
class QTreeWidgetItem;
class QuickChatListWidget;

// The member picker: one team's organisation tree with check boxes, a search box over it and the
// list of the members chosen so far. It knows nothing of what they are chosen for; its owner runs it
// modally and either reads the chosen members after "Select" or, with the join signal on, receives
// them while the picker stays open.
class JoinOtherDlg : public MemberPickerDlg
{
    Q_OBJECT
public:
    JoinOtherDlg(quint64 team, QWidget* parent);
    ~JoinOtherDlg() override;

    QVector<JoinItemData> GetChosenUsers() const;
    QVector<quint64> ChosenUserIndexes() const;

    DepartmentTree* Tree() const { return depTree_; }
    JoinList* ChosenList() const { return joinList_; }
    QLineEdit* SearchEdit() const { return searchEdit_; }
    QuickChatListWidget* HitList() const { return hitList_; }

public slots:
    void OnDone(int result);
    void OnOkButtonClicked();
    void OnCancelButtonClicked();
    void OnDepartmentTreeItemChecked(QTreeWidgetItem* item, int col);
    void OnDepartmentTreeItemUnchecked(QTreeWidgetItem* item, int col);
    void OnJoinItemRemoveClicked(JoinListItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void LoadDirectory();
    void ChooseMember(QTreeWidgetItem* item);
    void UnchooseMember(QTreeWidgetItem* item);
    static QVector<QTreeWidgetItem*> MemberItems(QTreeWidgetItem* item);
    static void PaintEdges(QWidget* widget, bool leftAndBottom);

    bool firstShow_ = true;
    quint64 team_;

    QWidget* searchWidget_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QWidget* joinListBaseWidget_ = nullptr;
    JoinList* joinList_ = nullptr;
    QWidget* departmentTreeBaseWidget_ = nullptr;
    DepartmentTree* depTree_ = nullptr;
    QSkinButton* okButton_ = nullptr;
    QSkinButton* cancelButton_ = nullptr;

    Norvaneapi api_; // the hits' pictures only
    QuickChatListWidget* hitList_ = nullptr;
    // Goes before the widgets it filters, which Qt deletes after the members.
    std::unique_ptr<DirectorySearchBox> searchBox_;
};
