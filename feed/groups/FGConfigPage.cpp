#include "FGConfigPage.h"

#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinRadioButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

FGConfigPage::FGConfigPage(const FeedGroupDetail* detail, QWidget* parent)
    : QDialog(parent)
    , detail_(detail)
{
    setWindowFlags((windowFlags() & ~Qt::Window) | Qt::FramelessWindowHint);
}

QDialog* FGConfigPage::ConfigDialog() const
{
    return parent() ? qobject_cast<QDialog*>(parent()->parent()) : nullptr;
}

void FGConfigPage::reject()
{
    if (QDialog* dialog = ConfigDialog())
        dialog->reject();
    else
        QDialog::reject();
}

void FGConfigPage::CloseDialog()
{
    if (QDialog* dialog = ConfigDialog())
        dialog->close();
}

QVBoxLayout* FGConfigPage::StartForm(const char* name, int height, const QString& title)
{
    const QString id = QString::fromLatin1(name);
    setObjectName(id);
    resize(560, height);
    setFixedWidth(560);
    setStyleSheet(QStringLiteral("QDialog#%1{ background-color: rgb(255, 255, 255); }").arg(id));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

namespace {

QSkinButton* RoundButton(QWidget* parent, const char* name, const QString& text, const char* skin, const QColor& colour)
{
    auto* button = new QSkinButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->SetSlicedImage(QString::fromLatin1(skin), 20);
    button->textColor = colour;
    button->pointSize = 10;
    button->setFixedSize(120, 40);
    return button;
}

} // namespace

QWidget* FGConfigPage::BuildButtonRow(const char* name, int height, int bottom, QSkinButton*& apply,
                                      QSkinButton*& cancel)
{
    auto* row = new QWidget(this);
    row->setObjectName(QString::fromLatin1(name));
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->setFixedHeight(height);
    auto* buttons = new QHBoxLayout(row);
    buttons->setSpacing(0);
    buttons->setContentsMargins(0, 0, 0, bottom);
    apply = RoundButton(row, "applyButton_", tr("Apply"), ":/Norvane/image/btn_round_blue.png", Qt::white);
    cancel = RoundButton(row, "cancelButton_", tr("Close"), ":/Norvane/image/btn_round_white.png", Qt::black);
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addSpacing(10);
    buttons->addWidget(cancel);
    buttons->addStretch();
    connect(cancel, &QSkinButton::clicked, this, &FGConfigPage::CloseDialog);
    return row;
}

QSkinRadioButton* FGConfigPage::BuildWatchChoice(QWidget* parent, int top, const QString& info)
{
    auto* grid = new QGridLayout(parent);
    grid->setSpacing(6);
    grid->setContentsMargins(0, top, 0, 0);
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("widget"));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(-1, 0, -1, -1);
    // Alone in its parent, so one click also clears it.
    auto* watch = new QSkinRadioButton(row);
    watch->setObjectName(QStringLiteral("watchButton_"));
    watch->setAutoExclusive(false);
    watch->setFixedHeight(25);
    watch->setText(tr("Watch posts in this group feed."));
    SetFont(watch, 10, true);
    watch->SetImage(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_check.png"), 0, 0, 0, 0));
    rowLayout->addStretch();
    rowLayout->addWidget(watch);
    rowLayout->addStretch();
    grid->addWidget(row, 0, 0);
    auto* label = new QLabel(info, parent);
    label->setObjectName(QStringLiteral("watchInfoLabel_"));
    label->setAlignment(Qt::AlignCenter);
    // Lines longer than the page break at spaces instead of running past both edges.
    label->setWordWrap(true);
    label->setContentsMargins(20, 0, 20, 0);
    label->setStyleSheet(QStringLiteral("QLabel { background-color : white; color : gray; }"));
    SetFont(label, 9, false);
    grid->addWidget(label, 1, 0);
    return watch;
}

void FGConfigPage::SetFont(QWidget* widget, int pointSize, bool bold)
{
    QFont font = widget->font();
    font.setPointSize(pointSize);
    font.setWeight(bold ? 75 : 50);
    widget->setFont(font);
}
