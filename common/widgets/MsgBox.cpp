/*
 * Builds a dialog of three stacked strips, takes text, icon and buttons, and fits its size to the
 * text when shown. The static helpers create a box on the heap, fill it, call Run and return its
 * answer: the id of the clicked button in buttonGroup_, passed on through done(). The icon and
 * text strips hold no child widgets; eventFilter catches their paint events and draws icon_ and
 * document_ there. AdjustLayout and PaintText share document_ and must wrap it at the same width.
 */
#include "MsgBox.h"

#include "DpiScale.h"
#include "PixmapHelpers.h"
#include "QSkinButton.h"
#include "TextMeasure.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Sizes in pixels. Box and strip sizes are set before ScaleWidgetTreeByDpi runs and button sizes
// go through ScaleByDpi, while IconTop, TextSideMargin and ButtonGap are used as they stand.
constexpr int BoxWidth = 330;
constexpr int BoxHeight = 215;
constexpr int IconStripHeight = 75;
constexpr int ButtonStripHeight = 54;
constexpr int IconTop = 27;
constexpr int TextSideMargin = 20;
constexpr int ButtonHeight = 30;
constexpr int ButtonGap = 4;
constexpr int MinButtonWidth = 80;
constexpr int TextPointSize = 10;
// A line up to this width (scaled) widens the box rather than wrapping.
constexpr int OneLineWidth = 500;
constexpr int FirstButton = QMessageBox::FirstButton; // 0x400
constexpr int LastButton = QMessageBox::LastButton;   // 0x8000000
const char* const Hyphens = "---------------------------";

// The selector names the strip itself, so the white background does not cascade to the buttons
// placed inside it.
QWidget* MakeStrip(QWidget* parent, const char* name)
{
    auto* strip = new QWidget(parent);
    strip->setObjectName(QLatin1String(name));
    strip->setStyleSheet(
        QStringLiteral("QWidget#%1{ background-color: rgb(255, 255, 255); }").arg(QLatin1String(name)));
    return strip;
}

} // namespace

// QDialog has to stay the first base: MainEventFilter installs a filter on this dialog, which must
// be constructed by then. Likewise alertIcon_ is declared before icon_, which copies it.
MsgBox::MsgBox(QWidget* parent)
    : QDialog(parent)
    , MainEventFilter(parent, this)
    , alertIcon_(LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_alert.png"), 0, 0, 0, 0))
    , icon_(alertIcon_)
{
    BuildForm();
    iconWidget_->installEventFilter(this);
    document_.setDocumentMargin(0);
    QFont font = document_.defaultFont();
    font.setPointSize(TextPointSize);
    font.setWeight(QFont::Bold);
    document_.setDefaultFont(font);
    QTextOption option = document_.defaultTextOption();
    option.setAlignment(Qt::AlignCenter);
    document_.setDefaultTextOption(option);
    textWidget_->installEventFilter(this);

    buttonGroup_ = new QButtonGroup(buttonWidget_);
    connect(buttonGroup_, &QButtonGroup::idClicked, this, &MsgBox::OnButtonClicked);
    auto* copy = new QAction(tr("Copy"), this);
    copy->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_C));
    connect(copy, &QAction::triggered, this, &MsgBox::OnTextCopy);
    addAction(copy);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Runs once the whole form exists. Buttons are added later, so MakeButton and its callers
    // scale their sizes themselves.
    ScaleWidgetTreeByDpi(this);
}

void MsgBox::BuildForm()
{
    setObjectName(QStringLiteral("MsgBox"));
    resize(BoxWidth, BoxHeight);
    setMinimumSize(BoxWidth, BoxHeight);
    setMaximumSize(BoxWidth, BoxHeight);
    // The one-pixel margins let the dialog's own background show as a thin border.
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(1, 0, 1, 1);

    iconWidget_ = MakeStrip(this, "iconWidget_");
    iconWidget_->setMinimumHeight(IconStripHeight);
    iconWidget_->setMaximumHeight(IconStripHeight);
    // The only strip without a fixed height: it takes what the others leave, at first 215 - 75 -
    // 54 - 1 = 85 pixels.
    textWidget_ = MakeStrip(this, "textWidget_");
    textWidget_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    buttonWidget_ = MakeStrip(this, "buttonWidget_");
    buttonWidget_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    buttonWidget_->setMinimumHeight(ButtonStripHeight);
    buttonWidget_->setMaximumHeight(ButtonStripHeight);
    verticalLayout->addWidget(iconWidget_);
    verticalLayout->addWidget(textWidget_);
    verticalLayout->addWidget(buttonWidget_);

    horizontalLayout = new QHBoxLayout(buttonWidget_);
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 27);
    leftSpacer_ = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    rightSpacer_ = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(leftSpacer_);
    horizontalLayout->addItem(rightSpacer_);
}

QString MsgBox::StandardButtonText(int value)
{
    switch (value) {
    case QMessageBox::Ok:
        return tr("Ok");
    case QMessageBox::Yes:
        return tr("Yes");
    case QMessageBox::No:
        return tr("No");
    case QMessageBox::Close:
        return tr("Close");
    case QMessageBox::Cancel:
        return tr("Cancel");
    case QMessageBox::Apply:
        return tr("Apply");
    default:
        return QString();
    }
}

// Expects a height that is already scaled. The button belongs to buttonWidget_ from the start,
// before any layout holds it.
QSkinButton* MsgBox::MakeButton(const QString& text, int height)
{
    auto* button = new QSkinButton(buttonWidget_);
    button->SetSlicedImage(QStringLiteral(":/Norvane/image/btn_round_white_s.png"), 15);
    button->pointSize = 9;
    button->bold = false;
    button->textColor = Qt::black;
    // The platform's own 80-pixel floor of text buttons, scaled like the rest of the box.
    button->setMinimumWidth(ScaleByDpi(MinButtonWidth));
    button->setMinimumHeight(height);
    button->setMaximumHeight(height);
    button->setText(text);
    return button;
}

void MsgBox::SetText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty())
        document_.setPlainText(trimmed);
}

void MsgBox::AddButtons(QMessageBox::StandardButtons buttons)
{
    // Standard buttons are single bits, so doubling visits each one. Yes (0x4000) comes before No
    // (0x10000) and lands to its left, whatever order the caller wrote them in.
    for (int value = FirstButton; value <= LastButton; value <<= 1) {
        if (buttons.testFlag(QMessageBox::StandardButton(value)))
            AddButton(QMessageBox::StandardButton(value));
    }
}

void MsgBox::AddButton(QMessageBox::StandardButton button)
{
    AddButton(MakeButton(StandardButtonText(button), ScaleByDpi(ButtonHeight)), button);
}

// The id becomes the box's result on a click. It must not be 0, which Run reports as Cancel, nor
// -1, for which QButtonGroup picks an id of its own.
void MsgBox::AddButton(QAbstractButton* button, int id)
{
    buttonGroup_->addButton(button, id);
    InsertButton(button);
}

void MsgBox::InsertButton(QAbstractButton* button)
{
    // Between the two expanding spacers, so the row stays centred.
    horizontalLayout->insertWidget(horizontalLayout->count() - 1, button);
    // The count has grown by one, so the gap lands behind the new button: left, right becomes
    // left, button, right and then left, button, gap, right.
    horizontalLayout->insertSpacerItem(horizontalLayout->count() - 1,
                                       new QSpacerItem(ButtonGap, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

void MsgBox::RemoveButton(int id)
{
    QAbstractButton* button = buttonGroup_->button(id);
    if (!button)
        return;
    buttonGroup_->removeButton(button);
    const int index = horizontalLayout->indexOf(button);
    // The gap goes first, while index still points at the button. The test against rightSpacer_
    // keeps the stretch that centres the row, and takeAt hands over ownership, hence the delete.
    if (QLayoutItem* gap = horizontalLayout->itemAt(index + 1); gap && gap->spacerItem() && gap != rightSpacer_)
        delete horizontalLayout->takeAt(index + 1);
    horizontalLayout->removeWidget(button);
    // Leaving the layout neither hides nor deletes the button; it stays a child of buttonWidget_
    // and is destroyed with it.
    button->hide();
}

void MsgBox::SetIcon(const QPixmap& icon)
{
    icon_ = icon.isNull() ? alertIcon_ : icon;
    iconWidget_->update();
}

void MsgBox::ShowModeless(const QString& title, const QString& text)
{
    setWindowTitle(title);
    SetText(text);
    AddButtons(QMessageBox::Ok);
    show();
}

// exec() gives 0 when the box is closed without a button, and also when it is destroyed while
// running. In the second case this object is gone, so no member may be used after exec().
int MsgBox::Run()
{
    const int result = exec();
    return (result == 0 || result == -1) ? int(QMessageBox::Cancel) : result;
}

int MsgBox::Information(QWidget* parent, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton)
{
    return InformationWithIcon(parent, title, text, buttons, QMessageBox::NoButton, QPixmap());
}

int MsgBox::Question(QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons)
{
    return InformationWithIcon(parent, title, text, buttons, QMessageBox::NoButton, QPixmap());
}

int MsgBox::InformationWithIcon(QWidget* parent, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton, const QPixmap& icon)
{
    // On the heap: a parent deleted while the box runs takes the box with it, and exec() returns.
    QPointer<MsgBox> box = new MsgBox(parent);
    box->setWindowTitle(title);
    box->SetIcon(icon);
    box->SetText(text);
    box->AddButtons(buttons);
    const int result = box->Run();
    // The QPointer is null if the parent already took the box along, and deleting null does
    // nothing.
    delete box.data();
    return result;
}

// Closing the box without a button answers Cancel, not No, so callers should compare with Yes or
// handle Cancel too.
int MsgBox::QuestionWithTexts(QWidget* parent, const QString& title, const QString& text, const QString& yesText,
                              const QString& noText)
{
    QPointer<MsgBox> box = new MsgBox(parent);
    box->setWindowTitle(title);
    box->SetText(text);
    box->AddButton(box->MakeButton(yesText, ScaleByDpi(ButtonHeight)), QMessageBox::Yes);
    box->AddButton(box->MakeButton(noText, ScaleByDpi(ButtonHeight)), QMessageBox::No);
    const int result = box->Run();
    delete box.data();
    return result;
}

void MsgBox::OnButtonClicked(int buttonID)
{
    done(buttonID);
}

void MsgBox::OnTextCopy()
{
    const QString hyphens = QLatin1String(Hyphens);
    QApplication::clipboard()->setText(hyphens + QLatin1Char('\n') + windowTitle() + QLatin1Char('\n') + hyphens +
                                           QLatin1Char('\n') + document_.toPlainText() + QLatin1Char('\n') + hyphens,
                                       QClipboard::Clipboard);
}

void MsgBox::showEvent(QShowEvent* e)
{
    AdjustLayout();
    QDialog::showEvent(e);
}

void MsgBox::AdjustLayout()
{
    const QString text = document_.toPlainText().trimmed();
    if (text.isEmpty())
        return;
    const QRect line = TextRect(TextPointSize, true, rect(), Qt::AlignCenter, text);
    // The extra 60 covers the 2 border pixels and both 20-pixel text margins, with 18 to spare. At
    // scale 1, a 400-pixel line gives a width of 460 and 418 for the text, so it stays on one
    // line.
    if (line.width() < ScaleByDpi(OneLineWidth))
        setMinimumWidth(line.width() + 60);
    // The strips follow the new width before the text is measured in them.
    verticalLayout->activate();

    const QRect area = textWidget_->rect().adjusted(TextSideMargin, 0, -TextSideMargin, 0);
    document_.setTextWidth(area.width());
    const QRect textRect =
        document_.documentLayout()->frameBoundingRect(document_.rootFrame()).translated(area.topLeft()).toRect();
    // With strips of 75 and 54 and text 40 pixels tall this is 74 + 53 + 39 + 23 = 189. Setting it
    // as both minimum and maximum fixes the height.
    const int height =
        (iconWidget_->height() - 1) + (buttonWidget_->height() - 1) + (textRect.bottom() - textRect.top()) + 23;
    setMinimumHeight(height);
    setMaximumHeight(height);

    if (QWidget* parent = parentWidget()) {
        const QPoint global = parent->mapToGlobal(QPoint(0, 0));
        // Lines up the centre pixels of parent and box: a parent at x 100, 801 wide, has its
        // centre at 500, so a box 331 wide starts at 500 - 165 = 335.
        move((2 * global.x() + parent->width() - 1) / 2 - (width() - 1) / 2,
             (2 * global.y() + parent->height() - 1) / 2 - (height - 1) / 2);
    }
}

// Painting on another widget works here because the filter runs while that widget's paint event is
// being delivered. Returning true keeps the widget from handling the event itself.
bool MsgBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint)
        return false;
    if (watched == iconWidget_) {
        PaintIcon();
        return true;
    }
    if (watched == textWidget_) {
        PaintText();
        return true;
    }
    return false;
}

void MsgBox::PaintIcon()
{
    QPainter painter(iconWidget_);
    const QRect strip = iconWidget_->rect();
    painter.drawPixmap((strip.left() + strip.right()) / 2 - (icon_.width() - 1) / 2, strip.top() + IconTop, icon_);
}

void MsgBox::PaintText()
{
    QPainter painter(textWidget_);
    const QRect strip = textWidget_->rect();
    // The same width as in AdjustLayout; a different one could wrap the text into more lines than
    // the height was computed for.
    document_.setTextWidth(strip.width() - 2 * TextSideMargin);
    painter.translate(strip.left() + TextSideMargin, strip.top());
    document_.drawContents(&painter);
}
