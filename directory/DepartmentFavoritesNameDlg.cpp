#include "DepartmentFavoritesNameDlg.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/MsgBox.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/WidgetLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

constexpr int kMaxNameLength = 50;

} // namespace

DepartmentFavoritesNameDlg::DepartmentFavoritesNameDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DepartmentFavoritesNameDlg"));
    resize(336, 148);
    setStyleSheet(QStringLiteral("background-color: white"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(10);
    verticalLayout->setContentsMargins(11, 11, 11, 11);

    label = new QLabel(tr("Please enter favorites group name."), this);
    label->setObjectName(QStringLiteral("label"));
    verticalLayout->addWidget(label);

    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("nameEdit_"));
    nameEdit_->setMinimumSize(300, 30);
    nameEdit_->setSizeIncrement(300, 30);
    nameEdit_->setMaxLength(kMaxNameLength);
    SetWidgetFont(nameEdit_, 9, false, true);
    SetLineEditStyle(nameEdit_, QStringLiteral("242,242,242"), 10, 5, 30, 5);
    verticalLayout->addWidget(nameEdit_);

    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->addStretch();
    okBtn_ = new QSkinButton(this);
    okBtn_->setObjectName(QStringLiteral("okBtn_"));
    okBtn_->setFixedSize(90, 40);
    okBtn_->setText(tr("OK"));
    okBtn_->textColor = Qt::white;
    okBtn_->pointSize = 10;
    okBtn_->leftWidth = 20;
    okBtn_->middleWidth = 1;
    okBtn_->rightWidth = 20;
    okBtn_->SetImage(LoadPixmap(QStringLiteral(":/Norvane/image/btn_round_blue.png")), false);
    horizontalLayout->addWidget(okBtn_);
    horizontalLayout->addStretch();
    verticalLayout->addLayout(horizontalLayout);

    setWindowTitle(tr("DepartmentFavoritesNameDlg"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ScaleWidgetTreeByDpi(this);
    connect(okBtn_, &QAbstractButton::clicked, this, &DepartmentFavoritesNameDlg::OnOkButtonClicked);
}

void DepartmentFavoritesNameDlg::SetName(const QString& name)
{
    nameEdit_->setText(name);
    nameEdit_->selectAll();
}

QString DepartmentFavoritesNameDlg::GetName() const
{
    return nameEdit_->text().trimmed();
}

void DepartmentFavoritesNameDlg::OnOkButtonClicked()
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]"));
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/\"<>|]"));
    QString name = nameEdit_->text().trimmed();
    name.replace(lineBreaks, QStringLiteral(" "));
    if (name.isEmpty()) {
        MsgBox::Information(this, tr("error"), tr("You can not create an empty name group."), QMessageBox::Ok);
        SetName(name);
        return;
    }
    if (name.contains(forbidden)) {
        MsgBox::Information(this, tr("error"),
                            tr("Contains invalid characters.\nUnacceptable characters : \\ / \" < > |"),
                            QMessageBox::Ok);
        SetName(name);
        return;
    }
    SetName(name);
    done(QMessageBox::Ok);
}
