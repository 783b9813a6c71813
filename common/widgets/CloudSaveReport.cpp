/*
 * Turns the result code of a copy into the personal cloud into a message box and tells the caller
 * whether the copy was saved.
 */
#include "CloudSaveReport.h"

#include "MsgBox.h"

#include <QCoreApplication>

namespace {
constexpr int kSizeLimitCode = 9;
constexpr int kCancelledCode = 6;
} // namespace

bool ReportCloudSave(QWidget* parent, const char* context, int code)
{
    // The context is known only at run time, so the texts must exist in the caller's context;
    // translate() returns the source text when it finds none.
    const auto text = [context](const char* source) { return QCoreApplication::translate(context, source); };
    const QString cloud = text("my cloud");
    if (code == 0) {
        MsgBox::InformationWithIcon(parent, text("Notice"), text("It was saved to %0.").arg(cloud), QMessageBox::Ok,
                                    QMessageBox::NoButton, QPixmap());
        return true;
    }
    if (code == kCancelledCode)
        return false;
    // Codes other than 0, 6 and 9 share the general failure text; arg() then puts the cloud's name
    // in place of %0.
    const QString message = code == kSizeLimitCode ? text("You can not save due to insufficient %0 space.")
                                                   : text("It failed to save it to %0.");
    MsgBox::Information(parent, text("Save to cloud"), message.arg(cloud), QMessageBox::Ok);
    return false;
}

void ReportCloudSaveRefused(QWidget* parent, const char* context)
{
    MsgBox::Information(parent, QCoreApplication::translate(context, "error"),
                        QCoreApplication::translate(context, "unknown error."), QMessageBox::Ok);
}
