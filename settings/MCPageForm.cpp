#include "MCPageForm.h"

#include "common/widgets/WidgetLook.h"
#include "platform/KeyboardHook.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

MCPageForm::MCPageForm(QWidget* page)
    : page_(page)
    , layout_(new QFormLayout(page))
{
    layout_->setObjectName(QStringLiteral("formLayout"));
    layout_->setHorizontalSpacing(0);
    layout_->setVerticalSpacing(0);
    layout_->setContentsMargins(40, 35, 0, 0);
}

QLabel* MCPageForm::Label(const char* name, const QString& text, int width)
{
    auto* label = new QLabel(text, page_);
    label->setObjectName(QString::fromLatin1(name));
    if (width > 0)
        label->setMinimumWidth(width);
    label->setContentsMargins(0, 0, 10, 0); // a long text keeps apart from its control

    SetWidgetFont(label, 9, true, true);
    return label;
}

QWidget* MCPageForm::HotKeySwitch(QAbstractButton* check, const char* noteName, const QString& unavailable)
{
    if (KeyHook_IsAvailable())
        return check;
    check->setEnabled(false);
    auto* field = new QWidget(page_);
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(check);
    auto* note = new QLabel(unavailable, field);
    Name(note, noteName);
    note->setStyleSheet(QStringLiteral("color: rgb(150, 150, 150);"));
    row->addWidget(note);
    row->addStretch();
    return field;
}

void MCPageForm::Row(QWidget* label, QWidget* field)
{
    const int row = layout_->rowCount();
    if (label)
        layout_->setWidget(row, QFormLayout::LabelRole, label);
    if (field)
        layout_->setWidget(row, QFormLayout::FieldRole, field);
}

void MCPageForm::Gap(QFormLayout::ItemRole role, int height)
{
    layout_->setItem(layout_->rowCount(), role, new QSpacerItem(20, height, QSizePolicy::Minimum, QSizePolicy::Fixed));
}

void MCPageForm::End()
{
    layout_->setItem(layout_->rowCount(), QFormLayout::SpanningRole,
                     new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void MCPageForm::Name(QWidget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    SetWidgetFont(widget, 9, false, true);
}
