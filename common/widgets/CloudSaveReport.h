#pragma once

class QWidget;

// Tells the member how a copy into the personal cloud (post_storage_files) ended, with the texts of
// the caller's translation context: saved, not enough space (9), failed; nothing for a cancelled
// request (6). True when the copy was saved.
bool ReportCloudSave(QWidget* parent, const char* context, int code);
// The box for a copy that could not even be sent.
void ReportCloudSaveRefused(QWidget* parent, const char* context);
