/*
 * Builds a fixed-size window filled by one read-only text box; all the work happens in the
 * constructor, and Qt's parent ownership frees the box and the layout.
 */
#include "LicenseDlg.h"

#include "OpenSourceNotices.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

const QColor NoticeTextColour(152, 158, 154);
constexpr int NoticePointSize = 10;

} // namespace

LicenseDlg::LicenseDlg(QWidget* parent)
    : QDialog(parent)
    , licenseEdit_(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("LicenseDlg"));
    resize(500, 550);
    setMinimumSize(500, 550);
    setMaximumSize(500, 550);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    licenseEdit_->setObjectName(QStringLiteral("licenseEdit_"));
    licenseEdit_->setFrameShape(QFrame::NoFrame);
    licenseEdit_->setFrameShadow(QFrame::Plain);
    licenseEdit_->setReadOnly(true);
    verticalLayout->addWidget(licenseEdit_);

    // defaultFont returns a copy, so the changes count only once it is handed back; the palette
    // below works the same way.
    QFont font = licenseEdit_->document()->defaultFont();
    font.setPointSize(NoticePointSize);
    font.setBold(true);
    licenseEdit_->document()->setDefaultFont(font);
    QPalette palette = licenseEdit_->palette();
    // QPalette::All covers the inactive and disabled groups too, so the colour stays when the
    // window loses focus.
    palette.setColor(QPalette::All, QPalette::Text, NoticeTextColour);
    licenseEdit_->setPalette(palette);

    licenseEdit_->setPlainText(OpenSourceNoticesText());
    licenseEdit_->moveCursor(QTextCursor::Start);
    licenseEdit_->ensureCursorVisible();

    // Only the help button's bit is cleared and the other flags are kept. setWindowFlags hides a
    // visible window, so this belongs before showing.
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Open Source License"));
}
