/*
 * Shows the edition's background picture with the version text painted over it, and a push button
 * drawn as an underlined link. The constructor builds the form and makes the dialog the button's
 * event filter, so the button's painting goes through eventFilter to PaintLicenseButton. The first
 * showEvent then moves the button to its final place. The click, close and destroyed handlers
 * share licenseDlg_, which is non-null while a notices dialog is held.
 */
#include "VersionDlg.h"

#include "DpiScale.h"
#include "DrawingHelpers.h"
#include "LicenseDlg.h"
#include "PixmapHelpers.h"
#include "TextMeasure.h"
#include "common/foundation/EditionConfig.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int LinkPointSize = 9;
constexpr int VersionPointSize = 11;
constexpr int VersionBandTop = 153;
constexpr int VersionBandBottom = 190;
// Where the link sits in the picture; the picture's layout is not scaled.
constexpr int LinkTop = 185;

QString BackgroundPath()
{
    const EditionConfig* edition = GetEditionConfig();
    const QString folder = edition ? edition->GetResourceFolder() : QString();
    return QStringLiteral(":/Norvane/image/%0/bg_program_info.png").arg(folder);
}

} // namespace

VersionDlg::VersionDlg(QWidget* parent)
    : QDialog(parent)
{
    // Has to come first: licenseButton_ is null until the form is built, and the lines below use
    // it.
    BuildForm();
    background_ = LoadPixmapRect(BackgroundPath(), 0, 0, 0, 0);
    licenseButton_->installEventFilter(this);
    connect(licenseButton_, &QPushButton::clicked, this, &VersionDlg::OnLicenseButtonClicked);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Program Info"));
    ScaleWidgetTreeByDpi(this);
}

VersionDlg::~VersionDlg()
{
    // The notices dialog is a child: its destruction must not call back into this half-destroyed one.
    if (licenseDlg_)
        disconnect(licenseDlg_, nullptr, this, nullptr);
}

void VersionDlg::BuildForm()
{
    setObjectName(QStringLiteral("VersionDlg"));
    resize(320, 240);
    setMinimumSize(320, 240);
    setMaximumSize(320, 240);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 20);
    // The expanding spacer takes the free height and so pushes the button's row to the bottom.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("widget"));
    auto* horizontalLayout = new QHBoxLayout(row);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(85, 11, 85, 11);
    licenseButton_ = new QPushButton(row);
    licenseButton_->setObjectName(QStringLiteral("licenseButton_"));
    licenseButton_->setText(tr("Open Source Licenses"));
    horizontalLayout->addWidget(licenseButton_);
    verticalLayout->addWidget(row);
}

void VersionDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.drawPixmap(rect(), background_);
    const QRect band(QPoint(0, ScaleByDpi(VersionBandTop)), QPoint(rect().right(), ScaleByDpi(VersionBandBottom)));
    DrawTextInRect(&painter, band, Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("ver %0").arg(QCoreApplication::applicationVersion()), VersionPointSize, true,
                   Qt::white, false, false, 0);
}

// Enter and Leave only change the cursor and still reach the button. Paint is answered with true,
// which keeps QPushButton from drawing its own frame and text over the link.
bool VersionDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != licenseButton_)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        // Set on the dialog, not on the button: a child widget without a cursor of its own shows
        // its parent's.
        setCursor(Qt::PointingHandCursor);
        break;
    case QEvent::Leave:
        setCursor(Qt::ArrowCursor);
        break;
    case QEvent::Paint:
        PaintLicenseButton();
        return true;
    default:
        break;
    }
    return false;
}

// Call it only while the button's paint event is being handled, as eventFilter does: Qt does not
// allow painting on a widget at other times.
void VersionDlg::PaintLicenseButton()
{
    QPainter painter(licenseButton_);
    const QRect area = licenseButton_->rect();
    DrawTextInRect(&painter, area, Qt::AlignCenter, licenseButton_->text(), LinkPointSize, false, Qt::white, false,
                   false, 0);
    painter.setPen(Qt::white);
    painter.drawLine(area.bottomLeft(), area.bottomRight());
}

void VersionDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown many times, but the button is measured and placed only on the first.
    if (!firstShow_)
        return;
    firstShow_ = false;
    PlaceLicenseButton();
}

void VersionDlg::PlaceLicenseButton()
{
    // Set before measuring, because the width below is taken from this text and not from the one
    // BuildForm gave.
    licenseButton_->setText(tr("opensource license"));
    // From now on the link keeps its place in the picture: the row's layout gives way.
    if (QLayout* rowLayout = licenseButton_->parentWidget()->layout())
        rowLayout->setEnabled(false);
    const QRect measured =
        TextRect(LinkPointSize, false, licenseButton_->rect(), Qt::AlignCenter, licenseButton_->text());
    // A text 120 pixels wide gives a button of 122. In a dialog 320 wide the middle is (0 + 319) /
    // 2 = 159, so the button's left edge lands at 159 - 61 = 98.
    licenseButton_->resize(measured.width() + 2, licenseButton_->height());
    const QPoint place((rect().left() + rect().right()) / 2 - licenseButton_->width() / 2, rect().top() + LinkTop);
    // The place is in dialog coordinates, while move expects those of the row that holds the
    // button.
    licenseButton_->move(licenseButton_->parentWidget()->mapFrom(this, place));
}

void VersionDlg::OnLicenseButtonClicked()
{
    if (!licenseDlg_) {
        licenseDlg_ = new LicenseDlg(this);
        // Closing the notices dialog also deletes it; the destroyed signal then clears the
        // pointer, so that the next click makes a new one.
        licenseDlg_->setAttribute(Qt::WA_DeleteOnClose);
        connect(licenseDlg_, &QObject::destroyed, this, &VersionDlg::OnDestroyedLisenceDlg);
    }
    licenseDlg_->show();
    licenseDlg_->raise();
}

void VersionDlg::OnDestroyedLisenceDlg(QObject* obj)
{
    // A dialog closed by closeEvent is destroyed later, when another may already be held; the
    // comparison keeps its late signal from clearing the newer pointer.
    if (obj == licenseDlg_)
        licenseDlg_ = nullptr;
}

void VersionDlg::closeEvent(QCloseEvent* event)
{
    if (licenseDlg_) {
        licenseDlg_->close();
        // Cleared at once, since delete-on-close only schedules the deletion and the pointer must
        // not be reused until then.
        licenseDlg_ = nullptr;
    }
    QDialog::closeEvent(event);
}
